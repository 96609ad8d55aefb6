// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The measurement both programs of the first-opening benchmark share, so that Pelmora and the
// plain Qt floor are timed and counted the same way: from the press on a button until the window
// it opens has painted its first frame on the display. Under callgrind (started with
// --instr-atstart=no) only that stretch is counted; outside it, the macros cost nothing.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <valgrind/callgrind.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>

namespace first_open {

// Notes the first paint of a given top-level window. The window paints itself before its
// children, all in one update of its backing store, which is flushed before the event loop
// comes back, so the loop's return after this paint is the frame on the display.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(std::function<QWidget*()> window) : window_(std::move(window)) {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool Painted() const { return painted_; }

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            QWidget* window = window_();
            if (window && receiver == window) painted_ = true;
        }
        return false;
    }

  private:
    std::function<QWidget*()> window_;
    bool painted_ = false;
};

// Lets everything queued run, deferred deletions among them, until the program has had nothing
// to do for a quarter of a second.
inline void SettleDown() {
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < 250) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents))
            quiet.restart();
        QTest::qSleep(5);
    }
}

// Presses the button, then runs the event loop until the window it opens has been painted.
// Prints the milliseconds and the processor milliseconds it took; returns false when no window
// was painted within ten seconds.
inline bool MeasureOpening(QWidget* button, const std::function<QWidget*()>& opened) {
    SettleDown();
    PaintWatch watch(opened);
    QElapsedTimer clock;
    const std::clock_t processor = std::clock();
    CALLGRIND_START_INSTRUMENTATION;
    clock.start();
    QTest::mouseClick(button, Qt::LeftButton);
    while (!watch.Painted() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 nanoseconds = clock.nsecsElapsed();
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT("opened");
    const double processorMs = 1e3 * static_cast<double>(std::clock() - processor) / CLOCKS_PER_SEC;
    if (!watch.Painted()) return false;
    std::printf("%.3f %.3f\n", static_cast<double>(nanoseconds) / 1e6, processorMs);
    return true;
}

// The program's resident memory now.
inline double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Pastes 10 MB of words, one paragraph, over everything in the text control, as the user does
// with Ctrl+A and Ctrl+V, with the caret in the text; returns once the program is idle again.
inline void PasteTenMegabytes(QWidget* text) {
    const QString piece = QStringLiteral("the quick brown fox jumps over the lazy dog ");
    QGuiApplication::clipboard()->setText(piece.repeated(10 * 1024 * 1024 / piece.size()));
    text->activateWindow();
    text->setFocus();
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    QGuiApplication::clipboard()->clear();
    SettleDown();
}

} // namespace first_open
