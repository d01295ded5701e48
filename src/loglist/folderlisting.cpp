/*
 * Finds out what changed in a folder by comparing listings with a record of known logs and their
 * stamps. take merges a full listing with known_, both sorted by native name, while takeStamps
 * looks again only at names still waiting in settling_. New and changed logs pass through settled,
 * which holds them back until their stamp has stood still long enough. Both paths end in update,
 * which rebuilds known_ in the same order; the merges and binary searches depend on that order.
 */
#include "loglist/folderlisting.h"

#include "logfile/logformat.h"
#include "platform/logpath.h"

#include <algorithm>
#include <map>
#include <system_error>
#include <unordered_map>

namespace lw {

namespace {

// The maps keyed by native name use the same order. A comparison that ignored case or followed the
// locale would put the merges out of step.
bool ByNativeName(const platform::ListedFile& a, const platform::ListedFile& b)
{
    return a.name.native() < b.name.native();
}

struct StampHash {
    std::size_t operator()(const platform::FileStamp& stamp) const
    {
        // The factor keeps equal hashes from cancelling out: 5 and 5 give 5 ^ 155 = 158, where a
        // plain XOR would give 0.
        return std::hash<std::uint64_t>()(stamp.size) ^ (std::hash<std::int64_t>()(stamp.modified) * 31);
    }
};

// As platform::FindSidecar looks for them.
const std::filesystem::path SidecarExtension{".ldx"};
const std::filesystem::path SidecarExtensionUpper{".LDX"};

}  // namespace

platform::FileStamp FolderListing::WithSidecar(platform::FileStamp log, const std::optional<platform::FileStamp>& sidecar)
{
    if (!sidecar)
        return log;
    // The sidecar's size and time are folded into the log's time: a change of either is a change
    // of the log.
    const auto mix = static_cast<std::uint64_t>(sidecar->modified) * 0x9E3779B97F4A7C15ull ^ (sidecar->size + 1);
    // The result serves for comparing only and is no longer a real time. Adding 1 to the size lets
    // even an empty sidecar with time 0 alter it. The log's size stays untouched, as settled tests
    // it against the header size.
    log.modified = static_cast<std::int64_t>(static_cast<std::uint64_t>(log.modified) ^ mix);
    return log;
}

void FolderListing::WithSidecarStamps(const std::filesystem::path& folder, std::vector<platform::ListedFile>& listing)
{
    // One pass over the folder collects the sidecars, so the logs need no file lookups of their
    // own. An error ends the loop without throwing, and the sidecars found up to then are used.
    std::map<NativeName, platform::FileStamp> sidecars;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const auto& name = entry->path().filename();
        const auto extension = name.extension().native();
        if (extension != SidecarExtension.native() && extension != SidecarExtensionUpper.native())
            continue;
        if (const auto stamp = platform::StampOf(entry->path()))
            sidecars.emplace(name.native(), *stamp);
    }
    if (sidecars.empty())
        return;
    for (platform::ListedFile& file : listing) {
        // ".ldx" before ".LDX", as the reader of the laps finds it.
        for (const auto& extension : {SidecarExtension, SidecarExtensionUpper}) {
            std::filesystem::path sidecar = file.name;
            sidecar.replace_extension(extension);
            if (const auto found = sidecars.find(sidecar.native()); found != sidecars.end()) {
                file.stamp = WithSidecar(file.stamp, found->second);
                break;
            }
        }
    }
}

// Gives a single log the same kind of stamp as WithSidecarStamps gives a listing. If the two
// differed, a log looked at in both ways would seem to change and its wait would start anew.
std::optional<platform::FileStamp> FolderListing::StampWithSidecar(const std::filesystem::path& logPath)
{
    const auto log = platform::StampOf(logPath);
    if (!log)
        return std::nullopt;
    const auto sidecar = platform::FindSidecar(logPath);
    return WithSidecar(*log, sidecar.empty() ? std::nullopt : platform::StampOf(sidecar));
}

void FolderListing::reset(std::vector<std::filesystem::path> names)
{
    known_.clear();
    settling_.clear();
    listedNames_ = std::move(names);
}

