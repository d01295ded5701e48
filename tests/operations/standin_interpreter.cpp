// Stands in for the MoTeC Interpreter in the tests. It reports, to the file named by
// LW_STANDIN_REPORT, how it was started and what it sees of the log folder named by
// LW_STANDIN_LOGS: its own path and arguments, its working directory and every .ld log and .ldx
// sidecar not marked hidden.
// With LW_STANDIN_SLEEP_MS it stays that long before it writes "end" and exits.
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Read the mark the way Wine does, without the code under test.
bool MarkedHidden(const std::filesystem::path& file)
{
    char text[32] = {};
    const auto length = getxattr(file.c_str(), "user.DOSATTRIB", text, sizeof text - 1);
    if (length < 3 || text[0] != '0' || text[1] != 'x')
        return false;
    return (std::strtoul(text + 2, nullptr, 16) & 0x2) != 0;
}

void ReportVisibleLogs(std::ofstream& report, const char* folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto extension = entry.path().extension();
        if ((extension == ".ld" || extension == ".ldx") && !MarkedHidden(entry.path()))
            report << "visible " << entry.path().filename().native() << '\n';
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const char* reportPath = std::getenv("LW_STANDIN_REPORT");
    if (!reportPath)
        return 2;
    std::ofstream report(reportPath, std::ios::app);
    report << "program " << argv[0] << '\n';
    for (int index = 1; index < argc; ++index)
        report << "argument " << argv[index] << '\n';
    report << "cwd " << std::filesystem::current_path().native() << '\n';
    if (const char* folder = std::getenv("LW_STANDIN_LOGS"))
        ReportVisibleLogs(report, folder);
    report.flush();
    if (const char* sleep = std::getenv("LW_STANDIN_SLEEP_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(sleep)));
    report << "end\n";
    return 0;
}
