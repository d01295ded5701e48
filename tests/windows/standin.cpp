// A stand-in for the MoTeC Interpreter, started by the tests with no arguments. It learns where
// to report from its environment, which it inherits from the test:
//   LAPWARDEN_STANDIN_REPORT  the report file to write (nothing is done without it)
//   LAPWARDEN_STANDIN_LOGS    a folder whose .ld files that are not hidden it lists
//   LAPWARDEN_STANDIN_WINDOW  when set, it opens a window with a File menu and reports the
//                             menu's first command instead of ending by itself
//   LAPWARDEN_STANDIN_BUSY    "1": its window comes up without taking the front, and it is
//                             busy most of the time, as a program loading a large file is, so
//                             that it answers the window's messages late
// The report is written under a temporary name and then renamed, so that it exists only when
// it is complete; it comes a second after the start, to show that a launcher really waited.
#include "platform/windows/win32.h"

#include <direct.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr DWORD kReportDelayMilliseconds = 1000;
// A window that is never sent its keys closes itself after this, so no test can hang on it.
constexpr UINT kWindowLifetimeMilliseconds = 20000;
constexpr UINT_PTR kFileOpenCommand = 100;
constexpr UINT_PTR kLifetimeTimer = 1;
constexpr UINT_PTR kBusyTimer = 2;
// Busy for this long after each short pause.
constexpr UINT kBusyPauseMilliseconds = 50;
constexpr DWORD kBusyMilliseconds = 300;

std::wstring Environment(const wchar_t* name)
{
    const DWORD length = GetEnvironmentVariableW(name, nullptr, 0);
    if (length == 0)
        return L"";
    std::wstring value(length, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), length));
    return value;
}

std::wstring ModulePath()
{
    std::wstring path(MAX_PATH * 4, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

std::wstring WorkingDirectory()
{
    std::unique_ptr<wchar_t, decltype(&std::free)> directory(_wgetcwd(nullptr, 0), &std::free);
    return directory ? directory.get() : L"";
}

std::wstring ShowCommand()
{
    STARTUPINFOW startup{};
    GetStartupInfoW(&startup);
    if (!(startup.dwFlags & STARTF_USESHOWWINDOW))
        return L"none";
    return std::to_wstring(startup.wShowWindow);
}

bool EndsInLd(const std::wstring& name)
{
    return name.size() >= 3 && _wcsicmp(name.c_str() + name.size() - 3, L".ld") == 0;
}

std::wstring VisibleLogLines(const std::wstring& folder)
{
    std::wstring lines;
    if (folder.empty())
        return lines;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &entry,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return lines;
    do {
        if (!(entry.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY)) &&
            EndsInLd(entry.cFileName))
            lines += L"visible=" + std::wstring(entry.cFileName) + L"\n";
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return lines;
}

void WriteReport(const std::wstring& extraLines)
{
    const std::wstring report = Environment(L"LAPWARDEN_STANDIN_REPORT");
    if (report.empty())
        return;
    const std::wstring text = L"module=" + ModulePath() + L"\n" + L"directory=" +
                              WorkingDirectory() + L"\n" + L"show=" + ShowCommand() + L"\n" +
                              VisibleLogLines(Environment(L"LAPWARDEN_STANDIN_LOGS")) + extraLines;
    const std::wstring partial = report + L".part";
    {
        std::ofstream out(std::filesystem::path(partial), std::ios::binary);
        out.write(reinterpret_cast<const char*>(text.data()),
                  static_cast<std::streamsize>(text.size() * sizeof(wchar_t)));
    }
    MoveFileExW(partial.c_str(), report.c_str(), MOVEFILE_REPLACE_EXISTING);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == kFileOpenCommand) {
        WriteReport(L"command=open\n");
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_TIMER && wParam == kBusyTimer) {
        Sleep(kBusyMilliseconds);
        return 0;
    }
    if (message == WM_TIMER) {
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HMENU FileMenu()
{
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, kFileOpenCommand, L"&Open");
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    return bar;
}

int RunWindow()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"LapwardenStandIn";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Stand-in", WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, nullptr, FileMenu(),
                                  windowClass.hInstance, nullptr);
    if (!window) {
        WriteReport(L"window=none\n");
        return 1;
    }
    SetTimer(window, kLifetimeTimer, kWindowLifetimeMilliseconds, nullptr);
    const bool busy = Environment(L"LAPWARDEN_STANDIN_BUSY") == L"1";
    if (busy)
        SetTimer(window, kBusyTimer, kBusyPauseMilliseconds, nullptr);
    ShowWindow(window, busy ? SW_SHOWNOACTIVATE : SW_SHOWDEFAULT);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

}  // namespace

int main()
{
    if (!Environment(L"LAPWARDEN_STANDIN_WINDOW").empty())
        return RunWindow();
    Sleep(kReportDelayMilliseconds);
    WriteReport(L"");
    return 0;
}
