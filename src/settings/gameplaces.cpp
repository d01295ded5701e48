/*
 * Runs the finder on a worker thread and hands its paths, turned into text with the platform's
 * separators, to a callback on the receiver's thread.
 */
#include "settings/gameplaces.h"

#include "discovery/gamefinder.h"
#include "common/nativepath.h"

#include <QDir>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace lw {

namespace {

GamePlaces FindNow()
{
    const FoundPlaces found = FindGamePlaces(CurrentFinderEnvironment());
    GamePlaces places;
    // A folder that was not found stays empty rather than becoming a lone separator.
    if (!found.logFolder.empty())
        places.logFolder = QDir::toNativeSeparators(FromNativePath(found.logFolder)) + QDir::separator();
    if (!found.accLogFolder.empty())
        places.accLogFolder = QDir::toNativeSeparators(FromNativePath(found.accLogFolder)) + QDir::separator();
    if (!found.interpreter.empty())
        places.interpreter = QDir::toNativeSeparators(FromNativePath(found.interpreter));
    return places;
}

}  // namespace

void FindGamePlacesInBackground(QObject* receiver, std::function<void(const GamePlaces&)> done)
{
    // The watcher goes with the receiver; a search still running then ends on its own thread.
    auto* watcher = new QFutureWatcher<GamePlaces>(receiver);
    // Connected before setFuture, so that even a search that ends at once is reported.
    QObject::connect(watcher, &QFutureWatcher<GamePlaces>::finished, receiver, [watcher, done = std::move(done)] {
        done(watcher->result());
        // Deferred, because the watcher is still emitting the signal that runs this code.
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(FindNow));
}

}  // namespace lw
