// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The CustomButtons pack: a push button that is not based on the operating system theme. It
// draws itself from its colour, border, corner-arc, shape and caption settings and raises
// Pressed, passing the button, on a click released inside it.
#include "platform/qt/controls/desktop_control.h"

#include <string>
#include <string_view>

class CustomButtonWidget;

class DesktopCustomButton : public DesktopControl {
  public:
    static constexpr std::string_view kClassName = "DesktopCustomButton";
    DesktopCustomButton();
    // Without a caption or an accessibility label, the button is named by its control name.
    void UseFallbackName(const std::string& name) override;
    // The same as the AccessibilityLabel setting.
    void AccessibilityLabel(std::string_view text) override;
    AccessibleKind Accessible() const override { return AccessibleKind::Button; }
    std::string Caption() const;
    void Caption(std::string_view value);
    // Adds a key that presses the button wherever the focus is in its window, written as
    // Qt's portable key text ("Return", "Ctrl+Shift+C", "F1"). The first is the one that
    // assistive technologies are told. A text that names no key raises.
    void AddKeyboardShortcut(std::string_view keys);
    // Presses the button as a click would.
    void Press() override;

    // Every property the class accepts in a settings batch.
    static const PropertyTable& ClassProperties();
    static const EventTable& ClassEvents();

  protected:
    void ApplyProperty(const BatchEntry& entry) override;

  private:
    CustomButtonWidget* Button() const;
    void ApplyColor(const BatchEntry& entry);
    void ApplyFlag(const BatchEntry& entry);
    void ApplyNumber(const BatchEntry& entry);
    void ApplyText(const BatchEntry& entry);
};