// The sort of a long list's names takes tens of milliseconds: it is made by the first look,
// which runs off the window's thread, rather than as the load hands its rows over.
void FolderListing::knowListedNames()
{
    if (listedNames_.empty())
        return;
    known_.reserve(known_.size() + listedNames_.size());
    // These logs have no stamp yet; the first full listing supplies it without reporting a change.
    for (auto& name : listedNames_)
        known_.push_back({std::move(name), {}, false});
    // The swap also frees the memory, and the empty list makes later calls return at once.
    std::vector<std::filesystem::path>().swap(listedNames_);
    std::sort(known_.begin(), known_.end(),
              [](const KnownLog& a, const KnownLog& b) { return a.name.native() < b.name.native(); });
}

std::vector<std::filesystem::path> FolderListing::settlingNames() const
{
    std::vector<std::filesystem::path> names;
    names.reserve(settling_.size());
    for (const auto& [name, log] : settling_)
        names.emplace_back(name);
    return names;
}

bool FolderListing::settled(const std::filesystem::path& name, const platform::FileStamp& stamp, bool known,
                            Clock::time_point now)
{
    // The first sighting only starts the clock. A different stamp restarts it: a log seen at
    // second 0 and changed at second 2 is timed from 2.
    const auto [log, seenFirst] = settling_.try_emplace(name.native(), SettlingLog{stamp, now, known});
    if (seenFirst)
        return false;
    if (log->second.stamp != stamp) {
        log->second.stamp = stamp;
        log->second.since = now;
        return false;
    }
    // A log shorter than its header, such as one of 500 bytes, has to stay still for
    // LongStillTime.
    const auto wait = stamp.size < ld::HeaderSize ? LongStillTime : StillTime;
    if (now - log->second.since < wait)
        return false;
    // With the entry gone, a later change of the log starts a new wait.
    settling_.erase(log);
    return true;
}

FolderChanges FolderListing::take(std::vector<platform::ListedFile> listing, Clock::time_point now)
{
    knowListedNames();
    std::sort(listing.begin(), listing.end(), ByNativeName);
    FolderChanges changes;
    std::map<NativeName, platform::FileStamp> stamps;   // the known logs' stamps from now on
    // The pointers lead into listing, which must not be sorted or resized after this.
    std::vector<const platform::ListedFile*> appeared;
    std::vector<std::size_t> vanished;
    std::size_t k = 0;
    for (const platform::ListedFile& file : listing) {
        // Known a, c, d against listed b, c: a is passed over as vanished, b appears, c matches,
        // and d vanishes in the loop after this one.
        while (k < known_.size() && known_[k].name.native() < file.name.native())
            vanished.push_back(k++);
        if (k == known_.size() || known_[k].name.native() != file.name.native()) {
            appeared.push_back(&file);
            continue;
        }
        // A log without a stamp takes the listed one. An equal stamp ends any wait, as the change
        // was undone. A differing stamp must settle first, and until then the old one stays on
        // record, so the next look sees the difference again.
        const KnownLog& log = known_[k++];
        if (!log.stamped)
            stamps[file.name.native()] = file.stamp;
        else if (log.stamp == file.stamp)
            settling_.erase(file.name.native());
        else if (settled(file.name, file.stamp, true, now)) {
            changes.changed.push_back(file.name);
            stamps[file.name.native()] = file.stamp;
        }
    }
    while (k < known_.size())
        vanished.push_back(k++);
    // Both lists must be complete by now, and matched logs have to leave them before the rest
    // count as removed or added.
    findRenames(changes, appeared, vanished);
    for (const std::size_t gone : vanished)
        changes.removed.push_back(known_[gone].name);
    for (const auto& [from, to] : changes.renamed) {
        // The search always finds the name, because renamed targets come from this listing. A
        // renamed log is recorded at once, without a wait.
        const auto target = std::lower_bound(listing.begin(), listing.end(), platform::ListedFile{to}, ByNativeName);
        stamps[to.native()] = target->stamp;
    }
    for (const platform::ListedFile* file : appeared) {
        if (!settled(file->name, file->stamp, false, now))
            continue;
        changes.added.push_back(file->name);
        stamps[file->name.native()] = file->stamp;
    }
    // A log that was being written and is gone before it was still is forgotten.
    std::erase_if(settling_, [&listing](const auto& log) {
        return !std::binary_search(listing.begin(), listing.end(), platform::ListedFile{log.first}, ByNativeName);
    });
    // The record is replaced last, since vanished holds indexes into the old known_.
    update(changes, stamps);
    return changes;
}

