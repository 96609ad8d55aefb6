// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The runtime's own controls.
#include "platform/qt/desktop_control.h"

#include <memory>
#include <string_view>

class Picture;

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

// A multi-line text area. Raises TextChanged.
class DesktopTextArea : public DesktopTextControl {
  public:
    static constexpr std::string_view kClassName = "DesktopTextArea";
    DesktopTextArea();
    AccessibleKind Accessible() const override { return AccessibleKind::Text; }
    bool NamedByLabelAbove() const override { return true; }
    ColorGroup BackgroundColor() const { return BackgroundColorGroup(); }
    void BackgroundColor(const ColorGroup& group) { SetBackgroundColorGroup(group); }
    void FollowAppearance() override;

  protected:
    void ApplyProperty(const BatchEntry& entry) override;
};

// What push buttons and bevel buttons share: a caption, and Pressed raised on a click.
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

// Shows a picture at its own size, centred. Raises MouseDown like a label.
class DesktopImageViewer : public DesktopControl {
  public:
    static constexpr std::string_view kClassName = "DesktopImageViewer";
    DesktopImageViewer();
    AccessibleKind Accessible() const override { return AccessibleKind::Picture; }
    ~DesktopImageViewer() override;
    // The picture shown, or nullptr for none.
    std::shared_ptr<Picture> Image() const;
    void Image(std::shared_ptr<Picture> picture);

  private:
    std::shared_ptr<Picture> image_;
};
