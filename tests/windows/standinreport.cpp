#include "standinreport.h"

#include "platform/windows/win32.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace lw::test {

namespace {

std::wstring ReadWideText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The division drops a trailing part of a character: 7 bytes at 2 bytes each give 3
    // characters, and the copy then takes 6 bytes.
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    return text;
}

// A repeated "visible" adds an entry, while for the other keys the last value wins; unknown keys
// are ignored.
void Apply(StandInReport& report, const std::wstring& key, const std::wstring& value)
{
    if (key == L"module")
        report.module = value;
    else if (key == L"directory")
        report.directory = value;
    else if (key == L"show")
        report.show = value;
    else if (key == L"visible")
        report.visibleLogs.push_back(value);
    else if (key == L"command")
        report.command = value;
}

}  // namespace

std::optional<StandInReport> ReadStandInReport(const std::filesystem::path& file)
{
    std::error_code error;
    // With the error code the check does not throw, so a path that cannot be examined counts as no
    // report.
    if (!std::filesystem::exists(file, error))
        return std::nullopt;
    StandInReport report;
    std::wistringstream lines(ReadWideText(file));
    for (std::wstring line; std::getline(lines, line);) {
        // Only the first equals sign separates: "command=a=b" gives the value "a=b".
        const auto separator = line.find(L'=');
        if (separator != std::wstring::npos)
            Apply(report, line.substr(0, separator), line.substr(separator + 1));
    }
    return report;
}

std::filesystem::path StandInProgram()
{
    std::wstring self(MAX_PATH * 4, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return std::filesystem::path(self).parent_path() / L"lw_standin.exe";
}

}  // namespace lw::test
