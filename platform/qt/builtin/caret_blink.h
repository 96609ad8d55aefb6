// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// A caret blinks only while someone is using the control it is in. Left alone for the desktop's
// blink timeout (GNOME's cursor-blink-timeout, 10 seconds where none can be read), it stops and
// stays shown, as in GTK programs, and no timer wakes the program for it until the next key,
// click or focus, which start the blinking again.
class QWidget;

// Watches a text control, and a scroll area's viewport with it, for what starts the blinking.
void StopCaretBlinkWhenIdle(QWidget* control);
