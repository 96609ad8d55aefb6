// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// What an X11 window manager is told of a window's title-bar controls. Qt tells some of them
// only through the Motif functions hint and leaves the Motif decorations hint out; window
// managers that read the decorations alone (openbox among them) then draw every control, and
// one that the window does not offer does nothing. Elsewhere than on X11 this does nothing.
#include "platform/qt/window_system/title_bar_controls.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Sets both Motif hints of the top-level widget's native window to agree with the controls.
void TellWindowManager(QWidget* window, const TitleBarControls& controls);

// The frame the window manager draws around the top-level widget's window (title bar and
// borders), from its _NET_FRAME_EXTENTS. Before the window is first mapped the manager is
// asked for them (_NET_REQUEST_FRAME_EXTENTS), where it says it answers that; zero where
// nothing is known: no manager, one that does not answer, or not X11.
QMargins DesktopFrameExtents(QWidget* window);

// Asks the window manager for the frame of the top-level widget's window without waiting for
// its answer, which then arrives while the window is being built, so that DesktopFrameExtents
// later finds it there instead of waiting for it. Does nothing where it would not answer.
void AskDesktopFrameExtents(QWidget* window);
