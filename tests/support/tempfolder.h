#pragma once

#include <filesystem>

namespace lw::test {

// A fresh, empty folder that is removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder as Lapwarden holds a log folder: its path with a trailing separator.
    std::filesystem::path withSeparator() const;

private:
    std::filesystem::path path_;
};

}  // namespace lw::test
