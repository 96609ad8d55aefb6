// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// KDE Plasma's colours before its user has chosen a colour scheme. Runtime-internal.
//
// In a Plasma session Qt reads the colours itself, from kdeglobals. A fresh profile has none
// written there yet: Plasma's own programs then show their built-in light colours, but Qt falls
// back to a palette of KDE's long past (window #d6d2d0, buttons #dfdcd9), and a window with the
// platform's background (About, the licence) stood out grey beside the main window's #F0F0F0.

// Whether the program runs in a Plasma session (KDE_SESSION_VERSION 5 or later) whose colours
// Qt's own KDE theme reads, and no kdeglobals in the configuration directories holds the colour
// scheme's button colour, the one Qt falls back from.
bool KdeSessionWithoutColourScheme();

// While KdeSessionWithoutColourScheme() holds, the application shows the style's own light
// palette, as on a desktop without a theme of its own; once a scheme has been written, Qt's
// palette from it again. Called at start and after each change of the desktop's theme. A
// program without dark-mode support keeps the style's palette all the time and is left alone.
void FollowKdeColourScheme();
