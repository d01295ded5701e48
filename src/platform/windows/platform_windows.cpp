// The operating-system layer on Windows. Only the wide-character calls are used, so that file
// and program names outside the ANSI code page work.
#include "platform/platform.h"

#include "platform/windows/win32.h"

#include <direct.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lw::platform {

namespace {

// The attribute bits the interface reports; FILE_ATTRIBUTE_NORMAL and the rest stay out.
constexpr DWORD kReportedAttributes = ReadOnly | Hidden | System | Archive;

// How long a started program is given to show its window and settle before keys are sent.
constexpr DWORD kInputIdleMilliseconds = 5000;
constexpr int kWindowSearchAttempts = 50;
constexpr DWORD kWindowSearchPauseMilliseconds = 100;
// How long a program that is busy is given to take its window to the front.
constexpr DWORD kForegroundMilliseconds = 5000;
// The pause between two looks at a running program while the caller's windows are kept alive.
constexpr DWORD kWaitSliceMilliseconds = 15;

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

struct FindCloser {
    void operator()(HANDLE handle) const { FindClose(handle); }
};
using UniqueFind = std::unique_ptr<void, FindCloser>;

struct StartedProcess {
    UniqueHandle process;
    UniqueHandle thread;
    DWORD id = 0;
};

bool HasLogExtension(std::wstring_view name)
{
    if (name.size() < 3)
        return false;
    const auto ending = name.substr(name.size() - 3);
    return ending[0] == L'.' && (ending[1] == L'l' || ending[1] == L'L') &&
           (ending[2] == L'd' || ending[2] == L'D');
}

std::wstring AllFilesPattern(const Path& folder)
{
    std::wstring pattern = folder.native();
    if (pattern.back() != L'\\' && pattern.back() != L'/')
        pattern += L'\\';
    return pattern + L'*';
}

// The search returns long names only (FindExInfoBasic) and every entry of the folder; the log
// test is made on the full name here, since a "*.ld" pattern also matches 8.3 short names such
// as LOG~1.LD of "log.ldx".
bool IsListedLog(const WIN32_FIND_DATAW& entry)
{
    if (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM))
        return false;
    return HasLogExtension(entry.cFileName);
}

// The program path goes in as the application name, so that Windows never searches for it;
// the command line repeats it in quotes, because a program reads its own name from there and
// an unquoted path with spaces is split at the first space.
std::optional<StartedProcess> Start(const Path& program)
{
    if (program.empty())
        return std::nullopt;
    std::wstring commandLine = L"\"" + program.native() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMAXIMIZED;
    PROCESS_INFORMATION information{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &information))
        return std::nullopt;
    StartedProcess started;
    started.process.reset(information.hProcess);
    started.thread.reset(information.hThread);
    started.id = information.dwProcessId;
    return started;
}

struct WindowSearch {
    DWORD processId = 0;
    HWND found = nullptr;
};

BOOL CALLBACK MatchProcessWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window) || GetWindow(window, GW_OWNER))
        return TRUE;
    search->found = window;
    return FALSE;
}

HWND FindProcessWindow(DWORD processId, const std::function<void()>& whileWaiting)
{
    for (int attempt = 0; attempt < kWindowSearchAttempts; ++attempt) {
        WindowSearch search{processId, nullptr};
        EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        if (whileWaiting)
            whileWaiting();
        Sleep(kWindowSearchPauseMilliseconds);
    }
    return nullptr;
}

// A window of another program comes to the front only once that program's own thread has taken
// the activation, which a busy program does late; until then the front is not yet its window.
bool BringToFront(HWND window, const std::function<void()>& whileWaiting)
{
    SetForegroundWindow(window);
    const ULONGLONG deadline = GetTickCount64() + kForegroundMilliseconds;
    while (GetForegroundWindow() != window) {
        if (GetTickCount64() >= deadline)
            return false;
        if (whileWaiting)
            whileWaiting();
        Sleep(kWaitSliceMilliseconds);
    }
    return true;
}

INPUT KeyInput(WORD virtualKey, bool release)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    return input;
}

bool SendKeys(std::vector<INPUT> keys)
{
    const auto count = static_cast<UINT>(keys.size());
    return SendInput(count, keys.data(), sizeof(INPUT)) == count;
}

// Waits until the program has taken the keys sent so far, as far as Windows can tell.
void WaitUntilIdle(HANDLE process, const std::function<void()>& whileWaiting)
{
    if (!process)
        return;
    if (!whileWaiting) {
        WaitForInputIdle(process, kInputIdleMilliseconds);
        return;
    }
    const ULONGLONG deadline = GetTickCount64() + kInputIdleMilliseconds;
    while (WaitForInputIdle(process, kWaitSliceMilliseconds) == WAIT_TIMEOUT && GetTickCount64() < deadline)
        whileWaiting();
}

bool DiffersOnlyInCase(const Path& from, const Path& to)
{
    const std::wstring& a = from.native();
    const std::wstring& b = to.native();
    return a != b && CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                          static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// A case-insensitive file system finds the target of a case-only rename already present as
// the file itself; Windows renames it, but Wine on a Linux file system leaves the old name in
// place and still reports success. Going through a name of our own works on both. When the
// second step fails, the file gets its old name back.
bool RenameThroughTemporaryName(const Path& from, const Path& to)
{
    Path temporary = to;
    temporary += L".lapwarden-rename";
    if (!MoveFileExW(from.c_str(), temporary.c_str(), 0))
        return false;
    if (MoveFileExW(temporary.c_str(), to.c_str(), 0))
        return true;
    MoveFileExW(temporary.c_str(), from.c_str(), 0);
    return false;
}

FileStamp StampOfFound(DWORD sizeHigh, DWORD sizeLow, const FILETIME& written)
{
    return {(static_cast<std::uint64_t>(sizeHigh) << 32) | sizeLow,
            static_cast<std::int64_t>((static_cast<std::uint64_t>(written.dwHighDateTime) << 32) |
                                      written.dwLowDateTime)};
}

}  // namespace

