// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The real program started where things go wrong: no display, a display that refuses the
// connection, a read-only or missing home, an unwritable temporary directory, a locale with a
// decimal comma. Each start either works (the program runs until it is told to stop) or ends
// with one clear line on standard error and exit status 1 — never a crash, an abort or a core
// dump.
#include "tests/child_process.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Generous: a sanitizer build starts several times slower, and the machine is shared.
constexpr auto kSettleLimit = 60s;
constexpr auto kStopLimit = 15s;
// A start counts as done once the program has run at least this long and its CPU time has
// stood still for kQuietFor: it sits in its event loop waiting for the user.
constexpr auto kRunAtLeast = 1s;
constexpr auto kQuietFor = 500ms;

// ---- the child's environment

bool Starts(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// This process's environment without anything that says where the display, the home, the
// temporary files or the locale are; each case adds its own.
std::map<std::string, std::string> NeutralEnvironment() {
    std::map<std::string, std::string> env;
    for (const std::string& text : CurrentEnvironment()) {
        const auto eq = text.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = text.substr(0, eq);
        static const char* const dropped[] = {"DISPLAY",
                                              "WAYLAND_DISPLAY",
                                              "WAYLAND_SOCKET",
                                              "XAUTHORITY",
                                              "HOME",
                                              "TMPDIR",
                                              "TMP",
                                              "TEMP",
                                              "LANG",
                                              "LANGUAGE",
                                              "LOCPATH",
                                              "SESSION_MANAGER",
                                              "DBUS_SESSION_BUS_ADDRESS"};
        if (std::find(std::begin(dropped), std::end(dropped), name) != std::end(dropped) ||
            Starts(name, "QT_") || Starts(name, "XDG_") || Starts(name, "LC_"))
            continue;
        env[name] = text.substr(eq + 1);
    }
    return env;
}

// ---- running the program

using Outcome = ChildOutcome;

enum class Mode {
    UntilExit,       // the program is expected to end by itself
    StopWhenSettled, // the program may run; once it waits for the user, it gets SIGTERM
};

// Runs a program with exactly this environment, standard input from /dev/null, in `cwd`.
Outcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& envMap, const fs::path& cwd,
                   Mode mode) {
    ChildRequest request;
    request.program = program;
    request.args = args;
    for (const auto& [name, value] : envMap)
        request.environment.push_back(name + "=" + value);
    request.workingDirectory = cwd.string();
    request.limits = ChildTimeLimits{kSettleLimit, kStopLimit};
    if (mode == Mode::StopWhenSettled) request.stopWhenSettled = SettleRule{kRunAtLeast, kQuietFor};
    return RunChild(request);
}

long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// Exit status 1 and one line on standard error that tells what is wrong and how to get a
// display; nothing else.
// One line on standard error, status 1. The line names the cause (by default, a display out of
// reach, and the virtual display as a way out).
void ExpectOneClearLine(const Outcome& outcome,
                        const std::vector<std::string>& names = {"display", "xvfb-run"}) {
    EXPECT_TRUE(outcome.problem.empty()) << outcome.Describe();
    EXPECT_TRUE(outcome.exitedByItself) << outcome.Describe();
    EXPECT_EQ(outcome.signal, 0) << outcome.Describe();
    EXPECT_EQ(outcome.status, 1) << outcome.Describe();
    EXPECT_EQ(Lines(outcome.err), 1) << outcome.Describe();
    EXPECT_TRUE(outcome.err.ends_with('\n')) << outcome.Describe();
    EXPECT_TRUE(Starts(outcome.err, "Pelmora: ")) << outcome.Describe();
    for (const std::string& name : names)
        EXPECT_NE(outcome.err.find(name), std::string::npos) << name << "\n" << outcome.Describe();
    EXPECT_EQ(outcome.out, "") << outcome.Describe();
}

// Ran until told to stop, and stopped as SIGTERM stops it: no crash, no core.
void ExpectRanUntilStopped(const Outcome& outcome) {
    EXPECT_TRUE(outcome.problem.empty()) << outcome.Describe();
    EXPECT_TRUE(outcome.stoppedByUs) << outcome.Describe();
    EXPECT_EQ(outcome.signal, SIGTERM) << outcome.Describe();
    EXPECT_FALSE(outcome.coreDumped) << outcome.Describe();
}

