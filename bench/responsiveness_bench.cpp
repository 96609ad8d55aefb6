// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// How quickly the real windows answer a press, on the offscreen platform, beside the pure
// computation on the same texts: the difference is what the window, its widgets and the
// runtime's event handling add to a bill. The fast inner loop: in process, no display.
//
// What it leaves out, which bench/responsiveness_endtoend.sh measures on a real X server:
//   - the X server's round trips: the click arrives as a synthetic event, not through the server
//     and Qt's event thread, and the pixels go nowhere, so nothing waits for the server to take
//     them;
//   - deferred updates: each measure forces a repaint() where the program would wait for the
//     event loop's update request, so a change that is drawn late, or never, would not show;
//   - a window being mapped and exposed before its first paint, and compositing (Xvfb has no
//     compositor there either; a compositing desktop adds its frame on top).
#include "app/startup.h"
#include "calculator/bill.h"
#include "calculator/win_main.h"
#include "info/win_license.h"
#include "platform/qt/application/desktop_application.h"
#include "platform/qt/base/runtime_testing.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr const char* kPrice = "1234.5";
constexpr const char* kTip = "15";
constexpr const char* kTax = "8";

// Lets queued events run, the deferred deletion of discarded windows among them.
void ProcessEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void Click(const DesktopControl& control) {
    QTest::mouseClick(NativeWidget(control), Qt::LeftButton);
}

// One "Calculate" press, from the click to the results text it leaves.
void BM_CalculatePress(benchmark::State& state) {
    class winMain* window = winMain();
    window->txtPrice()->Text(kPrice);
    window->txtTip()->Text(kTip);
    window->txtTax()->Text(kTax);
    window->txtResults()->Text("");
    ProcessEvents();
    const std::string expected = CalculateBill(kPrice, kTip, kTax);
    for (auto _ : state) {
        Click(*window->btnCalculate());
        std::string shown = window->txtResults()->Text();
        benchmark::DoNotOptimize(shown);
    }
    if (window->txtResults()->Text() != expected) state.SkipWithError("wrong results text");
    ProcessEvents();
}
BENCHMARK(BM_CalculatePress);

// One "Calculate" press, from the click until the results area has painted the new results.
void BM_CalculateToResultsPainted(benchmark::State& state) {
    class winMain* window = winMain();
    window->txtPrice()->Text(kPrice);
    window->txtTip()->Text(kTip);
    window->txtTax()->Text(kTax);
    ProcessEvents();
    QWidget* results = NativeWidget(*window->txtResults());
    for (auto _ : state) {
        state.PauseTiming();
        window->txtResults()->Text("");
        results->repaint();
        state.ResumeTiming();
        Click(*window->btnCalculate());
        results->repaint();
    }
    if (window->txtResults()->Text() != CalculateBill(kPrice, kTip, kTax))
        state.SkipWithError("wrong results text");
    ProcessEvents();
}
BENCHMARK(BM_CalculateToResultsPainted);

// One "Copy" press, from the click until the clipboard holds the results.
void BM_CopyToClipboardReady(benchmark::State& state) {
    class winMain* window = winMain();
    window->txtResults()->Text(CalculateBill(kPrice, kTip, kTax));
    ProcessEvents();
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString expected = QString::fromStdString(window->txtResults()->Text());
    for (auto _ : state) {
        state.PauseTiming();
        clipboard->clear();
        state.ResumeTiming();
        Click(*window->btnCopyToClipboard());
        if (clipboard->text() != expected) {
            state.SkipWithError("the clipboard does not hold the results");
            break;
        }
    }
}
BENCHMARK(BM_CopyToClipboardReady);

// The path of this program, to start it again for the first press after a start.
const char* gSelf = nullptr;

