#include "ui/showinfolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#ifdef LAPWARDEN_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace lw {

namespace {

void OpenFolder(const QString& filePath)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(filePath).absolutePath()));
}

#ifdef LAPWARDEN_HAVE_DBUS
// The call is not waited for, so that a slow file manager never holds the window; a desktop
// without the service answers with an error, and the folder is opened instead.
bool AskFileManager(const QString& filePath)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call.setArguments({QStringList{QUrl::fromLocalFile(filePath).toString()}, QString()});
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [filePath](QDBusPendingCallWatcher* finished) {
        if (finished->isError())
            OpenFolder(filePath);
        finished->deleteLater();
    });
    return true;
}
#endif

}  // namespace

void ShowInFolder(const QString& filePath)
{
#ifdef Q_OS_WIN
    // Explorer reads "/select," and the path as two arguments, each quoted as Windows quotes them.
    if (QProcess::startDetached(QStringLiteral("explorer.exe"),
                                {QStringLiteral("/select,"), QDir::toNativeSeparators(filePath)}))
        return;
#elif defined(LAPWARDEN_HAVE_DBUS)
    if (AskFileManager(filePath))
        return;
#endif
    OpenFolder(filePath);
}

}  // namespace lw
