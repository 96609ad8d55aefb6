// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// What the desktop says of its title bars, for the bars the runtime draws itself: where their
// controls sit, and whether they are dark. Runtime-internal.
#include "platform/qt/windows/title_bar_layout.h"

#include <QString>

#include <optional>

struct DesktopTitleBars {
    TitleBarLayout layout;
    bool dark = false;
    bool operator==(const DesktopTitleBars&) const = default;
};

// What the desktop's settings hold, each where it could be read.
struct DesktopSettingsRead {
    // The desktop portal's org.freedesktop.appearance color-scheme: 0 no preference, 1 dark,
    // 2 light.
    std::optional<unsigned> colorScheme{};
    // GNOME's org.gnome.desktop.interface color-scheme ("default", "prefer-dark", ...).
    std::optional<QString> gnomeColorScheme{};
    // The GTK_THEME variable ("Adwaita:dark").
    QString gtkTheme{};
    // GNOME's org.gnome.desktop.wm.preferences button-layout.
    std::optional<QString> buttonLayout{};
};

// The title bars those settings ask for. A preference the portal states holds over GNOME's,
// and GNOME's over the GTK theme's; where the layout is unknown, the controls sit at the right.
DesktopTitleBars TitleBarsFrom(const DesktopSettingsRead& read);

// The desktop's title bars, read from its settings the first time they are asked for, which is
// when the first window gets a frame drawn by the runtime: a desktop that draws the bars itself
// costs no reading at all.
const DesktopTitleBars& DesktopTitleBarsNow();

// For tests: the bars built from now on look like this instead of the desktop's; nullopt goes
// back to the desktop's.
void ForceDesktopTitleBars(std::optional<DesktopTitleBars> bars);
