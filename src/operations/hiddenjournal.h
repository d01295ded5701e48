#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The journal of hidden logs. Before logs are hidden for the Interpreter, their folder and names
// are written to a journal file in the program's own data folder, on the disk before the first
// log is hidden; it is removed once every log is normal again. A journal found at start-up means
// the program ended while logs were hidden: replaying it makes those logs normal.
//
// The file, written whole through a temporary file and a rename:
//
//     Lapwarden hidden logs 1\n          the first line, exactly
//     <length>:<folder bytes>\n          the log folder, an absolute path
//     <length>:<name bytes>\n            one record for each hidden log, a plain file name
//     ...
//
// <length> is the number of bytes that follow the colon, in decimal digits. The bytes are the
// path's own: on Linux exactly as the directory gives them (UTF-8 as a rule, but any bytes but
// '/' and NUL), on Windows the UTF-16 code units, low byte first. A name may thus hold a newline
// or any other byte, and a record cut short anywhere is recognised: reading stops at the first
// record whose length, colon, bytes or closing newline is not all there.
//
// No Qt here: the data folder is handed down as a path.
namespace lw::operations {

using Path = std::filesystem::path;

struct HiddenJournal {
    Path folder;
    std::vector<Path> names;
};

std::string FormatHiddenJournal(const HiddenJournal& journal);

// What can be read of bytes: the folder and every complete name before the first damage. The
// folder is empty when the first line or the folder record is not whole.
HiddenJournal ParseHiddenJournal(std::string_view bytes);

// Writes the journal and flushes it to the disk, creating nothing but the file itself. False
// when it could not be written.
bool WriteHiddenJournal(const Path& journalFile, const HiddenJournal& journal);

// What can be read of journalFile (see ParseHiddenJournal); empty when there is none.
HiddenJournal ReadHiddenJournal(const Path& journalFile);

// True when the journal is gone.
bool RemoveHiddenJournal(const Path& journalFile);

// Makes every log that journalFile names normal again, and then removes the journal. Only a .ld
// file still listed in the journal's folder under the very name it was written with is touched:
// a name with a separator, ".", "..", a folder that is not absolute (IsAbsolutePath: a share's
// UNC name is) or no longer exists, and a damaged remainder are passed over. Only a regular file
// is read, opened without waiting (a FIFO in its place is no journal and is removed unread). A
// journal that names a log that could not be made normal stays for another try. True when the
// journal is gone (or there was none).
bool ReplayHiddenJournal(const Path& journalFile);

}  // namespace lw::operations
