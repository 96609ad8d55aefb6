// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// A label: plain text that may act on a click.
#include "platform/qt/controls/desktop_control.h"

// A label. Raises MouseDown with the point pressed, in the label's coordinates; a handler
// returns whether it claimed the press.
class DesktopLabel : public DesktopTextControl {
  public:
    static constexpr std::string_view kClassName = "DesktopLabel";
    DesktopLabel();
    AccessibleKind Accessible() const override { return AccessibleKind::Label; }
    bool NamesFieldBelow() const override { return true; }

  protected:
    void ApplyProperty(const BatchEntry& entry) override;
};
