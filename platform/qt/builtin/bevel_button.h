// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// A bevel button: a push button with a background colour of its own.
#include "platform/qt/builtin/push_button_control.h"

// A bevel button: a push button with its own background colour. Raises Pressed.
class DesktopBevelButton : public DesktopPushButtonControl {
  public:
    static constexpr std::string_view kClassName = "DesktopBevelButton";
    DesktopBevelButton();
    ColorGroup TextColor() const { return TextColorGroup(); }
    void TextColor(const ColorGroup& group) { SetTextColorGroup(group); }
    ColorGroup BackgroundColor() const { return BackgroundColorGroup(); }
    void BackgroundColor(const ColorGroup& group);
    void FollowAppearance() override;

  protected:
    void ApplyProperty(const BatchEntry& entry) override;

  private:
    void ShowBackground();
};
