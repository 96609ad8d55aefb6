// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Whether a Wayland compositor draws the windows' title bars itself.

// True when the compositor that WAYLAND_DISPLAY names offers server-side decorations
// (xdg-decoration, as KDE and the wlroots compositors do). False when it offers none (GNOME,
// weston), or cannot be asked.
bool CompositorDrawsTitleBars();
