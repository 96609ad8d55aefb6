// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Runs a program as a child process, as a user would start it, and collects how it ended.
// POSIX only, and free of Qt, so that the tests of the Qt-free tools can use it too.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Bounds on how long a child may run; past them it gets SIGKILL and the outcome says why.
struct ChildTimeLimits {
    std::chrono::milliseconds run;       // to end by itself, or to settle when asked to
    std::chrono::milliseconds afterStop; // to end once it got SIGTERM
};

// A child that waits for the user never ends by itself. It counts as waiting once it has run
// at least `runAtLeast` and its CPU time has stood still for `quietFor`; then it gets SIGTERM.
struct SettleRule {
    std::chrono::milliseconds runAtLeast;
    std::chrono::milliseconds quietFor;
};

struct ChildRequest {
    std::string program;
    std::vector<std::string> args;
    std::vector<std::string> environment;  // NAME=value, all the child gets
    std::string workingDirectory;          // empty: this process's
    std::string stdoutPath;                // empty: captured into ChildOutcome::out
    std::optional<ChildTimeLimits> limits; // none: waits as long as the child runs
    std::optional<SettleRule> stopWhenSettled;
};

struct ChildOutcome {
    bool exitedByItself = false; // ended before it was told to stop
    bool stoppedByUs = false;    // was running and idle, then got SIGTERM
    int status = -1;             // exit status, when it exited
    int signal = 0;              // the signal that ended it, if one did
    bool coreDumped = false;
    std::string problem; // what went wrong in running it at all
    std::string out, err;

    bool Exited() const { return status >= 0; }
    std::string Describe() const;
};

// Standard input is /dev/null.
ChildOutcome RunChild(const ChildRequest& request);

// This process's environment, in the form ChildRequest::environment takes.
std::vector<std::string> CurrentEnvironment();