// Either of the two acceptable ends.
void ExpectRanOrOneClearLine(const Outcome& outcome) {
    if (outcome.exitedByItself && outcome.status == 1 && Lines(outcome.err) == 1) {
        std::printf("  ended with one line: %s", outcome.err.c_str());
        EXPECT_TRUE(Starts(outcome.err, "Pelmora: ")) << outcome.Describe();
        return;
    }
    ExpectRanUntilStopped(outcome);
}

// ---- displays that cannot be used

bool X11SocketExists(int display) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
    if (fs::exists(path) || fs::exists("/tmp/.X" + std::to_string(display) + "-lock")) return true;
    std::ifstream sockets("/proc/net/unix"); // abstract sockets leave no file
    for (std::string line; std::getline(sockets, line);)
        if (line.ends_with("@" + path)) return true;
    return false;
}

int UnusedLocalDisplay() {
    for (int display = 97; display < 400; ++display)
        if (!X11SocketExists(display)) return display;
    return -1;
}

// A TCP socket on 127.0.0.1 at an X display's port (6000 + display), bound so that no one
// else takes it while the test runs; listening or not, as asked.
struct LoopbackDisplayPort {
    int fd = -1;
    int display = -1;

    explicit LoopbackDisplayPort(bool listening) {
        for (int candidate = 173; candidate < 900 && display < 0; ++candidate) {
            const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(6000 + candidate));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                (!listening || listen(s, 8) == 0)) {
                fd = s;
                display = candidate;
            } else {
                close(s);
            }
        }
    }
    ~LoopbackDisplayPort() {
        if (fd >= 0) close(fd);
    }
    LoopbackDisplayPort(const LoopbackDisplayPort&) = delete;
    LoopbackDisplayPort& operator=(const LoopbackDisplayPort&) = delete;
};

// An X server that turns every client away, as a server does that the client has no
// authorisation for: it reads the connection request and answers "Failed" with a reason.
class RefusingXServer {
  public:
    RefusingXServer() : port_(true) {
        if (port_.display >= 0) thread_ = std::thread([this] { Serve(); });
    }
    ~RefusingXServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    RefusingXServer(const RefusingXServer&) = delete;
    RefusingXServer& operator=(const RefusingXServer&) = delete;

    int Display() const { return port_.display; }
    int Refused() const { return refused_; }

