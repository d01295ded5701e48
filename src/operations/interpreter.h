#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

// Opening logs in the MoTeC Interpreter: every log of the folder but the chosen ones is hidden
// while the Interpreter runs, and every log is normal again when it exits.
namespace lw::operations {

using Path = std::filesystem::path;
using platform::StartProblem;

// The folder the Interpreter runs in: the folder part of its path, in the path's own letter case.
Path InterpreterFolder(const Path& interpreterPath);

// Every .ld file of logFolder becomes normal when isChosen(name) holds and hidden otherwise.
// A file whose attributes cannot be changed does not stop the others. The folder and the names to
// hide are written to journalFile first (see hiddenjournal.h); without a journalFile, or when it
// cannot be written, no log is touched and the answer is nothing. Otherwise it is how many of the
// others could not be hidden.
std::optional<std::size_t> HideOtherLogs(const Path& logFolder, const std::function<bool(const Path& name)>& isChosen,
                                         const Path& journalFile);
// Every .ld file of logFolder becomes normal. False when one of them could not be made normal.
bool UnhideAllLogs(const Path& logFolder);

// "Motec sel. lap" with checked rows, and a double click (chosenNames then holds the one name):
// hides the other logs, runs the Interpreter in its own folder and waits for it, makes every log
// normal again and restores the current directory and drive. Names are compared exactly.
// An Interpreter that cannot be started (an empty interpreterPath among them) touches no log;
// an empty logFolder touches no file. The hidden logs are journaled in journalFile first, and the
// journal is removed once every log is normal; with no journalFile, or one that cannot be
// written, no log is hidden and nothing is started (StartProblem::NoJournal). When some of the
// other logs could not be hidden, reportUnhidden is told how many, once, before the start: the
// Interpreter will offer them. Returns StartProblem::None when the Interpreter ran, otherwise what
// kept it from starting.
StartProblem OpenInInterpreter(const Path& interpreterPath, const Path& logFolder,
                               const std::vector<Path>& chosenNames, const Path& journalFile,
                               const std::function<void()>& whileWaiting = {},
                               const std::function<void(std::size_t count)>& reportUnhidden = {});

// "Motec sel. lap" with no row checked: starts the Interpreter in its own folder without waiting
// for it to end, sends Alt+F and Enter to its window (calling whileWaiting while the window is
// awaited), and restores the current directory and drive. Returns what kept it from starting.
StartProblem StartInterpreter(const Path& interpreterPath, const std::function<void()>& whileWaiting = {});

}  // namespace lw::operations
