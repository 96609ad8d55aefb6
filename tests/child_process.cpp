// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "tests/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

// environ is this process's own environment array; CurrentEnvironment at the end copies it.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Both ends close-on-exec, so that no other child started meanwhile keeps one open and
// holds back the end of file this side waits for.
struct Pipe {
    // ends[0] is the read end and ends[1] the write end; -1 marks an end that was closed, taken or
    // never made, and the destructor skips it.
    int ends[2] = {-1, -1};

    Pipe() {
        // On failure both ends are set to -1, so Made reports false and the destructor closes
        // nothing.
        if (pipe2(ends, O_CLOEXEC) != 0) ends[0] = ends[1] = -1;
    }
    ~Pipe() {
        for (const int fd : ends)
            if (fd >= 0) close(fd);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool Made() const { return ends[0] >= 0; }
    // Hands the read end to the caller, who then owns it; the destructor no longer closes it.
    int TakeRead() { return std::exchange(ends[0], -1); }
    // The parent must drop its copy of a write end after fork, or reading the other end never sees
    // end of file.
    void CloseWrite() {
        if (ends[1] >= 0) close(std::exchange(ends[1], -1));
    }
};

// Everything the child needs, prepared before fork: after it, the child may not allocate.
struct Launch {
    // Both arrays point into strings owned by Spawn's locals; these stay valid in the child
    // because BecomeChild never returns.
    char* const* argv;
    char* const* envp;
    const char* stdoutPath; // null: stdoutFd
    int stdoutFd;
    int stderrFd;
    const char* dir; // null: stay
    // Write end of the report pipe, on which the child sends an errno when it cannot run the
    // program.
    int report;
};

// The pointers alias the strings' buffers, so text must outlive the result and not change
// meanwhile. The trailing null marks the end for execve.
std::vector<char*> NullTerminated(std::vector<std::string>& text) {
    std::vector<char*> pointers;
    for (std::string& entry : text)
        pointers.push_back(entry.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Returns errno of the first step that failed, 0 if all went well.
int PrepareStreams(const Launch& launch) {
    // The close-on-exec descriptor goes away at exec, while its copy on descriptor 0 stays.
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (in < 0 || dup2(in, STDIN_FILENO) < 0) return errno;
    // A named file is created or truncated with owner-only permissions; otherwise the pipe end
    // from the parent becomes standard output.
    const int out = launch.stdoutPath
                        ? open(launch.stdoutPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)
                        : launch.stdoutFd;
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0) return errno;
    if (dup2(launch.stderrFd, STDERR_FILENO) < 0) return errno;
    // The directory changes only after the streams are set, so a relative stdoutPath is opened
    // from the parent's directory, not from dir.
    if (launch.dir && chdir(launch.dir) != 0) return errno;
    return 0;
}

// Only async-signal-safe calls: the test may have other threads, whose locks fork copies
// held. A failure is sent back through `report` so the parent can tell it from an exit.
[[noreturn]] void BecomeChild(const Launch& launch) {
    int error = PrepareStreams(launch);
    if (error == 0) {
        // execve returns only on failure, and its errno is what gets reported.
        execve(launch.argv[0], launch.argv, launch.envp);
        error = errno;
    }
    // _exit rather than exit, so the child runs none of the atexit handlers or stream flushes it
    // copied from the parent.
    if (write(launch.report, &error, sizeof error) < 0) _exit(126);
    _exit(127);
}

// The errno the child sent before it could run the program; 0 once exec closed the pipe.
int LaunchError(int report) {
    int error = 0;
    ssize_t got = 0;
    // Retries only on EINTR; on any other error got stays negative and the result is 0.
    while ((got = read(report, &error, sizeof error)) < 0 && errno == EINTR) {
    }
    // Zero bytes means every write end closed with no report, which a successful exec does because
    // the pipe is close-on-exec.
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

// Total CPU time of the process in clock ticks and its state letter, from /proc/<pid>/stat.
std::optional<std::pair<long long, char>> CpuTicksAndState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return std::nullopt;
    // The state letter sits one space after the last ')', hence close + 2. For "7 (a) b) S 1 …"
    // the search finds the ')' just before " S".
    const auto close = text.rfind(')'); // the command name may hold spaces and parentheses
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(close + 2));
    char state = '?';
    fields >> state;
    std::string skip;
    // After the state, which is field 3, fields 4 to 13 are skipped, so the next two read are user
    // and system time, fields 14 and 15.
    for (int field = 4; field < 14; ++field)
        fields >> skip;
    long long user = 0, system = 0;
    fields >> user >> system;
    return std::make_pair(user + system, state);
}

std::string Seconds(std::chrono::milliseconds duration) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(duration).count()) +
           " s";
}

// Runs one child. Start forks it and hooks up its pipes, Watch loops until the pipes are drained
// and the child reaped, and Finish decodes the wait status. Call them once each, in that order,
// and only call Watch if Start returned true.
class ChildRun {
  public:
    ChildRun(const ChildRequest& request, ChildOutcome& outcome)
        : request_(request), outcome_(outcome) {}
    bool Start();
    void Watch();
    void Finish();

