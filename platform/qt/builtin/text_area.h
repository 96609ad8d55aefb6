// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// A multi-line text area.
#include "platform/qt/controls/desktop_control.h"

// A multi-line text area. Raises TextChanged.
class DesktopTextArea : public DesktopTextControl {
  public:
    // The constructor in controls.cpp passes the literal "DesktopTextArea" as the class name, so
    // this constant and that literal must stay the same.
    static constexpr std::string_view kClassName = "DesktopTextArea";
    DesktopTextArea();
    AccessibleKind Accessible() const override { return AccessibleKind::Text; }
    bool NamedByLabelAbove() const override { return true; }
    // The colour group lives in the base control; both overloads only forward to it.
    ColorGroup BackgroundColor() const { return BackgroundColorGroup(); }
    void BackgroundColor(const ColorGroup& group) { SetBackgroundColorGroup(group); }
    void FollowAppearance() override;

  protected:
    // Handles the text-area settings, from scroll bars and wrapping to tabs, and passes any other
    // to DesktopTextControl.
    void ApplyProperty(const BatchEntry& entry) override;
};
