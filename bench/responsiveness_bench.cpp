// How quickly the real windows answer a press, on the offscreen platform, beside the pure
// computation on the same texts: the difference is what the window, its widgets and the
// runtime's event handling add to a bill.
#include "app/startup.h"
#include "calculator/bill.h"
#include "calculator/win_main.h"
#include "info/win_license.h"
#include "platform/qt/desktop_application.h"
#include "platform/qt/runtime_testing.h"

#include <QCoreApplication>
#include <QTest>

#include <benchmark/benchmark.h>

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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    RuntimeInit(argc, argv, nullptr);
    SetReportDialogsEnabled(false);
    _EarlyStartup();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return RuntimeExit();
}
