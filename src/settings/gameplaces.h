#pragma once

#include <QString>

#include <functional>

class QObject;

namespace lw {

// What the finder found, as the settings hold it: the log folder with its trailing separator,
// the Interpreter's program; each empty when not found.
struct GamePlaces {
    QString logFolder;
    QString interpreter;
    QString accLogFolder;   // Assetto Corsa Competizione's logs, offered beside the game's
};

// Looks for the game's logs and the Interpreter below this user's home on a worker thread, so
// that the window keeps working meanwhile (the search takes at most 2 seconds). `done` runs on
// the receiver's thread, and not at all once the receiver is gone.
void FindGamePlacesInBackground(QObject* receiver, std::function<void(const GamePlaces&)> done);

}  // namespace lw
