// The plain start's keys, sent to a recording window on an X server of the test's own.
#include "platform/platform.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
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
// -noreset: a server that resets whenever its last client leaves turns away one that connects
// meanwhile.
class OwnXServer {
public:
    OwnXServer()
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            problem_ = "no pipe for the display's number";
            return;
        }
        // Only the server keeps the end it writes to.
        fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
        std::string fd = std::to_string(pipeEnds[1]);
        std::vector<std::string> words{"Xvfb", "-displayfd", fd, "-nolisten", "tcp", "-noreset", "-screen", "0", "800x600x24"};
        std::vector<char*> argv;
        for (auto& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0)
            pid_ = 0;
        close(pipeEnds[1]);
        const std::string number = pid_ == 0 ? std::string() : ReadLine(pipeEnds[0], problem_);
        close(pipeEnds[0]);
        if (pid_ == 0)
            problem_ = "Xvfb could not be started";
        if (number.empty())
            return;
        const std::string display = ":" + number;
        if (Answers(display))
            display_ = display;
        else
            problem_ = "Xvfb named " + display + ", which did not take a connection within 30 s";
    }
    ~OwnXServer()
    {
        if (pid_ == 0)
            return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }
    // Why there is no display.
    const std::string& problem() const { return problem_; }

private:
    // The server writes its display's number and a newline once it takes connections, in two
    // writes: the number is whole only with its newline. On a machine busy with other builds and
    // tests the server can take many seconds to get there, so the wait is long but bounded.
    static std::string ReadLine(int descriptor, std::string& problem)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        std::string line;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd ready{descriptor, POLLIN, 0};
            const int polled = left.count() <= 0 ? 0 : poll(&ready, 1, static_cast<int>(left.count()));
            if (polled < 0 && errno == EINTR)
                continue;
            if (polled <= 0) {
                problem = "Xvfb did not name its display within 90 s";
                return {};
            }
            char character = 0;
            if (read(descriptor, &character, 1) != 1) {
                problem = "Xvfb ended before it named a display";
                return {};
            }
            if (character == '\n')
                return line;
            line += character;
        }
    }

    // Named means ready; a display that still refuses is a fault worth its own message.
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
    std::string problem_;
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
    ASSERT_FALSE(server.display().empty()) << server.problem();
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
    ASSERT_FALSE(server.display().empty()) << server.problem();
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
