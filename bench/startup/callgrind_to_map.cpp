// Counts the instructions a program runs from its start until its 534 x 224 window is mapped:
// runs it under callgrind, asks callgrind for a dump the moment the X server reports the map,
// then ends it. The count is the "totals:" line of OUTPUT.1, the first dump.
//
// Usage: startup_callgrind_to_map OUTPUT PROGRAM   (DISPLAY must name an X server with no
// window manager, so that the program maps its own window on the root window)
#include "bench/startup/map_watch.h"

#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace {

int Run(char* const argv[]) {
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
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
    char* valgrind[] = {const_cast<char*>("valgrind"), const_cast<char*>("--tool=callgrind"),
                        outFile.data(), argv[2], nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "valgrind", nullptr, nullptr, valgrind, environ) != 0) {
        std::perror("valgrind");
        return 1;
    }
    const bool mapped = WaitForMap(connection, 300);
    std::string target = std::to_string(pid);
    char* dump[] = {const_cast<char*>("callgrind_control"), const_cast<char*>("--dump=mapped"),
                    target.data(), nullptr};
    if (mapped) Run(dump);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!mapped) std::fprintf(stderr, "%s: no window was mapped\n", argv[2]);
    return mapped ? 0 : 1;
}
