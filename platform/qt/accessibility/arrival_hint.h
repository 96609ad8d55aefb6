// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// A window's hint for screen-reader users (the keys that work it), read once each time the user
// arrives in the window: as it first opens and on every return to it, never on a move between
// its controls. Runtime-internal.
class QString;
class QWidget;

// The hint becomes the description of the control that takes the focus as the window becomes
// active, and leaves it as soon as the focus moves on within the window. Screen readers read a
// focused control's description, but not always a window's: Orca 48 reads the window's only on
// a return, and Orca 43 would read both.
void HintOnArrival(QWidget* window, const QString& hint);
