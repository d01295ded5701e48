#include "mainwindow/form1.h"
#include "about/programicon.h"
#include "common/englishplurals.h"

#include <lapwarden/version.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace {

void SetUpParser(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QApplication::translate("main", "Lists the MoTeC logs of the racing game GTR and keeps them in order."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("FOLDER"),
        QApplication::translate("main", "The log folder to list for this run; the stored one stays as it is."),
        QStringLiteral("[FOLDER]"));
}

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text), stream);
    std::fflush(stream);
}

// --version and --help answer before any window exists, so that they work without a display.
// Qt's own options are known only to QApplication, which takes them out of the arguments.
std::optional<int> AnswerWithoutWindow(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    SetUpParser(parser);
    parser.parse(arguments);
    if (parser.isSet(QStringLiteral("version"))) {
        Print(stdout, QStringLiteral("Lapwarden %1\n").arg(QLatin1String(lw::VersionText)));
        return 0;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // The usage line names the program as it was called, which takes an application object.
        const QCoreApplication named(argc, argv);
        Print(stdout, parser.helpText());
        return 0;
    }
    return std::nullopt;
}

// The folder of the command line as the settings hold one: absolute, with a trailing separator.
QString RunFolder(const QString& argument)
{
    const QFileInfo folder(argument);
    if (!folder.exists()) {
        Print(stderr, QApplication::translate("main", "lapwarden: the folder \"%1\" does not exist; starting "
                                                      "without it.\n")
                          .arg(argument));
        return QString();
    }
    if (!folder.isDir()) {
        Print(stderr, QApplication::translate("main", "lapwarden: \"%1\" is not a folder; starting without it.\n")
                          .arg(argument));
        return QString();
    }
    return QDir::toNativeSeparators(folder.absoluteFilePath()) + QDir::separator();
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication::setApplicationName(QStringLiteral("Lapwarden"));
    QApplication::setOrganizationName(QStringLiteral("Lapwarden"));
    QApplication::setApplicationVersion(QLatin1String(lw::VersionText));
    if (const std::optional<int> answered = AnswerWithoutWindow(argc, argv))
        return *answered;

    QApplication app(argc, argv);
    lw::InstallEnglishPlurals(app);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lapwarden.Lapwarden"));
    QApplication::setWindowIcon(lw::ProgramIcon());
    QCommandLineParser parser;
    SetUpParser(parser);
    if (!parser.parse(QApplication::arguments()) || parser.positionalArguments().size() > 1) {
        const QString problem = parser.errorText().isEmpty()
                                    ? QApplication::translate("main", "Only one folder can be listed.")
                                    : parser.errorText();
        Print(stderr, problem + QStringLiteral("\n\n") + parser.helpText());
        return 2;
    }
    // Qt's own options are listed by the parser's own handling of --help-all, which exits.
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(app);

    lw::Form1 window;
    const QStringList folders = parser.positionalArguments();
    const QString runFolder = folders.isEmpty() ? QString() : RunFolder(folders.first());
    if (!runFolder.isEmpty())
        window.useRunFolder(runFolder);
    window.show();
    window.findGamePlacesIfUnset();
    return app.exec();
}
