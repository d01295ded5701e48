#include "operations/interpreter.h"

#include "operations/absolutepath.h"
#include "operations/fileoperations.h"
#include "operations/hiddenjournal.h"
#include "platform/platform.h"
#include "operations/savedlocation.h"

#include <unordered_set>

namespace lw::operations {

namespace {

bool IsDriveLetter(wchar_t character)
{
    return (character >= L'A' && character <= L'Z') || (character >= L'a' && character <= L'z');
}

// Moves to the Interpreter's drive and folder; whatever is started afterwards inherits them.
void EnterInterpreterFolder(const Path& program)
{
    const auto& text = program.native();
    if (!text.empty() && IsDriveLetter(static_cast<wchar_t>(text.front())))
        platform::SetCurrentDrive(static_cast<wchar_t>(text.front()));
    const auto folder = InterpreterFolder(program);
    if (!folder.empty())
        platform::SetCurrentDirectory(folder);
}

// A log's sidecar is hidden and shown with it, so that the Interpreter offers neither alone.
bool SetNormalWithSidecar(const Path& log)
{
    const Path sidecar = FindSidecar(log);
    if (!sidecar.empty())
        platform::SetNormal(sidecar);
    return platform::SetNormal(log);
}

bool SetHiddenWithSidecar(const Path& log)
{
    const Path sidecar = FindSidecar(log);
    if (!sidecar.empty())
        platform::SetHidden(sidecar);
    return platform::SetHidden(log);
}

// Every log of the folder is normal: the journal goes, unless a log it names has left the folder
// meanwhile (deleted or moved away from outside, hidden as it was). The journal keeps those, so
// that a start after such a log has come back (from the trash) makes it normal.
void CloseJournal(const Path& journalFile, const Path& logFolder)
{
    HiddenJournal journal = ReadHiddenJournal(journalFile);
    std::unordered_set<Path::string_type> listed;
    for (const auto& file : platform::ListLogFiles(logFolder))
        listed.insert(file.name.native());
    std::erase_if(journal.names, [&listed](const Path& name) { return listed.contains(name.native()); });
    if (journal.names.empty() || !WriteHiddenJournal(journalFile, journal))
        RemoveHiddenJournal(journalFile);
}

}  // namespace

Path InterpreterFolder(const Path& interpreterPath)
{
    return interpreterPath.parent_path();
}

std::optional<std::size_t> HideOtherLogs(const Path& logFolder, const std::function<bool(const Path& name)>& isChosen,
                                         const Path& journalFile)
{
    const auto files = platform::ListLogFiles(logFolder);
    std::vector<Path> hidden;
    for (const auto& file : files) {
        if (!isChosen(file.name))
            hidden.push_back(file.name);
    }
    // A log is hidden only once the journal that brings it back after a crash is on the disk; the
    // journal names the absolute folder, so that a later start in any current directory finds it.
    if (journalFile.empty() || !WriteHiddenJournal(journalFile, {AbsolutePath(logFolder), hidden}))
        return std::nullopt;
    std::size_t unhidden = 0;
    for (const auto& file : files) {
        const auto path = LogPath(logFolder, file.name);
        if (isChosen(file.name))
            SetNormalWithSidecar(path);
        else if (!SetHiddenWithSidecar(path))
            ++unhidden;
    }
    return unhidden;
}

bool UnhideAllLogs(const Path& logFolder)
{
    bool allNormal = true;
    for (const auto& file : platform::ListLogFiles(logFolder))
        allNormal = SetNormalWithSidecar(LogPath(logFolder, file.name)) && allNormal;
    return allNormal;
}

StartProblem OpenInInterpreter(const Path& interpreterPath, const Path& logFolder,
                               const std::vector<Path>& chosenNames, const Path& journalFile,
                               const std::function<void()>& whileWaiting,
                               const std::function<void(std::size_t count)>& reportUnhidden)
{
    // It must still name the same program once the current directory is the Interpreter's folder.
    const auto program = AbsolutePath(interpreterPath);
    if (const auto problem = platform::CheckProgram(program); problem != StartProblem::None)
        return problem;
    SavedLocation savedLocation;
    EnterInterpreterFolder(program);
    if (!logFolder.empty()) {
        std::unordered_set<Path::string_type> chosen;
        for (const auto& name : chosenNames)
            chosen.insert(name.native());
        const auto unhidden = HideOtherLogs(
            logFolder, [&chosen](const Path& name) { return chosen.contains(name.native()); }, journalFile);
        if (!unhidden)
            return StartProblem::NoJournal;
        if (*unhidden > 0 && reportUnhidden)
            reportUnhidden(*unhidden);
    }
    const bool ran = platform::RunAndWait(program, whileWaiting);
    // A log that could not be made normal keeps the journal, which the next start replays.
    if (!logFolder.empty() && UnhideAllLogs(logFolder))
        CloseJournal(journalFile, logFolder);
    return ran ? StartProblem::None : StartProblem::NotStarted;
}

StartProblem StartInterpreter(const Path& interpreterPath, const std::function<void()>& whileWaiting)
{
    // It must still name the same program once the current directory is the Interpreter's folder.
    const auto program = AbsolutePath(interpreterPath);
    if (const auto problem = platform::CheckProgram(program); problem != StartProblem::None)
        return problem;
    SavedLocation savedLocation;
    EnterInterpreterFolder(program);
    const auto processId = platform::StartProcess(program);
    if (processId <= 0)
        return StartProblem::NotStarted;
    platform::SendAltFEnter(processId, whileWaiting);
    return StartProblem::None;
}

}  // namespace lw::operations
