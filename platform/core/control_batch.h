// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The entries that every control's settings batch begins with, so that each window's own
// tables list only what is particular to its controls.
#include "platform/core/settings_batch.h"

#include <cstdint>
#include <string_view>

// The window edges a control keeps its distance to when the window is resized.
struct Locks {
    bool left = true, top = true, right = false, bottom = false;
};

// Where a control sits, how it follows the window, and where the Tab key finds it.
struct Placement {
    std::int64_t left, top, width, height;
    std::int64_t tabIndex;
    bool tabStop;
    Locks locks = {};
};

// Name; Index -2147483648 (not part of a control set); Left, Top, Width, Height; LockLeft,
// LockTop, LockRight, LockBottom; TabIndex and the Tab-stop setting, which image viewers and
// bevel buttons call "AllowTabStop"; TabPanelIndex 0; Visible and Enabled true; no Tooltip.
SettingsBatch ControlBatch(std::string_view name, const Placement& at,
                           std::string_view tabStopSetting = "TabStop");