// Each log that appeared is matched with a vanished one of the same stamp, which a rename keeps;
// the matched ones leave both lists.
void FolderListing::findRenames(FolderChanges& changes, std::vector<const platform::ListedFile*>& appeared,
                                std::vector<std::size_t>& vanished) const
{
    if (appeared.empty() || vanished.empty())
        return;
    std::unordered_multimap<platform::FileStamp, std::size_t, StampHash> vanishedByStamp;
    for (const std::size_t gone : vanished) {
        // A log that never got a stamp cannot be recognised under a new name; it counts as
        // removed, and the new name as an added log.
        if (known_[gone].stamped)
            vanishedByStamp.emplace(known_[gone].stamp, gone);
    }
    std::vector<bool> renamedAway(known_.size(), false);
    std::erase_if(appeared, [&](const platform::ListedFile* file) {
        const auto match = vanishedByStamp.find(file->stamp);
        if (match == vanishedByStamp.end())
            return false;
        changes.renamed.emplace_back(known_[match->second].name, file->name);
        renamedAway[match->second] = true;
        // Each vanished log serves one match only. If two vanished with equal stamps and one such
        // log appeared, one is renamed and the other removed.
        vanishedByStamp.erase(match);
        return true;
    });
    std::erase_if(vanished, [&renamedAway](std::size_t gone) { return renamedAway[gone]; });
}

FolderChanges FolderListing::takeStamps(
    const std::vector<std::pair<std::filesystem::path, std::optional<platform::FileStamp>>>& stamps,
    Clock::time_point now)
{
    knowListedNames();
    FolderChanges changes;
    std::map<NativeName, platform::FileStamp> settledStamps;
    for (const auto& [name, stamp] : stamps) {
        const auto log = settling_.find(name.native());
        if (log == settling_.end())
            continue;
        // This is read before settled or erase can remove the entry that holds it.
        const bool known = log->second.known;
        if (!stamp) {
            settling_.erase(log);
            // A new log that goes before it was still has never been reported, so it leaves
            // silently.
            if (known)
                changes.removed.push_back(name);
            continue;
        }
        if (!settled(name, *stamp, known, now))
            continue;
        (known ? changes.changed : changes.added).push_back(name);
        settledStamps[name.native()] = *stamp;
    }
    update(changes, settledStamps);
    return changes;
}

// The removed logs and the old names of renamed ones leave the record; every log with a stamp
// in stamps is recorded with it, added in its place when it is new.
void FolderListing::update(const FolderChanges& changes, const std::map<NativeName, platform::FileStamp>& stamps)
{
    std::vector<NativeName> gone;
    for (const auto& name : changes.removed)
        gone.push_back(name.native());
    for (const auto& [from, to] : changes.renamed)
        gone.push_back(from.native());
    // Sorted for the binary search below.
    std::sort(gone.begin(), gone.end());
    std::vector<KnownLog> updated;
    updated.reserve(known_.size() + stamps.size());
    auto stamp = stamps.begin();
    for (KnownLog& log : known_) {
        // Both sides are in native name order, so one pass is enough: with a and d known and b
        // stamped, b goes in just before d.
        for (; stamp != stamps.end() && stamp->first < log.name.native(); ++stamp)
            updated.push_back({stamp->first, stamp->second, true});
        if (stamp != stamps.end() && stamp->first == log.name.native()) {
            log.stamp = stamp->second;
            log.stamped = true;
            ++stamp;
        } else if (std::binary_search(gone.begin(), gone.end(), log.name.native())) {
            continue;
        }
        updated.push_back(std::move(log));
    }
    // Names that sort after the last known log are still left here; with an empty record, that is
    // all of them.
    for (; stamp != stamps.end(); ++stamp)
        updated.push_back({stamp->first, stamp->second, true});
    known_ = std::move(updated);
}

}  // namespace lw
