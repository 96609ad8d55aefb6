// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/builtin/push_button.h"

#include "platform/qt/base/class_registry.h"
#include "platform/qt/builtin/font_settings.h"
#include "platform/qt/builtin/push_button_widget.h"

namespace {

[[maybe_unused]] const bool kDeclared =
    DeclareControlClass(DesktopButton::kClassName, ClassOrigin::Builtin);

} // namespace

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
