// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// A caret blinks only while someone is using the control it is in. Left alone for the desktop's
// blink timeout (GNOME's cursor-blink-timeout, 10 seconds where none can be read), it stops and
// stays shown, as in GTK programs, and no timer wakes the program for it until the next key,
// click or focus, which start the blinking again.
// A blink the control cannot draw cheaply (a line of thousands of colour emoji, each decoded from
// its compressed picture again at every paint, takes longer than a blink period) stops at once,
// and the caret stays shown, as desktops show it for reduced motion; the next paint that is cheap
// again (the text changed) lets it blink.
#include <chrono>

class QRect;
class QWidget;

// Watches a text control, and a scroll area's viewport with it, for what starts the blinking.
void StopCaretBlinkWhenIdle(QWidget* control);

// Times one paint of a watched control, from its making to the end of its scope. A paint of no
// more than the caret's rectangle is the blink's own.
class CaretControlPaint {
  public:
    CaretControlPaint(QWidget* control, const QRect& painted, const QRect& caret);
    ~CaretControlPaint();
    CaretControlPaint(const CaretControlPaint&) = delete;
    CaretControlPaint& operator=(const CaretControlPaint&) = delete;

  private:
    QWidget* control_;
    bool caretAlone_;
    std::chrono::steady_clock::time_point start_;
};

// For tests: every paint of a watched control costs this many milliseconds, whatever it took;
// below 0, what it took again.
void SetCaretPaintCostForTesting(double milliseconds);
