#include "operations/windowjournals.h"

#include "operations/hiddenjournal.h"

#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace lw {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "hidden-logs";
constexpr std::string_view kJournalEnding = ".journal";
// Names are drawn at random; a hundred taken ones in a row mean something else is amiss.
constexpr int kAttempts = 100;

bool IsJournalName(const std::string& name)
{
    return name.starts_with(kPrefix) && name.ends_with(kJournalEnding);
}

fs::path LockOf(const fs::path& journal)
{
    fs::path lock = journal;
    return lock.replace_extension(".lock");
}

std::string RandomName()
{
    static std::random_device source;
    char digits[17];
    std::snprintf(digits, sizeof digits, "%08x%08x", static_cast<unsigned>(source()), static_cast<unsigned>(source()));
    return std::string(kPrefix) + "-" + digits;
}

// Every regular file of the folder that is named as a journal.
std::vector<fs::path> JournalFiles(const fs::path& dataFolder)
{
    std::vector<fs::path> journals;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dataFolder, error)) {
        std::error_code entryError;
        if (IsJournalName(entry.path().filename().string()) && entry.is_regular_file(entryError) &&
            !entry.is_symlink(entryError))
            journals.push_back(entry.path());
    }
    return journals;
}

}  // namespace

WindowJournal::~WindowJournal()
{
    Close();
}

WindowJournal& WindowJournal::operator=(WindowJournal&& other) noexcept
{
    if (this != &other) {
        Close();
        lock_ = std::move(other.lock_);
        file_ = std::move(other.file_);
    }
    return *this;
}

void WindowJournal::Close()
{
    std::error_code error;
    if (lock_.held() && !fs::exists(fs::symlink_status(file_, error)))
        lock_.RemoveAndRelease();
}

WindowJournal WindowJournal::Claim(const fs::path& dataFolder)
{
    WindowJournal journal;
    std::error_code error;
    if (dataFolder.empty() || !fs::is_directory(dataFolder, error))
        return journal;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const fs::path file = dataFolder / (RandomName() + std::string(kJournalEnding));
        // A journal left by an ended window is not ours to write over.
        if (fs::exists(fs::symlink_status(file, error)))
            continue;
        auto lock = platform::FileLock::TryLock(LockOf(file));
        if (!lock.held())
            continue;
        journal.lock_ = std::move(lock);
        journal.file_ = file;
        return journal;
    }
    return journal;
}

void ReplayJournalsOfEndedWindows(const fs::path& dataFolder)
{
    if (dataFolder.empty())
        return;
    for (const fs::path& journal : JournalFiles(dataFolder)) {
        auto lock = platform::FileLock::TryLock(LockOf(journal));
        // A journal that still names a log it could not make normal stays for the next start.
        if (lock.held() && operations::ReplayHiddenJournal(journal))
            lock.RemoveAndRelease();
    }
}

}  // namespace lw
