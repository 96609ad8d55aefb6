// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Where the title bar's controls sit: at which end of the bar, in which order, as the desktop
// sets them out. Runtime-internal.
#include <QString>

#include <vector>

enum class TitleBarControl { Minimize, Maximize, Close };

struct TitleBarLayout {
    // From left to right at each end of the bar.
    std::vector<TitleBarControl> left;
    std::vector<TitleBarControl> right{TitleBarControl::Minimize, TitleBarControl::Maximize,
                                       TitleBarControl::Close};
    bool operator==(const TitleBarLayout&) const = default;
};

// GNOME's button layout ("appmenu:minimize,maximize,close", "close,minimize:"): the names
// before the colon sit at the left, those after it at the right; without a colon all sit at
// the left. Names of things this bar does not have (appmenu, icon, menu, spacer) and repeats
// are passed over.
TitleBarLayout ParseButtonLayout(const QString& layout);
