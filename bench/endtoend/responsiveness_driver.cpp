// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// End-to-end responsiveness on a real X server: what a user waits for after a click, from the
// XTest click to the X server's answer, for pelmora and a floor made of plain Qt widgets
// (floor_windows.cpp), started afresh and measured in turn, round by round. Each round starts
// the program, then times:
//   - the first "Calculate" and three later ones (each after a price change), until the first
//     rectangle drawn in the results area;
//   - "Copy", until the clipboard has a new owner (XFixes);
//   - "About Me" twice and "License" twice (each window closed by its "OK" in between), until the
//     window is mapped and until its first rectangle is drawn ("to painted", what a user sees).
// Prints medians, spreads and the ratio of the medians. The times include the X server's round
// trips, deferred updates and the program's own event loop, which the offscreen
// responsiveness_bench leaves out; there is no compositor, as on Xvfb with no window manager.
//
// Usage: responsiveness_driver ROUNDS PROGRAM FLOOR   (DISPLAY must name an X server with no
// window manager, so that the programs map their own windows where they asked)
#include "bench/endtoend/x_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;
using Samples = std::map<std::string, std::vector<double>>;

// Places in the main window (534 x 224) and in the information windows, window coordinates.
struct Spot {
    int x, y;
};
constexpr Spot kPriceField{70, 37};
constexpr Spot kCalculate{190, 30};
constexpr Spot kCopy{190, 85};
constexpr Spot kAbout{190, 139};
constexpr Spot kLicense{190, 193};
constexpr Spot kAboutOk{121, 367};
constexpr Spot kLicenseOk{547, 555};
constexpr Area kResultsArea{262, 7, 262, 197};
constexpr Area kWholeWindow{0, 0, 65535, 65535};

// The order in which the measures are printed.
const char* const kMeasures[] = {
    "start, to painted",   "Calculate, first",     "Calculate, later",    "Copy",
    "About 1st, mapped",   "About 1st, painted",   "About 2nd, mapped",   "About 2nd, painted",
    "licence 1st, mapped", "licence 1st, painted", "licence 2nd, mapped", "licence 2nd, painted"};

// Time enough for what a loaded machine may take; a step that takes longer is reported.
constexpr auto kPatience = std::chrono::seconds(20);
// What the program may still draw after an answer (the button released, a caret) settles
// before the next click.
constexpr auto kSettle = std::chrono::milliseconds(250);

constexpr std::uint32_t kKeyOne = 0x31;         // "1"
constexpr std::uint32_t kKeyBackSpace = 0xff08; // BackSpace

[[noreturn]] void Fail(const char* program, const char* what) {
    std::fprintf(stderr, "%s: %s\n", program, what);
    std::exit(1);
}

class Round {
  public:
    Round(XSession& x, const char* program, Samples& samples)
        : x_(x), program_(program), samples_(samples) {}