// The first "Calculate" press after the program has started and shown its main window, from the
// click until the results are painted: the press that also makes the results area's font. Each
// iteration is a new process (--first-calculate), which reports the time it measured.
void BM_FirstCalculateAfterStart(benchmark::State& state) {
    const std::string command = std::string("'") + gSelf + "' --first-calculate";
    double processorMicroseconds = 0;
    for (auto _ : state) {
        std::FILE* child = popen(command.c_str(), "r");
        double microseconds = -1, processor = -1;
        if (!child || std::fscanf(child, "%lf %lf", &microseconds, &processor) != 2)
            microseconds = -1;
        if (child) pclose(child);
        if (microseconds < 0) {
            state.SkipWithError("the started program measured nothing");
            break;
        }
        state.SetIterationTime(microseconds / 1e6);
        processorMicroseconds += processor;
    }
    // The processor time of the press alone, which a busy machine does not stretch.
    state.counters["press_cpu_ms"] =
        benchmark::Counter(processorMicroseconds / 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstCalculateAfterStart)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// The child's side of BM_FirstCalculateAfterStart: prints the microseconds, or nothing when
// the results were wrong.
int MeasureFirstCalculate() {
    class winMain* window = winMain();
    ProcessEvents();
    window->txtPrice()->Text(kPrice);
    window->txtTip()->Text(kTip);
    window->txtTax()->Text(kTax);
    ProcessEvents();
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t processorStart = std::clock();
    Click(*window->btnCalculate());
    NativeWidget(*window->txtResults())->repaint();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    const double processor =
        1e6 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
    if (window->txtResults()->Text() != CalculateBill(kPrice, kTip, kTax)) return 1;
    std::printf("%.1f %.1f\n", took.count(), processor);
    return 0;
}

// "License" on the main window, then "OK" on the licence window, until the closed window is
// really deleted.
void BM_LicenseOpenAndOk(benchmark::State& state) {
    class winMain* window = winMain();
    ProcessEvents();
    for (auto _ : state) {
        Click(*window->btnLicense());
        DesktopWindow* licence = _GetImplicitDesktopWindow("winLicense.winLicense");
        if (!licence) {
            state.SkipWithError("License opened no window");
            break;
        }
        Click(*static_cast<class winLicense*>(licence)->btnOK());
        ProcessEvents();
    }
    if (_GetImplicitDesktopWindow("winLicense.winLicense"))
        state.SkipWithError("the licence window stayed open");
}
BENCHMARK(BM_LicenseOpenAndOk);

// Ten megabytes as a user might paste them: words, or one run of digits with no space, which the
// text area wraps anywhere.
QString TenMegabytes(bool words) {
    const QString piece = words ? QStringLiteral("the quick brown fox jumps over the lazy dog ")
                                : QStringLiteral("1234567890");
    return piece.repeated(10 * 1024 * 1024 / piece.size());
}

// A click into the licence text, until the text has painted the caret where the click put it:
// with the text the window opens with (0), after a paste of 10 MB of words (1), and of 10 MB with
// no space (2). Each click goes to the other of two places, so the caret always moves.
void BM_ClickInLicenceText(benchmark::State& state) {
    class winMain* window = winMain();
    ProcessEvents();
    Click(*window->btnLicense());
    auto* licence =
        static_cast<class winLicense*>(_GetImplicitDesktopWindow("winLicense.winLicense"));
    if (!licence) {
        state.SkipWithError("License opened no window");
        return;
    }
    auto* text = static_cast<QAbstractScrollArea*>(NativeWidget(*licence->txtLicense()));
    if (state.range(0) != 0) {
        QGuiApplication::clipboard()->setText(TenMegabytes(state.range(0) == 1));
        text->setFocus();
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    }
    ProcessEvents();
    QWidget* viewport = text->viewport();
    const QPoint places[] = {{30, 100}, {300, 300}};
    std::size_t clicks = 0;
    for (auto _ : state) {
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, places[clicks++ % 2]);
        viewport->repaint();
    }
    Click(*licence->btnOK());
    ProcessEvents();
}
// A fixed count: each run pastes its 10 MB again first.
BENCHMARK(BM_ClickInLicenceText)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);

// The computation the press runs, on the same texts, with no window.
void BM_CalculateBill(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = CalculateBill(kPrice, kTip, kTax);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_CalculateBill);

} // namespace

// The program's own early start-up, as the window tests run it, then the benchmarks.
int main(int argc, char** argv) {
    gSelf = argv[0];
    const bool firstCalculate = argc == 2 && std::strcmp(argv[1], "--first-calculate") == 0;
    if (!firstCalculate) benchmark::Initialize(&argc, argv);
    if (!firstCalculate && benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    RuntimeInit(argc, argv, nullptr);
    SetReportDialogsEnabled(false);
    _EarlyStartup();
    if (firstCalculate) {
        const int status = MeasureFirstCalculate();
        RuntimeExit();
        return status;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return RuntimeExit();
}
