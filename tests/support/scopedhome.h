#pragma once

// A fake home for the finder: HOME points into a temporary folder and WINEPREFIX is unset while
// the object lives, so that no test looks into the user's own prefixes.
#include "tempfolder.h"

#include <QByteArray>
#include <QtGlobal>

#include <filesystem>
#include <fstream>

namespace lw::test {

class ScopedHome {
public:
    ScopedHome() : home_(qgetenv("HOME")), prefix_(qgetenv("WINEPREFIX"))
    {
        qputenv("HOME", QByteArray::fromStdString(path().string()));
        qunsetenv("WINEPREFIX");
    }
    ~ScopedHome()
    {
        qputenv("HOME", home_);
        if (!prefix_.isEmpty())
            qputenv("WINEPREFIX", prefix_);
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }

    // Where a plain Wine prefix keeps its programs.
    std::filesystem::path programs() const { return path() / ".wine/drive_c/Program Files (x86)"; }

    static void Write(const std::filesystem::path& file)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }

private:
    TempFolder folder_;
    QByteArray home_;
    QByteArray prefix_;
};

}  // namespace lw::test
