#pragma once

#include "logfile/logreader.h"
#include "samplelog.h"
#include "tempfolder.h"

#include <filesystem>
#include <string>

namespace lw::test {

// A log written into a fresh folder, opened the way the program opens it.
class WrittenLog {
public:
    explicit WrittenLog(const sample::SampleLog& log)
        : path_(Write(folder_, log)), file_(path_), header_(ReadLogHeader(file_))
    {
    }

    const std::filesystem::path& path() const { return path_; }
    const LogFile& file() const { return file_; }
    const LogHeader& header() const { return header_; }

private:
    static std::filesystem::path Write(const TempFolder& folder, const sample::SampleLog& log)
    {
        auto path = folder.path() / "2005-03-12 14-37-05 Monza.ld";
        sample::WriteLog(path, log);
        return path;
    }

    TempFolder folder_;
    std::filesystem::path path_;
    LogFile file_;
    LogHeader header_;
};

// Raw bytes from a string literal that may hold NULs: Bytes("A\0B", 3).
inline std::string Bytes(const char* text, std::size_t count) { return std::string(text, count); }

}  // namespace lw::test
