// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The desktop's launch token. A launcher (GNOME Shell, KDE, sway) hands the program it starts a
// token and shows a busy spinner and pointer until a window of the program gives it back. On
// Wayland the token comes as XDG_ACTIVATION_TOKEN, but GNOME 43 hands it over as
// DESKTOP_STARTUP_ID only, X11's name for it, which Qt 6.4's Wayland platform does not read: the
// shell then waited out its timeout, 16 to 20 seconds after every launch. Runtime-internal.

// Before the application object is made: where only DESKTOP_STARTUP_ID came, the Wayland
// platform is given it as XDG_ACTIVATION_TOKEN too. On X11 Qt reads DESKTOP_STARTUP_ID itself.
void TakeLaunchToken();
