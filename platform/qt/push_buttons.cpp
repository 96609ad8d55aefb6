// Push buttons in the platform's look, and bevel buttons with a background colour of their own.
#include "platform/qt/controls.h"

#include "platform/core/property_value.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/class_registry.h"
#include "platform/qt/control_native.h"
#include "platform/qt/control_support.h"
#include "platform/qt/qt_support.h"

#include <QPushButton>
#include <QStyle>

namespace {

[[maybe_unused]] const bool kButtonAnnounced =
    AnnounceControlClass(DesktopButton::kClassName, ClassOrigin::Builtin);
[[maybe_unused]] const bool kBevelAnnounced =
    AnnounceControlClass(DesktopBevelButton::kClassName, ClassOrigin::Builtin);

struct PushButtonNative : ControlNative {
    PushButtonNative() : ControlNative(new QPushButton) {}
    QPushButton* button() const { return static_cast<QPushButton*>(widget.data()); }
};

} // namespace

namespace {

QPushButton* PushButtonOf(const DesktopControl& control) {
    return static_cast<QPushButton*>(control.Native().widget.data());
}

} // namespace

DesktopPushButtonControl::DesktopPushButtonControl(std::string className,
                                                   const PropertyTable& table,
                                                   const EventTable& events)
    : DesktopControl(std::move(className), table, events, std::make_unique<PushButtonNative>()) {
    QPushButton* button = PushButtonOf(*this);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [this] { RaiseEvent("Pressed"); });
}

std::string DesktopPushButtonControl::Caption() const {
    return ToStdString(PushButtonOf(*this)->text());
}

void DesktopPushButtonControl::Caption(std::string_view value) {
    Remember("Caption", std::string(value));
    PushButtonOf(*this)->setText(ToQString(value));
}

void DesktopPushButtonControl::Press() { PushButtonOf(*this)->click(); }

void DesktopPushButtonControl::ApplyProperty(const BatchEntry& entry) {
    if (entry.name == "Caption")
        PushButtonOf(*this)->setText(ToQString(TextValue(entry.value)));
    else
        DesktopControl::ApplyProperty(entry);
}

// ---- push buttons

static const PropertyTable& ButtonProperties() {
    static const PropertyTable table = WithFont({{"Caption", PropertyType::Text},
                                                 {"Default", PropertyType::Boolean},
                                                 {"Cancel", PropertyType::Boolean},
                                                 {"MacButtonStyle", PropertyType::Integer}});
    return table;
}

static const EventTable kButtonEvents = {{"Pressed", "( DesktopButton )"}};

DesktopButton::DesktopButton()
    : DesktopPushButtonControl(std::string(kClassName), ButtonProperties(), kButtonEvents) {}

bool DesktopButton::IsDefault() const { return Flag("Default", false); }

bool DesktopButton::IsDefaultButton() const { return IsDefault(); }

// Only the window's first default button looks like one and takes Return while it has the
// focus; Return elsewhere goes to that button through the window.
void DesktopButton::ShowAsDefault(bool value) { PushButtonOf(*this)->setDefault(value); }

// ---- bevel buttons

static const PropertyTable& BevelButtonProperties() {
    static const PropertyTable table = WithFont({{"Caption", PropertyType::Text},
                                                 {"HasBackgroundColor", PropertyType::Boolean},
                                                 {"BevelStyle", PropertyType::Integer},
                                                 {"ButtonStyle", PropertyType::Integer},
                                                 {"MenuStyle", PropertyType::Integer},
                                                 {"CaptionAlignment", PropertyType::Integer},
                                                 {"CaptionPosition", PropertyType::Integer},
                                                 {"CaptionDelta", PropertyType::Integer},
                                                 {"IconAlignment", PropertyType::Integer},
                                                 {"IconDeltaX", PropertyType::Integer},
                                                 {"IconDeltaY", PropertyType::Integer},
                                                 {"Value", PropertyType::Boolean},
                                                 {"AllowFocus", PropertyType::Boolean}});
    return table;
}

static const EventTable kBevelButtonEvents = {{"Pressed", "( DesktopBevelButton )"}};

DesktopBevelButton::DesktopBevelButton()
    : DesktopPushButtonControl(std::string(kClassName), BevelButtonProperties(),
                               kBevelButtonEvents) {}

void DesktopBevelButton::BackgroundColor(const ColorGroup& group) {
    SetBackgroundColorGroup(group);
    ShowBackground();
}

// The background colour shows only while HasBackgroundColor is true.
void DesktopBevelButton::ShowBackground() {
    QWidget* button = Native().widget;
    if (Flag("HasBackgroundColor", false)) {
        Native().SetBackgroundColor(
            ToQColor(BackgroundColorGroup().ForAppearance(IsDarkAppearance())));
    } else {
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button,
                         button->style()->standardPalette().color(QPalette::Button));
        button->setPalette(palette);
    }
}

void DesktopBevelButton::ApplyProperty(const BatchEntry& entry) {
    if (entry.name == "HasBackgroundColor")
        ShowBackground();
    else if (entry.name == "Value")
        PushButtonOf(*this)->setChecked(BooleanValue(entry.value));
    else
        DesktopPushButtonControl::ApplyProperty(entry);
}
