// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/builtin/push_button_control.h"

#include "platform/qt/builtin/push_button_widget.h"

#include "platform/core/property_value.h"
#include "platform/qt/base/qt_types.h"
#include "platform/qt/controls/control_native.h"

namespace {

// Each push-button control gets a PushButtonWidget as its native widget; PushButtonOf relies on
// this when it casts Native().widget back.
struct PushButtonNative : ControlNative {
    PushButtonNative() : ControlNative(new PushButtonWidget) {}
};

} // namespace

DesktopPushButtonControl::DesktopPushButtonControl(std::string className,
                                                   const PropertyTable& table,
                                                   const EventTable& events)
    : DesktopControl(std::move(className), table, events, std::make_unique<PushButtonNative>()) {
    QPushButton* button = PushButtonOf(*this);
    // With auto-default off, taking the focus does not make the button the window's default; only
    // setDefault does, which DesktopButton::ShowAsDefault calls.
    button->setAutoDefault(false);
    // clicked is emitted for a mouse click, for keyboard activation and for click(), so each of
    // these raises Pressed.
    QObject::connect(button, &QPushButton::clicked, button, [this] { RaiseEvent("Pressed"); });
}

std::string DesktopPushButtonControl::Caption() const {
    return ToStdString(PushButtonOf(*this)->text());
}

void DesktopPushButtonControl::Caption(std::string_view value) {
    Remember("Caption", std::string(value));
    PushButtonOf(*this)->setText(ToQString(value));
}

// Goes through click(), so Pressed is raised by the same clicked connection as a real click.
void DesktopPushButtonControl::Press() { PushButtonOf(*this)->click(); }

void DesktopPushButtonControl::ApplyProperty(const BatchEntry& entry) {
    if (entry.name == "Caption")
        PushButtonOf(*this)->setText(ToQString(TextValue(entry.value)));
    else
        DesktopControl::ApplyProperty(entry);
}
