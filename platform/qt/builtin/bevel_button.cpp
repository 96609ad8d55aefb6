// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/builtin/bevel_button.h"

#include "platform/core/property_value.h"
#include "platform/qt/base/appearance.h"
#include "platform/qt/base/class_registry.h"
#include "platform/qt/base/qt_types.h"
#include "platform/qt/builtin/font_settings.h"
#include "platform/qt/builtin/push_button_widget.h"
#include "platform/qt/controls/control_native.h"

#include <QStyle>

#include <optional>

namespace {

// The call runs once, when this source's statics are initialised; the flag only gives it a place
// to run, and nothing reads it.
[[maybe_unused]] const bool kDeclared =
    DeclareControlClass(DesktopBevelButton::kClassName, ClassOrigin::Builtin);

} // namespace

static const PropertyTable& BevelButtonProperties() {
    // Built on the first call and kept, so the merge with the font settings and the common
    // settings happens once and every bevel button shares the same table.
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

// Only Pressed is declared here; the text gives the handler's parameters as the program's code
// sees them.
static const EventTable kBevelButtonEvents = {{"Pressed", "( DesktopBevelButton )"}};

DesktopBevelButton::DesktopBevelButton()
    : DesktopPushButtonControl(std::string(kClassName), BevelButtonProperties(),
                               kBevelButtonEvents) {}

// The group is stored whether or not it shows: with HasBackgroundColor false it waits until the
// flag is turned on.
void DesktopBevelButton::BackgroundColor(const ColorGroup& group) {
    SetBackgroundColorGroup(group);
    ShowBackground();
}

// The background colour shows only while HasBackgroundColor is true.
void DesktopBevelButton::ShowBackground() {
    PushButtonWidget* button = PushButtonOf(*this);
    // Without a value for HasBackgroundColor the flag counts as false, so a new button shows the
    // style's own face.
    if (Flag("HasBackgroundColor", false)) {
        // The colour group holds a light and a dark variant; the one for the current appearance is
        // chosen here.
        const QColor face = ToQColor(BackgroundColorGroup().ForAppearance(IsDarkAppearance()));
        Native().SetBackgroundColor(face);
        button->SetFace(face);
    } else {
        button->SetFace(std::nullopt);
        // Only the Button role of the palette goes back to the style's standard button colour; the
        // other roles stay as they are.
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button,
                         button->style()->standardPalette().color(QPalette::Button));
        button->setPalette(palette);
    }
}

void DesktopBevelButton::FollowAppearance() {
    // The base answers the appearance change first; the background is then chosen again, so a dark
    // or light variant follows the new appearance.
    DesktopPushButtonControl::FollowAppearance();
    ShowBackground();
}

void DesktopBevelButton::ApplyProperty(const BatchEntry& entry) {
    // ShowBackground reads the flag through Flag rather than from the entry; Value sets the
    // checked state directly, and every other setting goes to the push button.
    if (entry.name == "HasBackgroundColor")
        ShowBackground();
    else if (entry.name == "Value")
        PushButtonOf(*this)->setChecked(BooleanValue(entry.value));
    else
        DesktopPushButtonControl::ApplyProperty(entry);
}