std::optional<FileStamp> StampOf(const Path& file)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
        return std::nullopt;
    return StampOfFound(data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime);
}

std::vector<ListedFile> ListLogCandidates(const Path& folder)
{
    std::vector<ListedFile> files;
    if (folder.empty())
        return files;
    WIN32_FIND_DATAW entry;
    HANDLE first = FindFirstFileExW(AllFilesPattern(folder).c_str(), FindExInfoBasic, &entry,
                                    FindExSearchNameMatch, nullptr, 0);
    if (first == INVALID_HANDLE_VALUE)
        return files;
    UniqueFind search(first);
    do {
        if (IsListedLog(entry))
            files.push_back({Path(entry.cFileName), entry.dwFileAttributes & kReportedAttributes,
                             StampOfFound(entry.nFileSizeHigh, entry.nFileSizeLow, entry.ftLastWriteTime)});
    } while (FindNextFileW(search.get(), &entry));
    return files;
}

std::vector<ListedFile> ListLogFiles(const Path& folder)
{
    return ListLogCandidates(folder);
}

// The listing gave the attributes already.
std::optional<std::uint32_t> CheckLogCandidate(const Path&, const ListedFile& candidate)
{
    return candidate.attributes;
}

bool SetNormal(const Path& file)
{
    return SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL) != 0;
}

// Wine may report success while the attribute did not change (on ramfs, or for a device name
// such as nul.ld): only the attribute read back counts.
bool SetHidden(const Path& file)
{
    if (!SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN))
        return false;
    const DWORD attributes = GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN);
}

bool DeleteFile(const Path& file)
{
    return DeleteFileW(file.c_str()) != 0;
}

// Without MOVEFILE_REPLACE_EXISTING an existing target makes the call fail.
bool RenameNoReplace(const Path& from, const Path& to)
{
    if (DiffersOnlyInCase(from, to))
        return RenameThroughTemporaryName(from, to);
    return MoveFileExW(from.c_str(), to.c_str(), 0) != 0;
}

Path CurrentDirectory()
{
    std::unique_ptr<wchar_t, decltype(&std::free)> directory(_wgetcwd(nullptr, 0), &std::free);
    if (!directory)
        return {};
    return Path(directory.get());
}

bool SetCurrentDirectory(const Path& directory)
{
    return _wchdir(directory.c_str()) == 0;
}

wchar_t CurrentDrive()
{
    const int drive = _getdrive();
    if (drive <= 0)
        return 0;
    return static_cast<wchar_t>(L'A' + drive - 1);
}

void SetCurrentDrive(wchar_t letter)
{
    if (letter >= L'a' && letter <= L'z')
        letter = static_cast<wchar_t>(letter - L'a' + L'A');
    if (letter < L'A' || letter > L'Z')
        return;
    _chdrive(letter - L'A' + 1);
}

StartProblem CheckProgram(const Path& program)
{
    if (program.empty())
        return StartProblem::Missing;
    const DWORD attributes = GetFileAttributesW(program.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? StartProblem::Missing
                                                                              : StartProblem::Unreachable;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return StartProblem::NotAFile;
    const HANDLE opened = CreateFileW(program.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return StartProblem::Unreachable;
    const UniqueHandle file(opened);
    if (GetFileType(opened) != FILE_TYPE_DISK)
        return StartProblem::NotAFile;
    char magic[2] = {};
    DWORD got = 0;
    if (!ReadFile(opened, magic, sizeof magic, &got, nullptr) || got != sizeof magic || magic[0] != 'M' || magic[1] != 'Z')
        return StartProblem::NotAProgram;
    return StartProblem::None;
}

bool RunAndWait(const Path& program, const std::function<void()>& whileWaiting)
{
    const auto started = Start(program);
    if (!started)
        return false;
    HANDLE process = started->process.get();
    if (!whileWaiting) {
        WaitForSingleObject(process, INFINITE);
        return true;
    }
    while (WaitForSingleObject(process, kWaitSliceMilliseconds) == WAIT_TIMEOUT)
        whileWaiting();
    return true;
}

std::int64_t StartProcess(const Path& program)
{
    const auto started = Start(program);
    return started ? static_cast<std::int64_t>(started->id) : 0;
}

// The keys go to whichever window has the focus, so they are sent only once the program's own
// window is in front; otherwise nothing is sent.
bool SendAltFEnter(std::int64_t processId, const std::function<void()>& whileWaiting)
{
    if (processId <= 0 || processId > MAXDWORD)
        return false;
    const auto id = static_cast<DWORD>(processId);
    UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, id));
    WaitUntilIdle(process.get(), whileWaiting);
    HWND window = FindProcessWindow(id, whileWaiting);
    if (!window)
        return false;
    if (!BringToFront(window, whileWaiting))
        return false;
    if (!SendKeys({KeyInput(VK_MENU, false), KeyInput('F', false), KeyInput('F', true),
                   KeyInput(VK_MENU, true)}))
        return false;
    WaitUntilIdle(process.get(), whileWaiting);
    if (!SendKeys({KeyInput(VK_RETURN, false), KeyInput(VK_RETURN, true)}))
        return false;
    WaitUntilIdle(process.get(), whileWaiting);
    return true;
}

bool HasDisplay()
{
    return true;
}

}  // namespace lw::platform
