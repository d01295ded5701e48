#include "mainwindow/form1.h"
#include "about/programicon.h"
#include "common/englishplurals.h"
#include "common/folderpath.h"
#include "platform/platform.h"

#include <lapwarden/version.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace {

struct QtOption {
    const char* name;
    const char* valueName;  // nullptr: a switch
    const char* description;
};

// Qt's own options, which QApplication takes out of the arguments itself. They are known here as
// well, so that the whole command line is read before the application object exists.
constexpr QtOption kQtOptions[] = {
    {"platform", "name", "The windowing system to use (xcb, wayland, offscreen, ...)."},
    {"platformpluginpath", "path", "Where to look for windowing system plugins."},
    {"platformtheme", "name", "The platform theme to use."},
    {"plugin", "name", "An extra plugin to load."},
    {"qwindowgeometry", "geometry", "The geometry of the first window."},
    {"qwindowicon", "icon", "The icon of the first window."},
    {"qwindowtitle", "title", "The title of the first window."},
    {"display", "name", "The X display to use."},
    {"geometry", "geometry", "The geometry of the main window."},
    {"style", "style", "The widget style to use."},
    {"stylesheet", "file", "A style sheet to apply."},
    {"session", "id", "The session to restore."},
    {"name", "name", "The application name for the windowing system."},
    {"title", "title", "The title of the main window."},
    {"reverse", nullptr, "Lays the windows out right to left."},
    {"widgetcount", nullptr, "Prints how many widgets were left at the end."},
    {"nograb", nullptr, "Never grabs the mouse or the keyboard."},
    {"dograb", nullptr, "Grabs the mouse and the keyboard even when debugging."},
    {"sync", nullptr, "Runs X11 synchronously, for debugging."},
};

void SetUpParser(QCommandLineParser& parser, bool showQtOptions)
{
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "Lists the MoTeC logs of the racing game GTR and keeps them in order."));
    // Qt's options are single words after one dash (-platform), as QApplication reads them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("FOLDER"),
        QCoreApplication::translate("main", "The log folder to list for this run; the stored one stays as it is."),
        QStringLiteral("[FOLDER]"));
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name), QString::fromLatin1(qt.description));
        if (qt.valueName)
            option.setValueName(QString::fromLatin1(qt.valueName));
        if (!showQtOptions)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text), stream);
    std::fflush(stream);
}

// What the command line asks for, read whole before any window or application object exists, so
// that every answer works without a display.
struct CommandLine {
    std::optional<int> exitCode;  // answered (help, version) or refused (a usage error)
    QString folder;
    QString platform;             // -platform, when given
};

CommandLine ReadCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // The usage line names the program as it was called, which takes an application object; a
    // plain one needs no display.
    const QCoreApplication named(argc, argv);
    QCommandLineParser parser;
    SetUpParser(parser, false);
    const bool parsed = parser.parse(arguments);
    if (parsed && parser.isSet(QStringLiteral("version"))) {
        Print(stdout, QStringLiteral("Lapwarden %1\n").arg(QLatin1String(lw::VersionText)));
        return {0, {}, {}};
    }
    if (parsed && parser.isSet(QStringLiteral("help-all"))) {
        QCommandLineParser withQtOptions;
        SetUpParser(withQtOptions, true);
        Print(stdout, withQtOptions.helpText());
        return {0, {}, {}};
    }
    if (parsed && parser.isSet(QStringLiteral("help"))) {
        Print(stdout, parser.helpText());
        return {0, {}, {}};
    }
    if (!parsed || parser.positionalArguments().size() > 1) {
        const QString problem = parsed ? QCoreApplication::translate("main", "Only one folder can be listed.")
                                       : parser.errorText();
        Print(stderr, problem + QStringLiteral("\n\n") + parser.helpText());
        return {2, {}, {}};
    }
    const QStringList folders = parser.positionalArguments();
    return {std::nullopt, folders.isEmpty() ? QString() : folders.first(),
            parser.value(QStringLiteral("platform"))};
}

// Qt ends the program with an abort when its windowing system finds no display; the user hears
// it in one line instead. Another windowing system (offscreen, a VNC server) is Qt's to judge.
bool NeedsADisplayItLacks(const QString& platformArgument)
{
    const QString platform =
        platformArgument.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platformArgument;
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")))
        return false;
    return !lw::platform::HasDisplay();
}

// The folder of the command line as the settings hold one: absolute, with a trailing separator.
// A folder that cannot be listed gives an empty text and the problem, which the window shows too.
QString RunFolder(const QString& argument, QString& problem)
{
    const QFileInfo folder(argument);
    if (!folder.exists()) {
        Print(stderr, QApplication::translate("main", "lapwarden: the folder \"%1\" does not exist; starting "
                                                      "without it.\n")
                          .arg(argument));
        problem = QApplication::translate("main", "The folder \"%1\" does not exist, so it is not listed").arg(argument);
        return QString();
    }
    if (!folder.isDir()) {
        Print(stderr, QApplication::translate("main", "lapwarden: \"%1\" is not a folder; starting without it.\n")
                          .arg(argument));
        problem = QApplication::translate("main", "\"%1\" is not a folder, so it is not listed").arg(argument);
        return QString();
    }
    return lw::FolderWithSeparator(folder.absoluteFilePath());
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication::setApplicationName(QStringLiteral("Lapwarden"));
    QApplication::setOrganizationName(QStringLiteral("Lapwarden"));
    QApplication::setApplicationVersion(QLatin1String(lw::VersionText));
    const CommandLine commandLine = ReadCommandLine(argc, argv);
    if (commandLine.exitCode)
        return *commandLine.exitCode;
    if (NeedsADisplayItLacks(commandLine.platform)) {
        Print(stderr, QCoreApplication::translate("main", "lapwarden: Lapwarden needs a display to show its "
                                                          "window, and none was found.\n"));
        return 1;
    }

    QApplication app(argc, argv);
    lw::InstallEnglishPlurals(app);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lapwarden.Lapwarden"));
    QApplication::setWindowIcon(lw::ProgramIcon());
    lw::Form1 window;
    window.fitScreenAtFirstStart();
    QString problem;
    const QString runFolder = commandLine.folder.isEmpty() ? QString() : RunFolder(commandLine.folder, problem);
    if (!runFolder.isEmpty())
        window.useRunFolder(runFolder);
    if (!problem.isEmpty())
        window.reportRunFolderProblem(problem);
    window.show();
    window.findGamePlacesIfUnset();
    return app.exec();
}
