// The plain start's keys, sent to a recording window on an X server of the test's own.
#include "platform/platform.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace lw::platform {
namespace {

// Xvfb on a display it picks itself, so that the test never types into the user's desktop.
class OwnXServer {
public:
    OwnXServer()
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        std::string fd = std::to_string(pipeEnds[1]);
        std::vector<std::string> words{"Xvfb", "-displayfd", fd, "-nolisten", "tcp", "-noreset", "-screen", "0", "800x600x24"};
        std::vector<char*> argv;
        for (auto& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0)
            pid_ = 0;
        close(pipeEnds[1]);
        const std::string number = ReadLine(pipeEnds[0]);
        close(pipeEnds[0]);
        if (pid_ == 0 || number.empty())
            return;
        const std::string display = ":" + number;
        if (Answers(display))
            display_ = display;
    }
    ~OwnXServer()
    {
        if (pid_ == 0)
            return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

private:
    // The server writes its display's number and a newline once it is ready, not always in one
    // piece: the number is whole only with its newline. Empty when the server ended first.
    static std::string ReadLine(int descriptor)
    {
        std::string line;
        char character = 0;
        while (read(descriptor, &character, 1) == 1) {
            if (character == '\n')
                return line;
            line += character;
        }
        return {};
    }

    // The server has named its display; wait until it takes connections there. On a busy machine
    // running the other tests alongside, that can take several seconds.
    static bool Answers(const std::string& display)
    {
        for (int attempt = 0; attempt < 600; ++attempt) {
            if (Display* connection = XOpenDisplay(display.c_str())) {
                XCloseDisplay(connection);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    pid_t pid_ = 0;
    std::string display_;
};

std::vector<std::string> WaitForKeys(const std::filesystem::path& report)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<std::string> keys;
    while (std::chrono::steady_clock::now() < deadline) {
        keys.clear();
        std::ifstream file(report);
        for (std::string line; std::getline(file, line);)
            keys.push_back(line);
        if (!keys.empty() && keys.back() == "Return")
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return keys;
}

TEST(Keystrokes, AltFThenEnterReachTheStartedProgramsWindow)
{
    OwnXServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb could not be started";
    setenv("DISPLAY", server.display().c_str(), 1);
    test::TempFolder folder;
    const auto report = folder.path() / "keys.txt";
    setenv("LW_KEYS_REPORT", report.c_str(), 1);

    const auto pid = StartProcess(LW_KEY_RECORDER);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(SendAltFEnter(pid)) << "on display " << server.display();

    const auto keys = WaitForKeys(report);
    const std::vector<std::string> expected{"Alt_L", "f alt", "Return"};
    EXPECT_EQ(keys, expected);
}

// The caller's windows keep painting while the window is awaited, here in vain: this test
// program has no window.
TEST(Keystrokes, WaitingForAWindowThatNeverComesCallsBackAndSendsNothing)
{
    OwnXServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb could not be started";
    setenv("DISPLAY", server.display().c_str(), 1);
    int calls = 0;
    EXPECT_FALSE(SendAltFEnter(getpid(), [&calls] { ++calls; }));
    EXPECT_GT(calls, 10);
}

TEST(Keystrokes, NothingIsSentWithoutADisplayOrAProcess)
{
    EXPECT_FALSE(SendAltFEnter(0));
    unsetenv("DISPLAY");
    EXPECT_FALSE(SendAltFEnter(getpid()));
}

}  // namespace
}  // namespace lw::platform
