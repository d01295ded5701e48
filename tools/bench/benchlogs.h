#pragma once

#include <filesystem>

namespace lw::bench {

// A folder of count small, varied logs (venues, cars, days, sessions; some without a lap block,
// some without the Interpreter's signature, some without a good lap), removed with the object.
class BenchFolder {
public:
    explicit BenchFolder(int count);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // The folder as the program holds it: with a trailing separator.
    const std::filesystem::path& logFolder() const { return logFolder_; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path logFolder_;
};

}  // namespace lw::bench
