// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// A push button in the platform's look.
#include "platform/qt/builtin/push_button_control.h"

// A push button in the platform's look. Raises Pressed.
class DesktopButton : public DesktopPushButtonControl {
  public:
    static constexpr std::string_view kClassName = "DesktopButton";
    DesktopButton();
    // The Default setting; the window decides which of its default buttons answers Return.
    bool IsDefault() const;
    bool IsDefaultButton() const override;
    // Runtime-internal: marks the button as the one that answers Return.
    void ShowAsDefault(bool value) override;
};
