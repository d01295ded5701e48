/*
 * Shows a file in the desktop's file manager by trying up to three ways in turn, each used only
 * when the one before it could not be started. A selecting file manager program comes first, then,
 * in builds with D-Bus, the ShowItems call, and last the plain folder. The D-Bus way reports
 * success as soon as the call is sent, so its late errors are handled by its own callback.
 */
#include "ui/showinfolder.h"

#include "common/nativepath.h"
#include "platform/filemanager.h"

#include <QDesktopServices>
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
    // True means only that the call was sent; a later error opens the folder from the callback.
    return true;
}
#endif

}  // namespace

void ShowInFolder(const QString& filePath)
{
    if (const auto call = platform::FileManagerSelecting(ToNativePath(filePath))) {
        QStringList arguments;
        for (const auto& argument : call->arguments)
            arguments << FromNativePath(argument);
        // A program that fails to start falls through to the next way.
        if (QProcess::startDetached(FromNativePath(call->program), arguments))
            return;
    }
#ifdef LAPWARDEN_HAVE_DBUS
    if (AskFileManager(filePath))
        return;
#endif
    OpenFolder(filePath);
}

}  // namespace lw
