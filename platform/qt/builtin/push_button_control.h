// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// What push buttons and bevel buttons share: a caption, and Pressed raised on a click.
#include "platform/qt/controls/desktop_control.h"

#include <string>
#include <string_view>

class DesktopPushButtonControl : public DesktopControl {
  public:
    std::string Caption() const;
    void Caption(std::string_view value);
    // Presses the button as a click would.
    void Press() override;
    AccessibleKind Accessible() const override { return AccessibleKind::Button; }

  protected:
    DesktopPushButtonControl(std::string className, const PropertyTable& table,
                             const EventTable& events);
    void ApplyProperty(const BatchEntry& entry) override;
};
