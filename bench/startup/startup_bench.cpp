// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Start-up benchmark: the time from starting a program to its first top-level window being
// mapped (the window that carries the process's _NET_WM_PID), read from the X server's map
// event, and the program's resident memory once the window is shown. Runs the program under test
// and the floor in turn, run by run, and prints medians, the spread and the ratios program /
// floor. PROGRAM and FLOOR are commands, split at spaces, which may name another window to wait
// for (see Command). Under a window manager that reparents, the map timed is that of the frame
// holding the window, as a user sees it.
//
// Usage: startup_bench RUNS PROGRAM FLOOR   (DISPLAY names the X server)
#include "bench/startup/map_watch.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double milliseconds = 0;
    double residentMiB = 0;
};

long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// A command to start and the window to wait for. Its words are split at spaces; a word that
// starts with "@" says which window counts instead of the process's own first one (by its
// _NET_WM_PID): "@class=NAME" (WM_CLASS), "@title=TEXT" (a title without spaces) or
// "@size=WIDTHxHEIGHT", for a program that maps its window from another process.
struct Command {
    std::vector<std::string> words;
    WindowMatch match;
    bool byPid = true;
};

Command Parse(const char* text) {
    std::istringstream stream(text);
    Command command;
    for (std::string word; stream >> word;) {
        if (word.rfind('@', 0) != 0) {
            command.words.push_back(word);
            continue;
        }
        command.byPid = false;
        const std::string value = word.substr(word.find('=') + 1);
        if (word.rfind("@class=", 0) == 0) command.match.wmClass = value;
        if (word.rfind("@title=", 0) == 0) command.match.title = value;
        if (word.rfind("@size=", 0) == 0 &&
            std::sscanf(value.c_str(), "%dx%d", &command.match.width, &command.match.height) != 2)
            command.match.width = command.match.height = 0;
    }
    return command;
}

Sample Measure(xcb_connection_t* connection, const char* program) {
    Command command = Parse(program);
    std::vector<char*> argv;
    for (std::string& word : command.words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto start = Clock::now();
    if (command.words.empty() ||
        posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::perror(program);
        std::exit(1);
    }
    WindowMatch match = command.match;
    if (command.byPid) match.pid = pid;
    if (!WaitForMap(connection, match)) {
        std::fprintf(stderr, "%s: no window was mapped\n", program);
        kill(pid, SIGKILL);
        std::exit(1);
    }
    Sample sample;
    sample.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Memory is read once the first paint has had time to finish, the same for both programs.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sample.residentMiB = static_cast<double>(ResidentKiB(pid)) / 1024.0;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return sample;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Report(const char* name, const std::vector<Sample>& samples, double& timeMedian,
            double& rssMedian) {
    std::vector<double> times, rss;
    for (const Sample& s : samples) {
        times.push_back(s.milliseconds);
        rss.push_back(s.residentMiB);
    }
    timeMedian = Median(times);
    rssMedian = Median(rss);
    std::printf("%-8s start-up median %7.1f ms (min %.1f, max %.1f)   resident median %6.1f MiB "
                "(min %.1f, max %.1f)\n",
                name, timeMedian, *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()), rssMedian,
                *std::min_element(rss.begin(), rss.end()),
                *std::max_element(rss.begin(), rss.end()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM FLOOR\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    xcb_connection_t* connection = WatchMaps();
    if (!connection) return 1;

    std::vector<Sample> program, floor;
    Measure(connection, argv[2]); // warm the file cache for both, unmeasured
    Measure(connection, argv[3]);
    for (int i = 0; i < runs; ++i) {
        // Alternate which goes first, so that neither always follows the other.
        if (i % 2 == 0) {
            program.push_back(Measure(connection, argv[2]));
            floor.push_back(Measure(connection, argv[3]));
        } else {
            floor.push_back(Measure(connection, argv[3]));
            program.push_back(Measure(connection, argv[2]));
        }
    }
    double programTime = 0, programRss = 0, floorTime = 0, floorRss = 0;
    std::printf("%d runs each\n", runs);
    Report("pelmora", program, programTime, programRss);
    Report("floor", floor, floorTime, floorRss);
    std::printf("ratio    start-up %.2f   resident memory %.2f\n", programTime / floorTime,
                programRss / floorRss);
    xcb_disconnect(connection);
    return 0;
}
