// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// A single-line text field.
#include "platform/qt/controls/desktop_control.h"

// A single-line text field. Raises TextChanged.
class DesktopTextField : public DesktopTextControl {
  public:
    static constexpr std::string_view kClassName = "DesktopTextField";
    DesktopTextField();
    AccessibleKind Accessible() const override { return AccessibleKind::Text; }
    bool NamedByLabelAbove() const override { return true; }
    ColorGroup BackgroundColor() const { return BackgroundColorGroup(); }
    void BackgroundColor(const ColorGroup& group) { SetBackgroundColorGroup(group); }

  protected:
    void ApplyProperty(const BatchEntry& entry) override;
};
