// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The light or dark appearance the application shows, and the light look a window keeps when it
// was made for it. Runtime-internal.
#include <QPalette>

class QStyle;

// Whether the application currently shows a dark appearance: the desktop's colour scheme says
// so (Qt 6.5 and later tell it), or the application's palette is dark (all that Qt 6.4 tells;
// the application's palette, not a widget's, since a window with a dark background colour is
// not a dark desktop).
bool IsDarkAppearance();

// The light twin of the application's style where that is a dark style made as the twin of a
// light one (Adwaita for Adwaita-Dark), which draws its buttons dark whatever the palette; else
// nullptr, for a style that draws with the palette it is given.
QStyle* LightAppearanceStyle();
// The light appearance's palette, whatever the desktop's: the light twin style's, else the
// application's last light palette of this run, else the style's own where it is light, or
// Qt's own light palette. Every colour of it is set, so that a widget given it inherits none of
// a dark application's.
QPalette LightAppearancePalette();
// Keeps the application's palette, when it is light, as the light appearance's.
void NoteApplicationPalette();
