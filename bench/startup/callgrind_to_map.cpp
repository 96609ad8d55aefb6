// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Counts the instructions a program runs from its start until its 534 x 224 window is shown and
// the program has nothing left to do. Runs it under callgrind, which writes a numbered dump
// (OUTPUT.1, OUTPUT.2, ...) each time the program
//   - is about to ask the X server to map a window (before xcb_map_window): "until the map";
//   - has sent a frame's pixels to the X server (after xcb_shm_put_image or xcb_put_image): the
//     first such dump after the map is "until the first frame";
// and once more, asked from outside, when the program has stopped using the processor after its
// window was mapped: "until idle". Then it ends the program. Each dump counts the instructions
// since the one before; the "totals:" lines add up to the figures, and each dump's "desc:
// Trigger:" line says what wrote it. The first two points are found inside the program, so they
// do not depend on the machine's load; the last one only on the program being idle.
//
// Usage: startup_callgrind_to_map OUTPUT PROGRAM   (DISPLAY must name an X server with no
// window manager, so that the program maps its own window on the root window)
#include "bench/startup/map_watch.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

int Run(char* const argv[]) {
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// The processor time the process has used so far, in clock ticks (user and system).
long long ProcessorTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command's name, which is in parentheses and may hold spaces.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long long user = 0, system = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) user = std::stoll(field);
        if (index == 15) {
            system = std::stoll(field);
            break;
        }
    }
    return user + system;
}

// Waits until the process has used no processor time for a while: it waits for events then.
void WaitUntilIdle(pid_t pid) {
    constexpr auto kQuiet = std::chrono::milliseconds(400);
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    long long ticks = ProcessorTicks(pid);
    auto since = Clock::now();
    while (Clock::now() < deadline && Clock::now() - since < kQuiet) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const long long now = ProcessorTicks(pid);
        if (now != ticks) {
            ticks = now;
            since = Clock::now();
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT PROGRAM\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = WatchMaps();
    if (!connection) return 1;
    std::string outFile = std::string("--callgrind-out-file=") + argv[1];
    char* valgrind[] = {const_cast<char*>("valgrind"),
                        const_cast<char*>("--tool=callgrind"),
                        outFile.data(),
                        const_cast<char*>("--dump-before=xcb_map_window"),
                        const_cast<char*>("--dump-after=xcb_shm_put_image"),
                        const_cast<char*>("--dump-after=xcb_put_image"),
                        argv[2],
                        nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "valgrind", nullptr, nullptr, valgrind, environ) != 0) {
        std::perror("valgrind");
        return 1;
    }
    const bool mapped = WaitForMap(connection, 300);
    std::string target = std::to_string(pid);
    char* dump[] = {const_cast<char*>("callgrind_control"), const_cast<char*>("--dump=idle"),
                    target.data(), nullptr};
    if (mapped) {
        WaitUntilIdle(pid);
        Run(dump);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!mapped) std::fprintf(stderr, "%s: no window was mapped\n", argv[2]);
    return mapped ? 0 : 1;
}