    void Run() {
        char* argv[] = {const_cast<char*>(program_), nullptr};
        const auto start = Clock::now();
        if (posix_spawn(&pid_, program_, nullptr, nullptr, argv, environ) != 0)
            Fail(program_, "cannot be started");
        const xcb_window_t main =
            Expect(x_.WaitForMap(pid_, Clock::now() + kPatience), "no window");
        main_ = x_.Placement(main);
        mainWindow_ = main;
        Record("start, to painted", start,
               Expect(x_.WaitForDrawing(main, kWholeWindow, Deadline()), "no paint"));
        x_.Settle(kSettle);
        Calculate("Calculate, first");
        for (const std::uint32_t key : {kKeyOne, kKeyBackSpace, kKeyOne}) {
            Press(kPriceField);
            x_.Key(key);
            x_.Settle(kSettle);
            Calculate("Calculate, later");
        }
        Copy();
        OpenAndClose("About 1st", kAbout, kAboutOk);
        OpenAndClose("About 2nd", kAbout, kAboutOk);
        OpenAndClose("licence 1st", kLicense, kLicenseOk);
        OpenAndClose("licence 2nd", kLicense, kLicenseOk);
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

  private:
    static Clock::time_point Deadline() { return Clock::now() + kPatience; }

    template <typename T> T Expect(std::optional<T> value, const char* what) {
        if (value) return *value;
        kill(pid_, SIGKILL);
        Fail(program_, what);
    }

    void Record(const char* measure, Clock::time_point from, Clock::time_point to) {
        samples_[measure].push_back(Milliseconds(to - from).count());
    }

    Clock::time_point Press(Spot spot) { return x_.Click(main_.x + spot.x, main_.y + spot.y); }

    // The pointer rests on the button before the click, so that its hover look is drawn
    // before the clock starts, as when a user moves to a button and then clicks.
    Clock::time_point Hover(const Area& window, Spot spot) {
        x_.MovePointer(window.x + spot.x, window.y + spot.y);
        x_.Settle(kSettle);
        return x_.Click(window.x + spot.x, window.y + spot.y);
    }

    void Calculate(const char* measure) {
        x_.MovePointer(main_.x + kCalculate.x, main_.y + kCalculate.y);
        x_.SettleDrawing(mainWindow_, kResultsArea, kSettle);
        const auto clicked = x_.Click(main_.x + kCalculate.x, main_.y + kCalculate.y);
        Record(measure, clicked,
               Expect(x_.WaitForDrawing(mainWindow_, kResultsArea, Deadline()),
                      "Calculate drew no results"));
        x_.Settle(kSettle);
    }

    void Copy() {
        x_.TakeClipboard();
        x_.Settle(kSettle);
        const auto clicked = Hover(main_, kCopy);
        Record("Copy", clicked,
               Expect(x_.WaitForNewClipboardOwner(Deadline()), "Copy took no clipboard"));
        x_.Settle(kSettle);
    }

    void OpenAndClose(const std::string& name, Spot opener, Spot ok) {
        const auto clicked = Hover(main_, opener);
        const xcb_window_t window = Expect(x_.WaitForMap(pid_, Deadline()), "no window opened");
        const auto mapped = Clock::now();
        const Area area = x_.Placement(window);
        const auto painted =
            Expect(x_.WaitForDrawing(window, kWholeWindow, Deadline()), "opened unpainted");
        Record((name + ", mapped").c_str(), clicked, mapped);
        Record((name + ", painted").c_str(), clicked, painted);
        x_.Settle(kSettle);
        Hover(area, ok);
        if (!x_.WaitForUnmap(window, Deadline())) {
            kill(pid_, SIGKILL);
            Fail(program_, "OK left the window open");
        }
        x_.Settle(kSettle);
    }

    XSession& x_;
    const char* program_;
    Samples& samples_;
    pid_t pid_ = 0;
    xcb_window_t mainWindow_ = 0;
    Area main_;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Report(int rounds, const Samples& program, const Samples& floor) {
    std::printf("%d rounds, milliseconds: median (min to max)\n", rounds);
    std::printf("%-22s %-26s %-26s %s\n", "", "pelmora", "floor", "ratio");
    for (const char* measure : kMeasures) {
        const std::vector<double>& ours = program.at(measure);
        const std::vector<double>& theirs = floor.at(measure);
        char left[64], right[64];
        std::snprintf(left, sizeof left, "%7.2f (%.2f to %.2f)", Median(ours),
                      *std::min_element(ours.begin(), ours.end()),
                      *std::max_element(ours.begin(), ours.end()));
        std::snprintf(right, sizeof right, "%7.2f (%.2f to %.2f)", Median(theirs),
                      *std::min_element(theirs.begin(), theirs.end()),
                      *std::max_element(theirs.begin(), theirs.end()));
        std::printf("%-22s %-26s %-26s %.2f\n", measure, left, right,
                    Median(ours) / Median(theirs));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ROUNDS PROGRAM FLOOR\n", argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    XSession x;
    if (!x.Connect()) return 1;
    Samples program, floor, warming;
    // One unmeasured round each first, so that both start from a warm file cache; not for a
    // single round, which is a check that the scenario still runs rather than a measurement.
    if (rounds > 1) {
        Round(x, argv[2], warming).Run();
        Round(x, argv[3], warming).Run();
    }
    for (int i = 0; i < rounds; ++i) {
        // Alternate which goes first, so that neither always follows the other.
        if (i % 2 == 0) {
            Round(x, argv[2], program).Run();
            Round(x, argv[3], floor).Run();
        } else {
            Round(x, argv[3], floor).Run();
            Round(x, argv[2], program).Run();
        }
    }
    Report(rounds, program, floor);
    return 0;
}
