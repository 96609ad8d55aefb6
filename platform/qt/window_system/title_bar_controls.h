// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// What a window's title bar offers, as its settings say, whoever draws the bar: the window
// manager (told through the X11 hints) or the runtime's own frame.

struct TitleBarControls {
    bool titleBar = true;
    bool resizeable = true;
    bool close = true;
    bool minimize = true;
    bool maximize = true;

    // A window that cannot change its size offers no maximise control, whatever its settings.
    bool OffersMaximize() const { return maximize && resizeable; }
};
