#pragma once

#include <filesystem>

namespace lw::operations {

// Saves the current directory and drive, and sets them back (the directory, then the drive) when
// it goes, on every way out of the scope.
class SavedLocation {
public:
    SavedLocation();
    ~SavedLocation();
    SavedLocation(const SavedLocation&) = delete;
    SavedLocation& operator=(const SavedLocation&) = delete;

private:
    std::filesystem::path directory_;
    wchar_t drive_;
};

}  // namespace lw::operations
