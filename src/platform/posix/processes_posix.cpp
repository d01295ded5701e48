// Starting programs on Linux: the program path itself is executed, never handed to a shell, so
// that no character of it can change what is run. A Windows program is run through Wine.
#include "platform/platform.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

extern char** environ;

namespace lw::platform {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(15);

bool BeginsWithMZ(const Path& program)
{
    std::ifstream file(program, std::ios::binary);
    char magic[2] = {};
    return file.read(magic, 2) && magic[0] == 'M' && magic[1] == 'Z';
}

bool IsExecutableFile(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Where posix_spawnp looks: the folders of PATH, or its default ones when PATH is not set. An
// empty entry is the current directory.
bool FoundOnPath(const std::string& name)
{
    const char* variable = std::getenv("PATH");
    std::string_view folders = variable ? variable : "/bin:/usr/bin";
    for (;;) {
        const auto colon = folders.find(':');
        const auto folder = folders.substr(0, colon);
        if (IsExecutableFile(folder.empty() ? name : std::string(folder) + '/' + name))
            return true;
        if (colon == folders.npos)
            return false;
        folders.remove_prefix(colon + 1);
    }
}

// Returns the child's process id, or 0 when it could not be started.
pid_t Spawn(const std::string& file, char* const argv[], bool searchPath)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Our own descriptors are none of the program's business.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int error = searchPath ? posix_spawnp(&pid, file.c_str(), &actions, &attributes, argv, environ)
                                 : posix_spawn(&pid, file.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : 0;
}

pid_t StartWithWine(const Path& program)
{
    std::string wine = "wine";
    // An absolute path, so that a name beginning with '-' is never read as an option of Wine.
    std::string target = std::filesystem::absolute(program).native();
    char* argv[] = {wine.data(), target.data(), nullptr};
    return Spawn(wine, argv, true);
}

pid_t Start(const Path& program)
{
    if (CheckProgram(program) != StartProblem::None)
        return 0;
    const bool windowsProgram = BeginsWithMZ(program);
    if (access(program.c_str(), X_OK) != 0)
        return windowsProgram ? StartWithWine(program) : 0;
    std::string path = program.native();
    char* argv[] = {path.data(), nullptr};
    const pid_t pid = Spawn(path, argv, false);
    if (pid == 0 && windowsProgram)
        return StartWithWine(program);
    return pid;
}

void WaitBlocking(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

void WaitPolling(pid_t pid, const std::function<void()>& whileWaiting)
{
    int status = 0;
    for (;;) {
        const pid_t result = waitpid(pid, &status, WNOHANG);
        if (result == pid || (result < 0 && errno != EINTR))
            return;
        whileWaiting();
        std::this_thread::sleep_for(kPollInterval);
    }
}

}  // namespace

// The type comes first: reading the first bytes of a FIFO would wait for a writer.
StartProblem CheckProgram(const Path& program)
{
    struct stat status {};
    if (program.empty())
        return StartProblem::Missing;
    if (stat(program.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? StartProblem::Missing : StartProblem::Unreachable;
    if (!S_ISREG(status.st_mode))
        return StartProblem::NotAFile;
    if (access(program.c_str(), X_OK) == 0)
        return StartProblem::None;
    if (!BeginsWithMZ(program))
        return StartProblem::NotAProgram;
    return FoundOnPath("wine") ? StartProblem::None : StartProblem::NoWine;
}

bool RunAndWait(const Path& program, const std::function<void()>& whileWaiting)
{
    const pid_t pid = Start(program);
    if (pid == 0)
        return false;
    if (whileWaiting)
        WaitPolling(pid, whileWaiting);
    else
        WaitBlocking(pid);
    return true;
}

std::int64_t StartProcess(const Path& program)
{
    const pid_t pid = Start(program);
    if (pid == 0)
        return 0;
    // Nobody waits for this program, so a thread of its own reaps it when it ends.
    std::thread([pid] { WaitBlocking(pid); }).detach();
    return pid;
}

}  // namespace lw::platform
