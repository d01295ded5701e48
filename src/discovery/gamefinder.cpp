// A breadth-first walk below each search root: the shallowest Interpreter is the first found,
// and the bounds on depth and time hold for the whole search.
#include "discovery/gamefinder.h"

#include "platform/environment.h"

#include <algorithm>
#include <deque>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace lw {

namespace {

// Names are compared in the form the file system gives them, ASCII letters in either case.
fs::path::string_type Lowered(const fs::path& name)
{
    fs::path::string_type text = name.native();
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<fs::path::value_type>(c - 'A' + 'a');
    return text;
}

bool NameIs(const fs::path& name, const char* lowered)
{
    return Lowered(name) == fs::path(lowered).native();
}

// The prefix's own Windows and the shared parts of Program Files hold neither logs nor the
// Interpreter, and they are the largest folders of a prefix.
bool IsSystemFolder(const fs::path& name)
{
    static const char* const names[] = {"windows",       "programdata",      "common files", "internet explorer",
                                        "windows nt",    "windows defender", "windows mail", "windows media player",
                                        "windowsapps",   "$recycle.bin",     "system volume information"};
    return std::any_of(std::begin(names), std::end(names), [&](const char* system) { return NameIs(name, system); });
}

bool IsLog(const fs::directory_entry& entry)
{
    std::error_code error;
    return entry.is_regular_file(error) && NameIs(entry.path().extension(), ".ld");
}

bool IsInterpreter(const fs::directory_entry& entry)
{
    std::error_code error;
    return entry.is_regular_file(error) && NameIs(entry.path().filename(), "mintwin.exe");
}

// "Documents/Assetto Corsa Competizione/MoTeC", where Assetto Corsa Competizione writes its logs.
bool IsAccLogFolder(const fs::path& folder)
{
    fs::path trimmed = folder;
    if (!trimmed.has_filename())
        trimmed = trimmed.parent_path();
    const fs::path game = trimmed.parent_path();
    return NameIs(trimmed.filename(), "motec") && NameIs(game.filename(), "assetto corsa competizione") &&
           NameIs(game.parent_path().filename(), "documents");
}

class Search {
public:
    explicit Search(const FinderLimits& limits) : limits_(limits), deadline_(limits.now() + limits.budget) {}

    // False once the time is up.
    bool walk(const fs::path& root)
    {
        std::deque<std::pair<fs::path, int>> pending{{root, 0}};
        while (!pending.empty()) {
            if (limits_.now() >= deadline_)
                return false;
            auto [folder, depth] = pending.front();
            pending.pop_front();
            for (const fs::path& subfolder : readFolder(folder))
                if (depth < limits_.maxDepth)
                    pending.emplace_back(subfolder, depth + 1);
        }
        return true;
    }

    FoundPlaces result(bool complete) const
    {
        return {newestLog_.folder, newestAccLog_.folder, interpreter_, complete};
    }

private:
    // Notes the logs and the Interpreter of one folder and returns its subfolders still to walk.
    // A folder reached again through a symbolic link, or one that cannot be read, gives none.
    std::vector<fs::path> readFolder(const fs::path& folder)
    {
        std::error_code error;
        const fs::path real = fs::canonical(folder, error);
        if (error || !visited_.insert(real).second)
            return {};
        std::vector<fs::path> subfolders;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const fs::directory_entry& entry = *it;
            std::error_code entryError;
            if (entry.is_directory(entryError)) {
                if (!IsSystemFolder(entry.path().filename()))
                    subfolders.push_back(entry.path());
            } else if (IsLog(entry)) {
                noteLog(folder, entry);
            } else if (interpreter_.empty() && IsInterpreter(entry)) {
                interpreter_ = entry.path();
            }
        }
        std::sort(subfolders.begin(), subfolders.end());
        return subfolders;
    }

    // The folder of the newest log seen and that log's time.
    struct NewestLog {
        fs::path folder;
        fs::file_time_type modified{};

        void note(const fs::path& in, fs::file_time_type time)
        {
            if (!folder.empty() && time <= modified)
                return;
            folder = in;
            modified = time;
        }
    };

    // ACC's logs are offered beside the game's, never in their place.
    void noteLog(const fs::path& folder, const fs::directory_entry& log)
    {
        std::error_code error;
        const fs::file_time_type modified = log.last_write_time(error);
        if (error)
            return;
        (IsAccLogFolder(folder) ? newestAccLog_ : newestLog_).note(folder, modified);
    }

    const FinderLimits& limits_;
    const std::chrono::steady_clock::time_point deadline_;
    std::set<fs::path> visited_;
    NewestLog newestLog_;
    NewestLog newestAccLog_;
    fs::path interpreter_;
};

}  // namespace

FinderEnvironment CurrentFinderEnvironment()
{
    FinderEnvironment environment;
    environment.home = platform::HomeFolder();
    // Each system's search reads its own: the program folders on Windows, the Wine prefix elsewhere.
    for (const char* name : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432", "WINEPREFIX"})
        if (const auto folder = platform::EnvironmentFolder(name))
            environment.variables[name] = *folder;
    return environment;
}

FoundPlaces FindGamePlaces(const FinderEnvironment& environment, const FinderLimits& limits)
{
    Search search(limits);
    for (const fs::path& root : SearchRoots(environment))
        if (!search.walk(root))
            return search.result(false);
    return search.result(true);
}

}  // namespace lw
