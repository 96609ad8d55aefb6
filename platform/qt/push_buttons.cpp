// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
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
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <optional>

namespace {

// Both button classes are registered as built-ins while the file's statics are set up.
[[maybe_unused]] const bool kButtonAnnounced =
    AnnounceControlClass(DesktopButton::kClassName, ClassOrigin::Builtin);
[[maybe_unused]] const bool kBevelAnnounced =
    AnnounceControlClass(DesktopBevelButton::kClassName, ClassOrigin::Builtin);

// A push button that keeps what the style would lose: a face of its own colour (a style may
// paint a gradient over it, or ignore it), and a caption that is always whole, in a smaller
// font where the style's padding leaves it too little room.
class PushButtonWidget : public QPushButton {
  public:
    // An empty face hands the face back to the style; update() repaints with the new choice.
    void SetFace(std::optional<QColor> face) {
        face_ = face;
        update();
    }

  protected:
    // The style paints the button alone only when there is no face of its own and the caption fits
    // the contents rectangle; every other case is painted step by step below.
    void paintEvent(QPaintEvent* event) override {
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRect contents =
            style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        // The width is that of the whole caption on one line, in the widget's font.
        const int width = fontMetrics().horizontalAdvance(text());
        if (!face_ && width <= contents.width()) {
            QPushButton::paintEvent(event);
            return;
        }
        // The style still draws the bevel, so the frame and the pressed look stay the platform's.
        QStylePainter painter(this);
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
        if (face_) {
            // A checked button counts as down, so a bevel button whose Value is true shows the
            // darker face.
            const bool down = isDown() || isChecked();
            painter.setPen(Qt::NoPen);
            // darker(115) divides the brightness by 1.15: a face of value 230 is drawn at about
            // 200 while pressed.
            painter.setBrush(down ? face_->darker(115) : *face_);
            // Insetting by 2 pixels on each side leaves the bevel's edge showing: an 80 by 24
            // button gets a 76 by 20 face.
            painter.drawRect(rect().adjusted(2, 2, -2, -2));
        }
        // A caption that fits is drawn by the style's label step, over the face.
        if (width <= contents.width()) {
            painter.drawControl(QStyle::CE_PushButtonLabel, option);
            return;
        }
        // The caption is drawn over the whole face, in a font just small enough to fit.
        const QRect room = rect().adjusted(3, 1, -3, -1);
        // The scale is the room over the caption's width: an 80-pixel button leaves 74 pixels, so
        // a 100-pixel caption is drawn at 0.74 of the font; std::max keeps the divisor at least 1.
        painter.setFont(ShrunkFont(font(), static_cast<double>(room.width()) / std::max(1, width)));
        // With the style no longer drawing the label, the text colour is taken from the palette's
        // ButtonText, in its disabled group when the button is disabled.
        painter.setPen(option.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                            QPalette::ButtonText));
        painter.drawText(room, Qt::AlignCenter | Qt::TextSingleLine, text());
    }

  private:
    // Empty while the style's own face is used.
    std::optional<QColor> face_;
};

struct PushButtonNative : ControlNative {
    PushButtonNative() : ControlNative(new PushButtonWidget) {}
};

// The cast holds only for controls whose native widget is a PushButtonWidget, as the constructor
// below makes for both button classes.
PushButtonWidget* PushButtonOf(const DesktopControl& control) {
    return static_cast<PushButtonWidget*>(control.Native().widget.data());
}

} // namespace

DesktopPushButtonControl::DesktopPushButtonControl(std::string className,
                                                   const PropertyTable& table,
                                                   const EventTable& events)
    : DesktopControl(std::move(className), table, events, std::make_unique<PushButtonNative>()) {
    QPushButton* button = PushButtonOf(*this);
    // Without autoDefault a button that has the focus does not make itself the default;
    // ShowAsDefault alone decides that.
    button->setAutoDefault(false);
    // The button is the connection's context, so the connection ends when the widget is destroyed.
    QObject::connect(button, &QPushButton::clicked, button, [this] { RaiseEvent("Pressed"); });
}

std::string DesktopPushButtonControl::Caption() const {
    return ToStdString(PushButtonOf(*this)->text());
}

// The caption is remembered as the Caption property as well as shown; a Caption from a property
// batch only sets the widget's text.
void DesktopPushButtonControl::Caption(std::string_view value) {
    Remember("Caption", std::string(value));
    PushButtonOf(*this)->setText(ToQString(value));
}

// QAbstractButton::click emits clicked, and so raises Pressed as a user's click would; it does
// nothing while the button is disabled.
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

// The remembered Default flag, false when it was never set.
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

// The group is stored first, so that ShowBackground finds the new colours and shows them at once
// when HasBackgroundColor is true.
void DesktopBevelButton::BackgroundColor(const ColorGroup& group) {
    SetBackgroundColorGroup(group);
    ShowBackground();
}

// The background colour shows only while HasBackgroundColor is true.
void DesktopBevelButton::ShowBackground() {
    PushButtonWidget* button = PushButtonOf(*this);
    if (Flag("HasBackgroundColor", false)) {
        // ForAppearance picks the light or dark colour of the group for the current appearance,
        // which is why FollowAppearance runs this again.
        const QColor face = ToQColor(BackgroundColorGroup().ForAppearance(IsDarkAppearance()));
        // The colour is given both to the native side's background and to the face painted over
        // the style's bevel.
        Native().SetBackgroundColor(face);
        button->SetFace(face);
    } else {
        button->SetFace(std::nullopt);
        // The palette's Button colour goes back to the style's standard one, so no earlier colour
        // is left behind.
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button,
                         button->style()->standardPalette().color(QPalette::Button));
        button->setPalette(palette);
    }
}

void DesktopBevelButton::FollowAppearance() {
    // The base class follows the appearance first; the face is then picked again for the new light
    // or dark look.
    DesktopPushButtonControl::FollowAppearance();
    ShowBackground();
}

void DesktopBevelButton::ApplyProperty(const BatchEntry& entry) {
    // ShowBackground reads the flag through Flag rather than from entry.value.
    if (entry.name == "HasBackgroundColor")
        ShowBackground();
    else if (entry.name == "Value")
        PushButtonOf(*this)->setChecked(BooleanValue(entry.value));
    else
        DesktopPushButtonControl::ApplyProperty(entry);
}
