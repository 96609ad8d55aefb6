// Starting where no display can be reached: the program must end with status 1 and one line
// that says what is wrong and how to fix it, never with a crash or an abort.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    bool exited = false;
    int status = -1;
    int signal = 0;
    std::string out;
    std::string err;
};

bool IsDisplayVariable(const std::string& entry) {
    for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "WAYLAND_SOCKET="})
        if (entry.rfind(name, 0) == 0) return true;
    return false;
}

// Runs the probe with this process's environment less every display setting, plus `extra`.
Outcome RunProbe(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!IsDisplayVariable(*e)) env.emplace_back(*e);
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int out[2], err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::string path = PELMORA_NODISPLAY_PROBE;
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    Outcome outcome;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << path << ": error " << spawned;
        close(out[0]);
        close(err[0]);
        return outcome;
    }

    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&outcome.out, &outcome.err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return outcome;
}

long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

void ExpectOneLineFailure(const Outcome& outcome) {
    EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(Lines(outcome.err), 1) << outcome.err;
    ASSERT_FALSE(outcome.err.empty());
    EXPECT_EQ(outcome.err.back(), '\n') << outcome.err;
    EXPECT_NE(outcome.err.find("display"), std::string::npos) << outcome.err;
    // It tells how to get a display.
    EXPECT_NE(outcome.err.find("xvfb-run"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
}

// Whether an X server listens on display :93, by its socket file or its abstract socket.
bool DisplayServed(int number) {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    struct stat info {};
    if (stat(socket.c_str(), &info) == 0) return true;
    std::ifstream sockets("/proc/net/unix");
    std::string line;
    while (std::getline(sockets, line))
        if (line.size() >= socket.size() && line.compare(line.size() - socket.size(), socket.size(), socket) == 0)
            return true;
    return false;
}

class NoDisplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Should the probe crash after all, leave no core file behind.
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
    }
};

} // namespace

TEST_F(NoDisplayTest, NoDisplaySetEndsWithOneLineAndStatusOne) {
    const Outcome outcome = RunProbe({});
    ExpectOneLineFailure(outcome);
    EXPECT_NE(outcome.err.find("DISPLAY"), std::string::npos) << outcome.err;
}

TEST_F(NoDisplayTest, UnreachableDisplayEndsWithOneLineAndStatusOne) {
    if (DisplayServed(93)) GTEST_SKIP() << "an X server listens on :93 on this machine";
    const Outcome outcome = RunProbe({"DISPLAY=:93"});
    ExpectOneLineFailure(outcome);
    EXPECT_NE(outcome.err.find(":93"), std::string::npos) << outcome.err;
}