  private:
    bool Fail(std::string why);
    bool Spawn(int stdoutFd, int stderrFd, int report);
    void Listen(int fd, std::string& sink);
    void ReadAvailable();
    bool Reap();
    bool PastListening(Clock::time_point now) const;
    void Police(Clock::time_point now);
    void StopIfSettled(Clock::time_point now);
    void Kill(std::string why);

    const ChildRequest& request_;
    ChildOutcome& outcome_;
    pid_t pid_ = -1;
    std::vector<pollfd> fds_;
    // sinks_[i] receives what fds_[i] reads; Listen grows both vectors together.
    std::vector<std::string*> sinks_;
    int openPipes_ = 0;
    // start_ is when Watch began, lastSample_ the last /proc sample, and quietSince_ the last
    // sample at which the child looked busy.
    Clock::time_point start_, lastSample_, quietSince_;
    // Starts at -1 so the first sample always differs and counts as busy.
    long long lastTicks_ = -1;
    // Set once SIGTERM is sent; Police then measures afterStop from it.
    std::optional<Clock::time_point> stopSent_;
    bool killed_ = false;
    bool reaped_ = false;
    int waitStatus_ = 0;
};

bool ChildRun::Fail(std::string why) {
    outcome_.problem = std::move(why);
    return false;
}

bool ChildRun::Start() {
    const bool capture = request_.stdoutPath.empty();
    Pipe out, err, report;
    // The stdout pipe is needed only when stdout is captured; the stderr and report pipes always
    // are.
    if ((capture && !out.Made()) || !err.Made() || !report.Made()) return Fail("cannot make pipes");
    if (!Spawn(out.ends[1], err.ends[1], report.ends[1])) return false;
    out.CloseWrite();
    err.CloseWrite();
    report.CloseWrite();
    // Blocks until the child writes an errno or execs. A child that failed to start is reaped
    // here, because Watch will not run for it.
    if (const int error = LaunchError(report.ends[0])) {
        waitpid(pid_, nullptr, 0);
        return Fail("cannot start " + request_.program + ": " + std::strerror(error));
    }
    // Listening starts only after a successful exec; the taken read ends are then closed by
    // ReadAvailable or Finish.
    if (capture) Listen(out.TakeRead(), outcome_.out);
    Listen(err.TakeRead(), outcome_.err);
    return true;
}

bool ChildRun::Spawn(int stdoutFd, int stderrFd, int report) {
    // argv[0] is also the file execve runs, so program must be a path; execve does not search
    // PATH.
    std::vector<std::string> argText = {request_.program};
    argText.insert(argText.end(), request_.args.begin(), request_.args.end());
    // Copied because NullTerminated needs mutable strings and request_ is const.
    std::vector<std::string> envText = request_.environment;
    const std::vector<char*> argv = NullTerminated(argText);
    const std::vector<char*> envp = NullTerminated(envText);
    const std::string& path = request_.stdoutPath;
    const std::string& dir = request_.workingDirectory;
    const Launch launch{argv.data(), envp.data(), path.empty() ? nullptr : path.c_str(),
                        stdoutFd,    stderrFd,    dir.empty() ? nullptr : dir.c_str(),
                        report};
    pid_ = fork();
    if (pid_ == 0) BecomeChild(launch);
    // fork returns -1 on failure; Fail records why and makes the result false.
    return pid_ > 0 || Fail("cannot fork");
}

void ChildRun::Listen(int fd, std::string& sink) {
    fds_.push_back({fd, POLLIN, 0});
    sinks_.push_back(&sink);
    ++openPipes_;
}

// Polls rather than blocks so that the child can be watched and stopped meanwhile.
void ChildRun::Watch() {
    start_ = lastSample_ = quietSince_ = Clock::now();
    // Both conditions matter: output may still arrive after the child is reaped, and a child may
    // close its pipes long before it ends.
    while (openPipes_ > 0 || !reaped_) {
        if (openPipes_ > 0)
            ReadAvailable();
        else
            std::this_thread::sleep_for(20ms);
        if (!reaped_ && Reap()) continue;
        const auto now = Clock::now();
        if (reaped_) {
            // After reaping, only the overall bound ends the wait on pipes that others still hold
            // open; without limits the loop waits for them indefinitely.
            if (PastListening(now)) break;
            continue;
        }
        Police(now);
    }
}

