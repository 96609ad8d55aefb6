// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Starting where no display can be reached: the program must end with status 1 and one line
// that says what is wrong and how to fix it, never with a crash or an abort.
#include "tests/child_process.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

bool IsDisplayVariable(const std::string& entry) {
    for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "WAYLAND_SOCKET="})
        if (entry.rfind(name, 0) == 0) return true;
    return false;
}

// Runs the probe with this process's environment less every display setting, plus `extra`.
ChildOutcome RunProbe(const std::vector<std::string>& extra) {
    ChildRequest request;
    request.program = PELMORA_NODISPLAY_PROBE;
    for (std::string& entry : CurrentEnvironment())
        if (!IsDisplayVariable(entry)) request.environment.push_back(std::move(entry));
    request.environment.insert(request.environment.end(), extra.begin(), extra.end());
    const ChildOutcome outcome = RunChild(request);
    if (!outcome.problem.empty()) ADD_FAILURE() << outcome.problem;
    return outcome;
}

long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

void ExpectOneLineFailure(const ChildOutcome& outcome) {
    EXPECT_TRUE(outcome.Exited()) << "ended by signal " << outcome.signal;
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
        if (line.size() >= socket.size() &&
            line.compare(line.size() - socket.size(), socket.size(), socket) == 0)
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
    const ChildOutcome outcome = RunProbe({});
    ExpectOneLineFailure(outcome);
    EXPECT_NE(outcome.err.find("DISPLAY"), std::string::npos) << outcome.err;
}

TEST_F(NoDisplayTest, UnreachableDisplayEndsWithOneLineAndStatusOne) {
    if (DisplayServed(93)) GTEST_SKIP() << "an X server listens on :93 on this machine";
    const ChildOutcome outcome = RunProbe({"DISPLAY=:93"});
    ExpectOneLineFailure(outcome);
    EXPECT_NE(outcome.err.find(":93"), std::string::npos) << outcome.err;
}