  private:
    void Serve() {
        while (!stop_) {
            pollfd listener{port_.fd, POLLIN, 0};
            if (poll(&listener, 1, 50) <= 0) continue;
            const int client = accept4(port_.fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            Refuse(client);
            close(client);
        }
    }

    void Refuse(int client) {
        // The request starts with its byte order, "l" or "B"; the answer uses the same.
        unsigned char request[512];
        pollfd in{client, POLLIN, 0};
        if (poll(&in, 1, 2000) <= 0) return;
        const ssize_t got = read(client, request, sizeof request);
        if (got < 1) return;
        const bool big = request[0] == 'B';
        const std::string reason = "No protocol specified";
        const std::size_t padded = (reason.size() + 3) / 4 * 4;
        std::vector<unsigned char> answer(8 + padded, 0);
        const auto put16 = [&](std::size_t at, unsigned value) {
            answer[at + (big ? 1 : 0)] = static_cast<unsigned char>(value & 0xFF);
            answer[at + (big ? 0 : 1)] = static_cast<unsigned char>(value >> 8);
        };
        answer[0] = 0; // Failed
        answer[1] = static_cast<unsigned char>(reason.size());
        put16(2, 11); // protocol version 11.0
        put16(4, 0);
        put16(6, static_cast<unsigned>(padded / 4));
        std::copy(reason.begin(), reason.end(), answer.begin() + 8);
        if (write(client, answer.data(), answer.size()) == static_cast<ssize_t>(answer.size()))
            ++refused_;
    }

    LoopbackDisplayPort port_;
    std::atomic<bool> stop_{false};
    std::atomic<int> refused_{0};
    std::thread thread_;
};

// ---- the test fixture: a scratch directory with a home, temporary and runtime directories

class HostileStartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/pelmora-hostile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch_ = pattern;
        for (const char* dir : {"home", "tmp", "runtime", "cwd"})
            fs::create_directory(scratch_ / dir);
        fs::permissions(scratch_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    }
    void TearDown() override {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(scratch_, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(scratch_, ignored);
    }

    // Usable surroundings on the offscreen platform, in the C locale; cases change from here.
    std::map<std::string, std::string> Ordinary() const {
        auto env = NeutralEnvironment();
        env["QT_QPA_PLATFORM"] = "offscreen";
        env["HOME"] = (scratch_ / "home").string();
        env["TMPDIR"] = (scratch_ / "tmp").string();
        env["XDG_RUNTIME_DIR"] = (scratch_ / "runtime").string();
        env["XAUTHORITY"] = (scratch_ / "no-xauthority").string();
        env["LC_ALL"] = "C";
        return env;
    }

    // A directory nothing can be written into. Permission bits do not stop root, so for
    // root it is one on sysfs, where no one may create files.
    fs::path Unwritable(const char* name) const {
        const fs::path dir = scratch_ / name;
        fs::create_directory(dir);
        fs::permissions(dir,
                        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::replace);
        if (!CanWriteInto(dir)) return dir;
        for (const char* system : {"/sys/kernel", "/sys", "/proc/sys"})
            if (fs::is_directory(system) && !CanWriteInto(system)) return system;
        ADD_FAILURE() << "found no directory that this user cannot write into";
        return dir;
    }

    static bool CanWriteInto(const fs::path& dir) {
        const fs::path probe = dir / ".pelmora-write-probe";
        const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        close(fd);
        fs::remove(probe);
        return true;
    }

    Outcome Start(const std::map<std::string, std::string>& env, Mode mode) const {
        return RunProgram(PELMORA_BINARY, {}, env, scratch_ / "cwd", mode);
    }

    fs::path scratch_;
};

TEST_F(HostileStartupTest, OrdinarySurroundingsRunUntilStopped) {
    ExpectRanUntilStopped(Start(Ordinary(), Mode::StopWhenSettled));
}

TEST_F(HostileStartupTest, NoDisplayEndsWithOneLine) {
    auto env = Ordinary();
    env.erase("QT_QPA_PLATFORM"); // nor DISPLAY nor WAYLAND_DISPLAY, already gone
    ExpectOneClearLine(Start(env, Mode::UntilExit));
}

// Displays named but out of reach: nothing at a local socket, nothing at a TCP port, a server
// that turns the client away, a name that is no display, and the other platforms' variables.
TEST_F(HostileStartupTest, DisplayThatCannotBeReachedEndsWithOneLine) {
    const int localDisplay = UnusedLocalDisplay();
    ASSERT_GE(localDisplay, 0) << "every local display number is taken";
    const LoopbackDisplayPort silentPort(false);
    ASSERT_GE(silentPort.display, 0) << "no free loopback port for a display";
    RefusingXServer refusing;
    ASSERT_GE(refusing.Display(), 0) << "no free loopback port for the refusing server";

    const std::string local = ":" + std::to_string(localDisplay);
    const std::string tcp = "127.0.0.1:" + std::to_string(silentPort.display);
    const std::string refuser = "127.0.0.1:" + std::to_string(refusing.Display());
    const std::string noWayland = "pelmora-no-such-wayland-0";
    const struct {
        const char* what;
        std::map<std::string, std::string> set;
        std::vector<std::string> names; // what the line must say
    } cases[] = {
        {"no server at a local display",
         {{"DISPLAY", local}},
         {"the X display " + local + " cannot be reached", "xvfb-run"}},
        {"no server at a TCP display",
         {{"DISPLAY", tcp}},
         {"the X display " + tcp + " cannot be reached"}},
        {"a server that refuses the client",
         {{"DISPLAY", refuser}},
         {"the X display " + refuser + " cannot be reached"}},
        {"a display name that is no display",
         {{"DISPLAY", "not a display"}},
         {"the X display not a display cannot be reached"}},
        {"xcb asked for, no display",
         {{"QT_QPA_PLATFORM", "xcb"}},
         {"no display is available", "xvfb-run"}},
        {"a Wayland socket that does not exist",
         {{"WAYLAND_DISPLAY", noWayland}},
         {"the Wayland display " + noWayland + " cannot be reached",
          "there is no X display: DISPLAY is not set"}},
        {"Wayland asked for, no compositor",
         {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", noWayland}},
         {"the Wayland display " + noWayland + " cannot be reached"}},
        {"Wayland asked for, no runtime directory",
         {{"QT_QPA_PLATFORM", "wayland"},
          {"WAYLAND_DISPLAY", "wayland-0"},
          {"XDG_RUNTIME_DIR", ""}},
         {"XDG_RUNTIME_DIR is not set"}},
        {"a platform that does not exist",
         {{"QT_QPA_PLATFORM", "bogus"}, {"DISPLAY", local}},
         {"there is no platform named \"bogus\" (QT_QPA_PLATFORM)"}},
        {"a list of platforms with no name in it",
         {{"QT_QPA_PLATFORM", ";;"}, {"DISPLAY", local}},
         {"QT_QPA_PLATFORM=\";;\" names no platform"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto env = Ordinary();
        env.erase("QT_QPA_PLATFORM");
        for (const auto& [name, value] : c.set)
            if (value.empty())
                env.erase(name);
            else
                env[name] = value;
        ExpectOneClearLine(Start(env, Mode::UntilExit), c.names);
    }
    EXPECT_GT(refusing.Refused(), 0) << "the program never asked the refusing server";
}

// A library the X11 platform plugin needs is broken: the line names the plugin and the library,
// as the system reported it, rather than blaming the display.
TEST_F(HostileStartupTest, PlatformPluginThatCannotBeLoadedIsNamed) {
    const fs::path libraries = scratch_ / "libraries";
    fs::create_directory(libraries);
    std::ofstream(libraries / "libxcb-icccm.so.4").close(); // empty: not a library
    auto env = Ordinary();
    env.erase("QT_QPA_PLATFORM");
    env["DISPLAY"] = ":" + std::to_string(UnusedLocalDisplay());
    env["LD_LIBRARY_PATH"] = libraries.string();
    ExpectOneClearLine(Start(env, Mode::UntilExit),
                       {"the platform plugin \"xcb\" cannot be loaded", "libxcb-icccm.so.4"});
}

// Started with standard input, output and error closed, the program opens them on /dev/null
// before anything else can take their numbers (the display connection would take 1).
TEST_F(HostileStartupTest, ClosedStandardDescriptorsAreOpenedOnDevNull) {
    const std::string script =
        std::string(PELMORA_BINARY) + " 0<&- 1>&- 2>&- & pid=$!\n" +
        "for i in $(seq 300); do\n"
        "  [ \"$(readlink /proc/$pid/fd/2)\" = /dev/null ] && break; sleep 0.1\n"
        "done\n"
        "readlink /proc/$pid/fd/0 /proc/$pid/fd/1 /proc/$pid/fd/2\n"
        "kill $pid; wait $pid\n";
    const Outcome shell =
        RunProgram("/bin/sh", {"-c", script}, Ordinary(), scratch_ / "cwd", Mode::UntilExit);
    EXPECT_EQ(shell.out, "/dev/null\n/dev/null\n/dev/null\n") << shell.Describe();
}

// The home, temporary and runtime directories missing, read-only or not directories at all.
TEST_F(HostileStartupTest, UnusableDirectoriesRunOrEndWithOneLine) {
    const fs::path readOnly = Unwritable("read-only");
    const fs::path missing = scratch_ / "does-not-exist";
    const fs::path aFile = scratch_ / "a-file";
    std::ofstream(aFile) << "not a directory\n";
    const std::string kUnset; // marks a variable to remove

    const struct {
        const char* what;
        std::map<std::string, std::string> set;
    } cases[] = {
        {"read-only HOME", {{"HOME", readOnly}}},
        {"HOME that does not exist", {{"HOME", missing}}},
        {"HOME unset", {{"HOME", kUnset}}},
        {"HOME that is a file", {{"HOME", aFile}}},
        {"unwritable TMPDIR, XDG_RUNTIME_DIR unset",
         {{"TMPDIR", readOnly}, {"XDG_RUNTIME_DIR", kUnset}}},
        {"unwritable TMPDIR and XDG_RUNTIME_DIR",
         {{"TMPDIR", readOnly}, {"XDG_RUNTIME_DIR", readOnly}}},
        {"TMPDIR and XDG_RUNTIME_DIR that do not exist",
         {{"TMPDIR", missing}, {"XDG_RUNTIME_DIR", missing}}},
        {"all of them at once",
         {{"HOME", readOnly},
          {"TMPDIR", readOnly},
          {"XDG_RUNTIME_DIR", kUnset},
          {"XDG_CONFIG_HOME", missing},
          {"XDG_CACHE_HOME", readOnly}}},
        {"a locale that is not installed", {{"LC_ALL", "xx_XX.UTF-8"}, {"LANG", "xx_XX.UTF-8"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::printf("%s\n", c.what);
        auto env = Ordinary();
        for (const auto& [name, value] : c.set) {
            if (value.empty())
                env.erase(name);
            else
                env[name] = value;
        }
        ExpectRanOrOneClearLine(Start(env, Mode::StopWhenSettled));
    }
}

// Too few file descriptors for the toolkit to start: the line names the system's error rather
// than a platform or a display (5 and 6 leave too few to list the platform plugins).
TEST_F(HostileStartupTest, TooFewFileDescriptorsNameTheSystemsError) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' runtime opens files of its own: the limit counts differently";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizers' runtime opens files of its own: the limit counts differently";
#endif
#endif
    for (const char* limit : {"--nofile=5", "--nofile=6"}) {
        SCOPED_TRACE(limit);
        const Outcome outcome = RunProgram("/usr/bin/prlimit", {limit, "--", PELMORA_BINARY},
                                           Ordinary(), scratch_ / "cwd", Mode::UntilExit);
        ExpectOneClearLine(outcome, {"Pelmora: cannot start: Too many open files"});
    }
}

// Once the start is done, an exception that escapes into the toolkit's own event handling, or
// a fatal error of the toolkit, ends the program with one line and status 1.
TEST_F(HostileStartupTest, FailureAfterTheStartEndsWithStatusOneAndOneLine) {
    const struct {
        const char* how;
        const char* line;
    } cases[] = {
        {"exception", "Pelmora: unhandled exception: thrown in an event of the toolkit\n"},
        {"fatal", "Pelmora: fatal error: the toolkit cannot go on\n"},
    };
    // A UTF-8 locale, as on a desktop: in the C locale Qt 6.8 and later add a warning of their own.
    auto env = Ordinary();
    env["LC_ALL"] = "C.UTF-8";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const Outcome outcome =
            RunProgram(PELMORA_LATE_FAILURE_PROBE, {c.how}, env, scratch_ / "cwd", Mode::UntilExit);
        EXPECT_TRUE(outcome.exitedByItself) << outcome.Describe();
        EXPECT_EQ(outcome.status, 1) << outcome.Describe();
        EXPECT_EQ(outcome.err, c.line) << outcome.Describe();
    }
}

// ---- a locale whose decimal mark is a comma

// Builds de_DE.UTF-8 from the system's locale sources into `into`; returns why it could not,
// or "" once it is built.
std::string BuildGermanLocale(const fs::path& into, const fs::path& cwd) {
    if (!fs::exists("/usr/share/i18n/locales/de_DE"))
        return "the locale sources are missing (/usr/share/i18n/locales/de_DE): the Debian "
               "package `locales` is needed";
    const Outcome built = RunProgram(
        "/usr/bin/localedef", {"-i", "de_DE", "-f", "UTF-8", (into / "de_DE.UTF-8").string()},
        NeutralEnvironment(), cwd, Mode::UntilExit);
    // Status 1 means warnings only; the locale is written all the same.
    if ((built.status != 0 && built.status != 1) ||
        !fs::exists(into / "de_DE.UTF-8" / "LC_NUMERIC"))
        return "localedef failed: " + built.Describe();
    return "";
}

TEST_F(HostileStartupTest, DecimalCommaLocaleRuns) {
    const fs::path locales = scratch_ / "locales";
    fs::create_directory(locales);
    if (const std::string why = BuildGermanLocale(locales, scratch_ / "cwd"); !why.empty())
        GTEST_SKIP() << why;

    auto env = Ordinary();
    env["LOCPATH"] = locales.string();
    env["LC_ALL"] = "de_DE.UTF-8";
    env["LANG"] = "de_DE.UTF-8";
    const Outcome outcome = Start(env, Mode::StopWhenSettled);
    ExpectRanUntilStopped(outcome);
    // The locale was found: glibc would have said so on standard error otherwise.
    EXPECT_EQ(outcome.err.find("locale"), std::string::npos) << outcome.Describe();
}

} // namespace
