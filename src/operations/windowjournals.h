#pragma once

#include "platform/filelock.h"

#include <filesystem>

// The journals of hidden logs in the program's data folder: one a running window, so that two
// windows never share one. A window's journal is `hidden-logs-<random>.journal`, held by the lock
// `hidden-logs-<random>.lock` while the window lives; the system lets the lock go when
// the process ends, however it ends. A journal whose lock is free belongs to a window that is gone:
// its logs are made normal at the next start, and the journal goes. No Qt here: the data folder is
// handed down as a path.
namespace lw {

class WindowJournal {
public:
    WindowJournal() = default;
    // Lets the lock go; the lock file goes too unless a journal is left for the next start.
    ~WindowJournal();
    WindowJournal(WindowJournal&&) noexcept = default;
    WindowJournal& operator=(WindowJournal&& other) noexcept;

    // A journal of this window's own in dataFolder, made anew. None (file() empty) when there is
    // no data folder or its lock cannot be taken: then no log may be hidden.
    static WindowJournal Claim(const std::filesystem::path& dataFolder);

    // Where the window writes its journal before it hides logs; empty when it has none.
    const std::filesystem::path& file() const { return file_; }

private:
    void Close();

    platform::FileLock lock_;
    std::filesystem::path file_;
};

// Replays every journal of dataFolder whose window is gone (see hiddenjournal.h) and removes it
// with its lock. A journal of a window that still runs is left alone, and so is anything that is
// not a regular file.
void ReplayJournalsOfEndedWindows(const std::filesystem::path& dataFolder);

}  // namespace lw
