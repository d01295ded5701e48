#include "interpreter.h"

#include "fileoperations.h"
#include "hiddenjournal.h"
#include "platform.h"
#include "savedlocation.h"

#include <system_error>
#include <unordered_set>

namespace lw::operations {

namespace {

bool IsDriveLetter(wchar_t character)
{
    return (character >= L'A' && character <= L'Z') || (character >= L'a' && character <= L'z');
}

// The program is started by its absolute path: it must still name the same program once the
// current directory has become the Interpreter's folder.
Path AbsoluteProgram(const Path& interpreterPath)
{
    std::error_code error;
    auto absolute = std::filesystem::absolute(interpreterPath, error);
    return error ? interpreterPath : absolute;
}

// The journal names the folder so that a later start, in whatever current directory, finds it.
Path AbsoluteFolder(const Path& folder)
{
    std::error_code error;
    auto absolute = std::filesystem::absolute(folder, error);
    return error ? folder : absolute;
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

}  // namespace

Path InterpreterFolder(const Path& interpreterPath)
{
    return interpreterPath.parent_path();
}

void HideOtherLogs(const Path& logFolder, const std::function<bool(const Path& name)>& isChosen,
                   const Path& journalFile)
{
    const auto files = platform::ListLogFiles(logFolder);
    std::vector<Path> hidden;
    for (const auto& file : files) {
        if (!isChosen(file.name))
            hidden.push_back(file.name);
    }
    // A log is hidden only once the journal that brings it back after a crash is on the disk.
    const bool mayHide = journalFile.empty() || WriteHiddenJournal(journalFile, {AbsoluteFolder(logFolder), hidden});
    for (const auto& file : files) {
        const auto path = LogPath(logFolder, file.name);
        if (mayHide && !isChosen(file.name))
            platform::SetHidden(path);
        else
            platform::SetNormal(path);
    }
}

bool UnhideAllLogs(const Path& logFolder)
{
    bool allNormal = true;
    for (const auto& file : platform::ListLogFiles(logFolder))
        allNormal = platform::SetNormal(LogPath(logFolder, file.name)) && allNormal;
    return allNormal;
}

void OpenInInterpreter(const Path& interpreterPath, const Path& logFolder,
                       const std::vector<Path>& chosenNames,
                       const std::function<void()>& whileWaiting, const Path& journalFile)
{
    if (interpreterPath.empty())
        return;
    const auto program = AbsoluteProgram(interpreterPath);
    SavedLocation savedLocation;
    EnterInterpreterFolder(program);
    if (!logFolder.empty()) {
        std::unordered_set<Path::string_type> chosen;
        for (const auto& name : chosenNames)
            chosen.insert(name.native());
        HideOtherLogs(logFolder, [&chosen](const Path& name) { return chosen.contains(name.native()); },
                      journalFile);
    }
    platform::RunAndWait(program, whileWaiting);
    if (!logFolder.empty() && UnhideAllLogs(logFolder) && !journalFile.empty())
        RemoveHiddenJournal(journalFile);
}

void StartInterpreter(const Path& interpreterPath, const std::function<void()>& whileWaiting)
{
    if (interpreterPath.empty())
        return;
    const auto program = AbsoluteProgram(interpreterPath);
    SavedLocation savedLocation;
    EnterInterpreterFolder(program);
    const auto processId = platform::StartProcess(program);
    if (processId > 0)
        platform::SendAltFEnter(processId, whileWaiting);
}

}  // namespace lw::operations
