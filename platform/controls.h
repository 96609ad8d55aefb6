#pragma once
// The runtime's own controls.
#include "platform/desktop_control.h"

#include <memory>

class Picture;

// A label. Raises MouseDown with the point pressed, in the label's coordinates; a handler
// returns whether it claimed the press.
class DesktopLabel : public DesktopTextControl {
public:
    DesktopLabel();

protected:
    void ApplyProperty(const BatchEntry& entry) override;
};

// A single-line text field. Raises TextChanged.
class DesktopTextField : public DesktopTextControl {
public:
    DesktopTextField();
    ColorGroup BackgroundColor() const { return BackgroundColorGroup(); }
    void BackgroundColor(const ColorGroup& group) { SetBackgroundColorGroup(group); }

protected:
    void ApplyProperty(const BatchEntry& entry) override;
};

// A multi-line text area. Raises TextChanged.
class DesktopTextArea : public DesktopTextControl {
public:
    DesktopTextArea();
    ColorGroup BackgroundColor() const { return BackgroundColorGroup(); }
    void BackgroundColor(const ColorGroup& group) { SetBackgroundColorGroup(group); }

protected:
    void ApplyProperty(const BatchEntry& entry) override;
};

// A push button in the platform's look. Raises Pressed.
class DesktopButton : public DesktopControl {
public:
    DesktopButton();
    std::string Caption() const;
    void Caption(std::string_view value);
    bool IsDefault() const;
    // Presses the button as a click would.
    void Press();
    // Runtime-internal: marks the button as the one that answers Return.
    void _ShowAsDefault(bool value);

protected:
    void ApplyProperty(const BatchEntry& entry) override;
};

// A bevel button: a push button with its own background colour. Raises Pressed.
class DesktopBevelButton : public DesktopControl {
public:
    DesktopBevelButton();
    std::string Caption() const;
    void Caption(std::string_view value);
    ColorGroup TextColor() const { return TextColorGroup(); }
    void TextColor(const ColorGroup& group) { SetTextColorGroup(group); }
    ColorGroup BackgroundColor() const { return BackgroundColorGroup(); }
    void BackgroundColor(const ColorGroup& group);

protected:
    void ApplyProperty(const BatchEntry& entry) override;

private:
    void ShowBackground();
};

// Shows a picture at its own size, centred. Raises MouseDown like a label.
class DesktopImageViewer : public DesktopControl {
public:
    DesktopImageViewer();
    ~DesktopImageViewer() override;
    // The picture shown, or nullptr for none.
    std::shared_ptr<Picture> Image() const;
    void Image(std::shared_ptr<Picture> picture);

private:
    std::shared_ptr<Picture> image_;
};
