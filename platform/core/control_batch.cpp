// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/core/control_batch.h"

// Builds the entries every control batch starts with, in a fixed order. The tab-stop entry takes
// its name from the caller, so one builder serves classes whose property table uses another name.
// Decoding against a table that lacks that name fails with "unknown property".
SettingsBatch ControlBatch(std::string_view name, const Placement& at,
                           std::string_view tabStopSetting) {
    // Index is written as an 8-byte Integer, like every Integer entry. An empty Tooltip encodes as
    // a 4-byte zero count with no text bytes after it.
    return SettingsBatch()
        .Text("Name", name)
        .Integer("Index", -2147483648LL)
        .Integer("Left", at.left)
        .Integer("Top", at.top)
        .Integer("Width", at.width)
        .Integer("Height", at.height)
        .Boolean("LockLeft", at.locks.left)
        .Boolean("LockTop", at.locks.top)
        .Boolean("LockRight", at.locks.right)
        .Boolean("LockBottom", at.locks.bottom)
        .Integer("TabIndex", at.tabIndex)
        .Boolean(tabStopSetting, at.tabStop)
        .Integer("TabPanelIndex", 0)
        .Boolean("Visible", true)
        .Boolean("Enabled", true)
        .Text("Tooltip", "");
}
