// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Where a window first appears. Runtime-internal.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// Centres the whole window, title bar included, in the primary screen's work area: the
// runtime's own frame is part of the top-level widget, and the desktop's is the one Qt knows
// of, or else the one the window manager tells. The inner part is placed, which means the same
// before and after Qt learns of the frame.
void CentreOnPrimaryScreen(QWidget* topLevel);

// Centres a window that is still being built, before its native window is made, by the frame a
// window of its kind had before (none where no such window was shown): made there, a window the
// desktop frames as before is not moved again as it is shown, and Qt then does not ask the
// server again for its place and its frame before it is first drawn.
void CentreAheadOnPrimaryScreen(QWidget* topLevel);

// Asks the desktop for the frame of a window that is still being built, where no window of its
// kind was shown before: its answer comes while the controls are made, and the centring then
// need not wait for it.
void AskForFrameAhead(QWidget* topLevel);

// Where the inner part of a window, of the size inner in a frame of those extents, goes so that
// the whole window, frame included, is centred in the area; a window larger than the area keeps
// its top-left corner, and so its title bar, on it.
QPoint CentredInnerPosition(const QRect& area, const QSize& inner, const QMargins& frame);

// Whether windows are placed by naming a parent for them: on Wayland, where a program cannot
// place its windows itself but compositors open a window over the one named as its parent.
bool PlacesByParent();
// For tests: whether windows are placed so from now on; nullopt goes back to the platform's way.
void ForcePlacingByParent(std::optional<bool> byParent);
// Names parent as the window the top-level widget opens over (its transient parent), or none.
// Both stay windows of their own: closing or hiding either leaves the other as it is.
void OpenOver(QWidget* topLevel, QWidget* parent);
