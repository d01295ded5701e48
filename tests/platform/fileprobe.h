#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Looks at files the way the tests need to, directly through the system calls, without the code
// under test.
namespace lw::test {

void WriteFile(const std::filesystem::path& path, const std::string& contents = "log");
std::string ReadFile(const std::filesystem::path& path);
// The raw text of user.DOSATTRIB, or nothing when the file has no such attribute.
std::optional<std::string> DosAttributeText(const std::filesystem::path& path);
void SetDosAttributeText(const std::filesystem::path& path, const std::string& text);
bool OwnerMayWrite(const std::filesystem::path& path);
void MakeReadOnly(const std::filesystem::path& path);
// False on a file system that refuses user extended attributes (the tests then skip).
bool SupportsUserAttributes(const std::filesystem::path& folder);

inline constexpr int NoOrdinaryUser = 77;
// Runs check in a child process as an ordinary user: as the current one, or, when the tests run as
// root, as "nobody", to whom the folder and its files are handed first. Gives 0 when check held,
// 1 when it did not, NoOrdinaryUser when there is no such user.
int RunAsOrdinaryUser(const std::filesystem::path& folder, const std::function<bool()>& check);

}  // namespace lw::test