void ChildRun::ReadAvailable() {
    // A timeout, an error or EINTR leaves every descriptor as it is until the next round.
    if (poll(fds_.data(), fds_.size(), 50) <= 0) return;
    for (std::size_t i = 0; i < fds_.size(); ++i) {
        pollfd& fd = fds_[i];
        // Hang-ups and errors are read too, so that a read returning 0 or failing closes the pipe.
        // Entries at -1 are also ignored by poll.
        if (fd.fd < 0 || !(fd.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[4096];
        const ssize_t n = read(fd.fd, buffer, sizeof buffer);
        if (n > 0) {
            sinks_[i]->append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            close(std::exchange(fd.fd, -1));
            --openPipes_;
        }
    }
}

bool ChildRun::Reap() {
    // With WNOHANG, waitpid returns 0 while the child runs. Any result other than pid_, -1
    // included, counts as not reaped.
    if (waitpid(pid_, &waitStatus_, WNOHANG) != pid_) return false;
    reaped_ = true;
    // A child ended by a signal nobody here sent still counts as having exited by itself.
    outcome_.exitedByItself = !stopSent_ && !killed_;
    return true;
}

// Whatever still holds the pipes open once the child is gone is not the child; give up on
// it only where the caller set a bound.
bool ChildRun::PastListening(Clock::time_point now) const {
    const auto& limits = request_.limits;
    // The bound is run plus afterStop from the start. For example, 10 s and 2 s give up 12 s after
    // Watch began.
    return limits && now - start_ > limits->run + limits->afterStop;
}

void ChildRun::Police(Clock::time_point now) {
    const auto& limits = request_.limits;
    // After SIGKILL nothing more is sent; Watch only waits for Reap.
    if (killed_) return; // only SIGKILL's end is awaited
    if (stopSent_) {
        // Without limits, a child that ignores SIGTERM is waited for as long as it runs.
        if (limits && now - *stopSent_ > limits->afterStop)
            Kill("did not end within " + Seconds(limits->afterStop) + " of SIGTERM");
        return;
    }
    if (limits && now - start_ > limits->run) {
        Kill((request_.stopWhenSettled ? "did not settle within "
                                       : "did not end by itself within ") +
             Seconds(limits->run));
        return;
    }
    // /proc is sampled at most every 100 ms, however fast the loop turns.
    if (request_.stopWhenSettled && now - lastSample_ >= 100ms) StopIfSettled(now);
}

void ChildRun::StopIfSettled(Clock::time_point now) {
    lastSample_ = now;
    const auto sample = CpuTicksAndState(pid_);
    // An unreadable sample changes neither the tick count nor the quiet time.
    if (!sample) return;
    // A running process may be about to use CPU time it has not been charged for yet.
    const bool busy = sample->first != lastTicks_ || sample->second == 'R';
    lastTicks_ = sample->first;
    if (busy) {
        quietSince_ = now;
        return;
    }
    const SettleRule& rule = *request_.stopWhenSettled;
    // For example, runAtLeast 1 s and quietFor 300 ms send SIGTERM no earlier than 1 s after
    // start, and at least 300 ms after the last busy sample.
    if (now - start_ >= rule.runAtLeast && now - quietSince_ >= rule.quietFor) {
        kill(pid_, SIGTERM);
        outcome_.stoppedByUs = true;
        // From here on, Police stops sampling and times the afterStop period instead.
        stopSent_ = now;
    }
}

void ChildRun::Kill(std::string why) {
    kill(pid_, SIGKILL);
    killed_ = true;
    // Overwrites any earlier problem, so only the reason for the kill is kept.
    outcome_.problem = std::move(why);
}

void ChildRun::Finish() {
    // Closes pipes still open when Watch left through PastListening.
    for (const pollfd& fd : fds_)
        if (fd.fd >= 0) close(fd.fd);
    // Watch returns only after Reap succeeded, so waitStatus_ holds the child's real status here.
    if (WIFEXITED(waitStatus_)) outcome_.status = WEXITSTATUS(waitStatus_);
    if (WIFSIGNALED(waitStatus_)) {
        outcome_.signal = WTERMSIG(waitStatus_);
        outcome_.coreDumped = WCOREDUMP(waitStatus_);
    }
}

} // namespace

std::string ChildOutcome::Describe() const {
    std::ostringstream text;
    // The problem leads the text, followed by how the child ended.
    if (!problem.empty()) text << problem << "; ";
    if (signal)
        text << "ended by signal " << signal << (coreDumped ? " (core dumped)" : "");
    else
        text << "exit status " << status;
    // stoppedByUs takes precedence over exitedByItself; after a SIGKILL alone, neither suffix is
    // added.
    text << (stoppedByUs ? " after SIGTERM" : exitedByItself ? ", by itself" : "");
    text << "\n--- stderr ---\n" << err << "--- stdout ---\n" << out << "---";
    return text.str();
}

ChildOutcome RunChild(const ChildRequest& request) {
    ChildOutcome outcome;
    ChildRun run(request, outcome);
    // When Start fails, problem says why and status stays -1, so Exited() is false.
    if (run.Start()) {
        run.Watch();
        run.Finish();
    }
    return outcome;
}

std::vector<std::string> CurrentEnvironment() {
    std::vector<std::string> environment;
    // Each entry is copied, so later changes to the environment do not alter the returned list.
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    return environment;
}
