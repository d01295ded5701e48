/*
 * Copies a log and its sidecar into another folder as a pair that shares one base name. For each
 * candidate name both places are classified as free, holding the same bytes, or taken; the first
 * number at which neither is taken wins, and only the free places are written. Each write goes
 * through a temporary name, and a sidecar written by this call is taken back if its log then
 * fails.
 */
#include "operations/logcopy.h"

#include "operations/fileoperations.h"
#include "platform/platform.h"

#include <array>
#include <fstream>
#include <optional>
#include <system_error>

namespace lw::operations {

namespace fs = std::filesystem;

namespace {

constexpr int kMostNumberedNames = 999;

bool IsRegularFile(const Path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Sizes are compared first, so files of different length are told apart without reading them.
bool SameBytes(const Path& a, const Path& b)
{
    std::error_code error;
    const auto sizeA = fs::file_size(a, error);
    if (error)
        return false;
    const auto sizeB = fs::file_size(b, error);
    if (error || sizeA != sizeB)
        return false;
    std::ifstream first(a, std::ios::binary);
    std::ifstream second(b, std::ios::binary);
    std::array<char, 64 * 1024> blockA{};
    std::array<char, 64 * 1024> blockB{};
    // The last read comes up short and sets eof, but its bytes are still compared: 100,000 bytes
    // are read as 65,536 and then 34,464.
    while (first && second) {
        first.read(blockA.data(), blockA.size());
        second.read(blockB.data(), blockB.size());
        if (first.gcount() != second.gcount()
            || !std::equal(blockA.begin(), blockA.begin() + first.gcount(), blockB.begin()))
            return false;
    }
    // A read error also ends the loop, but without eof, and then the files do not count as equal.
    return first.eof() && second.eof();
}

// name, then "stem (2).ext", "stem (3).ext" …
Path NumberedName(const Path& name, int number)
{
    if (number < 2)
        return name;
    Path numbered = name.stem();
    numbered += " (" + std::to_string(number) + ")";
    numbered += name.extension();
    return numbered;
}

// The sidecar follows the log's number but keeps its own extension: "run (2).ld" with a sidecar
// ending in ".LDX" gives "run (2).LDX".
Path WithExtensionOf(const Path& name, const Path& other)
{
    Path renamed = name;
    return renamed.replace_extension(other.extension());
}

// What a place in the target folder holds for one source file.
enum class Place { Free, Same, Taken };

Place PlaceFor(const Path& source, const Path& target)
{
    std::error_code error;
    // The link itself is looked at, so a dangling symbolic link occupies the name too.
    if (!fs::exists(fs::symlink_status(target, error)))
        return Place::Free;
    return IsRegularFile(target) && SameBytes(source, target) ? Place::Same : Place::Taken;
}

std::string Reason(const std::error_code& error)
{
    return error ? error.message() : std::string("the file could not be written");
}

// Writes source to targetFolder/name through a temporary name in the same folder; the rename never
// replaces a file that appeared there meanwhile.
std::optional<std::string> CopyWhole(const Path& source, const Path& targetFolder, const Path& name)
{
    Path temporaryName = ".";
    temporaryName += name;
    temporaryName += ".lapwarden-copy";
    const Path temporary = LogPath(targetFolder, temporaryName);
    std::error_code error;
    // A leftover of an interrupted copy would make copy_file fail, since copy_options::none
    // refuses an existing target.
    fs::remove(temporary, error);
    if (!fs::copy_file(source, temporary, fs::copy_options::none, error)) {
        fs::remove(temporary, error);
        return Reason(error);
    }
    // The time is set before the rename, so the file already has it when it appears under its
    // final name. Failing to set it does not fail the copy.
    const auto modified = fs::last_write_time(source, error);
    if (!error)
        fs::last_write_time(temporary, modified, error);
    if (!platform::RenameNoReplace(temporary, LogPath(targetFolder, name))) {
        fs::remove(temporary, error);
        return std::string("the copy could not take its name");
    }
    return std::nullopt;
}

}  // namespace

CopyResult CopyLogInto(const Path& logFolder, const Path& fileName, const Path& targetFolder)
{
    const Path log = LogPath(logFolder, fileName);
    if (!IsRegularFile(log))
        return {CopyOutcome::Failed, {}, "the log is gone"};
    std::error_code error;
    if (!fs::is_directory(targetFolder, error))
        return {CopyOutcome::Failed, {}, "the folder does not exist"};
    const Path sidecar = FindSidecar(log);
    const Path sidecarName = sidecar.filename();

    for (int number = 1; number <= kMostNumberedNames; ++number) {
        const Path name = NumberedName(fileName, number);
        const Place logPlace = PlaceFor(log, LogPath(targetFolder, name));
        const Path targetSidecar = sidecar.empty() ? Path() : WithExtensionOf(name, sidecarName);
        // A log without a sidecar counts as having a matching one, so the log alone decides.
        const Place sidecarPlace = sidecar.empty() ? Place::Same : PlaceFor(sidecar, LogPath(targetFolder, targetSidecar));
        // Both files must fit under the same number; a foreign sidecar at "run (2)" moves the log
        // on to "run (3)" as well.
        if (logPlace == Place::Taken || sidecarPlace == Place::Taken)
            continue;
        if (logPlace == Place::Same && sidecarPlace == Place::Same)
            return {CopyOutcome::AlreadyThere, name, {}};
        // The sidecar goes first, so a log that appears in the folder already has its sidecar
        // beside it.
        if (sidecarPlace == Place::Free) {
            if (auto failure = CopyWhole(sidecar, targetFolder, targetSidecar))
                return {CopyOutcome::Failed, {}, *failure};
        }
        if (logPlace == Place::Free) {
            if (auto failure = CopyWhole(log, targetFolder, name)) {
                // Only a sidecar this call wrote is removed; one that was Same lay there before.
                if (sidecarPlace == Place::Free)
                    fs::remove(LogPath(targetFolder, targetSidecar), error);
                return {CopyOutcome::Failed, {}, *failure};
            }
        }
        return {CopyOutcome::Copied, name, {}};
    }
    return {CopyOutcome::Failed, {}, "every numbered name is taken"};
}

}  // namespace lw::operations
