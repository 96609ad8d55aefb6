// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Hooks that let in-process tests look inside the runtime. The program never uses them.
#include <string>

class DesktopControl;
class DesktopWindow;
class QAccessibleEvent;
class QWidget;

// Off: the runtime's reports (an unhandled exception, an address that could not be opened)
// write their line but show no message box.
void SetReportDialogsEnabled(bool enabled);
// The last line the unhandled-exception report wrote, without its line ending.
std::string LastReportedException();
QWidget* NativeWidget(const DesktopControl& control);
QWidget* NativeWidget(const DesktopWindow& window);
// The exit status that Quit asked for, or that a failed start set.
int RequestedExitStatus();
// Sees every announcement the runtime makes for assistive technologies, as the event it sends,
// even where no assistive technology listens (on the offscreen platform); nullptr stops it.
using AnnouncementObserver = void (*)(QAccessibleEvent* event);
void ObserveAnnouncements(AnnouncementObserver observer);
// A caret stops blinking after this many milliseconds without input instead of the desktop's
// timeout; below 0, after the desktop's again.
void SetCaretBlinkTimeout(int milliseconds);
