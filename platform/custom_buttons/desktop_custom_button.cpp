// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/custom_buttons/desktop_custom_button.h"

#include "platform/core/runtime_exception.h"
#include "platform/custom_buttons/custom_button_widget.h"
#include "platform/qt/controls/plugin_interface.h"

#include <QKeySequence>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace {

// The pack is a plug-in: its class is registered with the runtime's plug-in classes.
[[maybe_unused]] const bool kDeclared =
    DeclareControlClass(DesktopCustomButton::kClassName, ClassOrigin::Plugin);

// The pack's own settings. FontUnit is an 8-byte Integer here, unlike on the runtime's own
// controls, because the pack declares it that way.
constexpr std::pair<std::string_view, PropertyType> kOwnProperties[] = {
    {"ButtonColor", PropertyType::Color},
    {"ButtonDownColor", PropertyType::Color},
    {"ButtonHoverColor", PropertyType::Color},
    {"DisabledButtonColor", PropertyType::Color},
    {"TextColor", PropertyType::Color},
    {"DisabledTextColor", PropertyType::Color},
    {"SplitLineColor", PropertyType::Color},
    {"FocusColor", PropertyType::Color},
    {"BorderColor", PropertyType::Color},
    {"DisabledBorderColor", PropertyType::Color},
    {"DBBackColor", PropertyType::Color},
    {"DMButtonColor", PropertyType::Color},
    {"DMButtonDownColor", PropertyType::Color},
    {"DMButtonHoverColor", PropertyType::Color},
    {"DMDisabledButtonColor", PropertyType::Color},
    {"DMTextColor", PropertyType::Color},
    {"DMDisabledTextColor", PropertyType::Color},
    {"DMSplitLineColor", PropertyType::Color},
    {"DMFocusColor", PropertyType::Color},
    {"DMBorderColor", PropertyType::Color},
    {"DMDisabledBorderColor", PropertyType::Color},
    {"HasHoverColor", PropertyType::Boolean},
    {"UseSystemFocusColor", PropertyType::Boolean},
    {"HasBorder", PropertyType::Boolean},
    {"HasDBBackColor", PropertyType::Boolean},
    {"SeparateDarkModeStyle", PropertyType::Boolean},
    {"DMUseSystemFocusColor", PropertyType::Boolean},
    {"AcceptFocus", PropertyType::Boolean},
    {"ToolButton", PropertyType::Boolean},
    {"DoubleBuffer", PropertyType::Boolean},
    {"Value", PropertyType::Boolean},
    {"AutoWidth", PropertyType::Boolean},
    {"Bold", PropertyType::Boolean},
    {"Italic", PropertyType::Boolean},
    {"Underline", PropertyType::Boolean},
    {"ButtonShape", PropertyType::Integer},
    {"CaptionAlign", PropertyType::Integer},
    {"CaptionPlacement", PropertyType::Integer},
    {"CaptionDeltaX", PropertyType::Integer},
    {"CaptionDeltaY", PropertyType::Integer},
    {"IconAlign", PropertyType::Integer},
    {"IconDeltaX", PropertyType::Integer},
    {"IconDeltaY", PropertyType::Integer},
    {"FocusDrawingType", PropertyType::Integer},
    {"ButtonType", PropertyType::Integer},
    {"MinWidth", PropertyType::Integer},
    {"MaxWidth", PropertyType::Integer},
    {"FontUnit", PropertyType::Integer},
    {"ArcSize", PropertyType::Double},
    {"FontSize", PropertyType::Single},
    {"Caption", PropertyType::Text},
    {"AccessibilityLabel", PropertyType::Text},
    {"FontName", PropertyType::Text},
};

// Ties a colour property name to one field of CustomButtonColors; dark chooses whether the field
// is written in look.dark or look.light.
struct ColorSlot {
    std::string_view name;
    bool dark;
    QColor CustomButtonColors::*slot;
};

// Every Color entry of kOwnProperties except DBBackColor has a row here, ten light and ten with
// the DM prefix; DBBackColor is a single colour outside both sets and is handled by name in
// ApplyColor.
constexpr ColorSlot kColorSlots[] = {
    {"ButtonColor", false, &CustomButtonColors::button},
    {"ButtonDownColor", false, &CustomButtonColors::buttonDown},
    {"ButtonHoverColor", false, &CustomButtonColors::buttonHover},
    {"DisabledButtonColor", false, &CustomButtonColors::disabledButton},
    {"TextColor", false, &CustomButtonColors::text},
    {"DisabledTextColor", false, &CustomButtonColors::disabledText},
    {"SplitLineColor", false, &CustomButtonColors::splitLine},
    {"FocusColor", false, &CustomButtonColors::focus},
    {"BorderColor", false, &CustomButtonColors::border},
    {"DisabledBorderColor", false, &CustomButtonColors::disabledBorder},
    {"DMButtonColor", true, &CustomButtonColors::button},
    {"DMButtonDownColor", true, &CustomButtonColors::buttonDown},
    {"DMButtonHoverColor", true, &CustomButtonColors::buttonHover},
    {"DMDisabledButtonColor", true, &CustomButtonColors::disabledButton},
    {"DMTextColor", true, &CustomButtonColors::text},
    {"DMDisabledTextColor", true, &CustomButtonColors::disabledText},
    {"DMSplitLineColor", true, &CustomButtonColors::splitLine},
    {"DMFocusColor", true, &CustomButtonColors::focus},
    {"DMBorderColor", true, &CustomButtonColors::border},
    {"DMDisabledBorderColor", true, &CustomButtonColors::disabledBorder},
};

// Ties a Boolean property name to a bool field of CustomButtonLook. AcceptFocus is not listed
// because it lives on the native object, not on the look.
struct LookFlag {
    std::string_view name;
    bool CustomButtonLook::*slot;
};

constexpr LookFlag kLookFlags[] = {
    {"HasHoverColor", &CustomButtonLook::hasHover},
    {"UseSystemFocusColor", &CustomButtonLook::useSystemFocusColor},
    {"HasBorder", &CustomButtonLook::hasBorder},
    {"HasDBBackColor", &CustomButtonLook::hasBackColor},
    {"SeparateDarkModeStyle", &CustomButtonLook::separateDarkStyle},
    {"DMUseSystemFocusColor", &CustomButtonLook::darkUseSystemFocusColor},
};

struct LookNumber {
    const char* name;
    int CustomButtonLook::*slot;
};

// Names whose 64-bit Integer values are narrowed by ClampToInt before being stored in int fields
// of the look.
constexpr LookNumber kLookNumbers[] = {
    {"CaptionAlign", &CustomButtonLook::captionAlign},
    {"CaptionDeltaX", &CustomButtonLook::captionDeltaX},
    {"CaptionDeltaY", &CustomButtonLook::captionDeltaY},
};

// Offsets far past any window only push the caption out of sight; clamping keeps them int.
int ClampToInt(std::int64_t value) {
    // Example: 5'000'000'000 becomes 1'000'000 and -7 stays -7, so the static_cast can never
    // overflow an int.
    constexpr std::int64_t limit = 1'000'000;
    return static_cast<int>(std::clamp(value, -limit, limit));
}

bool IsOwnProperty(std::string_view name) {
    // Linear scan by name over the pack's own table; entries named only by the base class's
    // properties fail it and skip the Apply helpers.
    return std::any_of(std::begin(kOwnProperties), std::end(kOwnProperties),
                       [&](const auto& property) { return name == property.first; });
}

// Native side of the button: it reports focus acceptance and routes the runtime's text calls to
// the drawn caption instead of QAbstractButton::text.
struct CustomButtonNative : ControlNative {
    explicit CustomButtonNative(CustomButtonWidget* button) : ControlNative(button) {}
    // A button that does not accept the focus is passed over by clicks and by Tab alike.
    bool CanTakeFocus() const override { return acceptFocus; }
    void SetText(const QString& text) override {
        // Each access checks widget first; with no widget the set is dropped and Text reads back
        // as empty.
        if (widget) static_cast<CustomButtonWidget*>(widget.data())->SetCaption(text);
    }
    QString Text() const override {
        return widget ? static_cast<CustomButtonWidget*>(widget.data())->Caption() : QString();
    }

    // Written by ApplyProperty when AcceptFocus arrives; stays true until then.
    bool acceptFocus = true;
};

} // namespace

const PropertyTable& DesktopCustomButton::ClassProperties() {
    // Built once on the first call, thread-safely as a function-local static, and shared by every
    // instance afterwards.
    static const PropertyTable table = [] {
        PropertyTable own;
        for (const auto& [name, type] : kOwnProperties)
            own.emplace(name, type);
        // The own table is handed to MergeProperties, and the merged result is what the runtime
        // validates property names and types against.
        return MergeProperties(own);
    }();
    return table;
}

const EventTable& DesktopCustomButton::ClassEvents() {
    // One event, Pressed, whose handler receives the button itself.
    static const EventTable events{{"Pressed", "( DesktopCustomButton )"}};
    return events;
}

// The widget is created here and handed to the native object, so Button() can assume the widget is
// a CustomButtonWidget.
DesktopCustomButton::DesktopCustomButton()
    : DesktopControl(std::string(kClassName), ClassProperties(), ClassEvents(),
                     std::make_unique<CustomButtonNative>(new CustomButtonWidget)) {
    // clicked() follows Qt's click rules: released inside, enabled, once per click.
    QObject::connect(Button(), &QAbstractButton::clicked, Button(),
                     [this] { RaiseEvent("Pressed"); });
}

// The static_cast is correct only because the constructor always installs a CustomButtonWidget.
CustomButtonWidget* DesktopCustomButton::Button() const {
    return static_cast<CustomButtonWidget*>(Native().widget.data());
}

void DesktopCustomButton::AddKeyboardShortcut(std::string_view keys) {
    // PortableText parses the English key names, for example "Ctrl+S", the same on every platform.
    const QKeySequence sequence =
        QKeySequence::fromString(ToQString(keys), QKeySequence::PortableText);
    // Only the first key of the sequence is checked; an unparsable string gives either an empty
    // sequence or Key_unknown, and both throw before anything is stored.
    if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown)
        throw RuntimeException("DesktopCustomButton '" + Name() + "': '" + std::string(keys) +
                               "' names no key");
    Native().shortcuts.append(sequence);
}

void DesktopCustomButton::Press() {
    // QAbstractButton::click does nothing on a disabled button; otherwise it emits clicked, which
    // raises Pressed through the constructor's connection.
    if (Button()) Button()->click();
}

void DesktopCustomButton::UseFallbackName(const std::string& name) {
    // Used only when both the accessibility label and the caption are empty.
    if (Button()) Button()->SetFallbackName(ToQString(name));
}

void DesktopCustomButton::AccessibilityLabel(std::string_view text) {
    // Remembered before the widget check, so the value is kept even with no widget.
    Remember("AccessibilityLabel", std::string(text));
    if (Button()) Button()->SetAccessibilityLabel(ToQString(text));
}

std::string DesktopCustomButton::Caption() const {
    return Button() ? ToStdString(Button()->Caption()) : std::string();
}

void DesktopCustomButton::Caption(std::string_view value) {
    // Converted once; the remembered text is this QString converted back, so it matches what the
    // widget holds.
    const QString caption = ToQString(value);
    if (Button()) Button()->SetCaption(caption);
    Remember("Caption", ToStdString(caption));
}

void DesktopCustomButton::ApplyProperty(const BatchEntry& entry) {
    // The base class places the button, enables it and sets its font, and keeps every value,
    // so shapes, icons, split buttons, toggling and auto width, which are not drawn yet,
    // still read back as set.
    DesktopControl::ApplyProperty(entry);
    // Checked before the widget and own-property guard, so focus acceptance is stored even when no
    // widget exists. std::get throws if the value is not a bool.
    if (entry.name == "AcceptFocus")
        static_cast<CustomButtonNative&>(Native()).acceptFocus = std::get<bool>(entry.value);
    // Each helper returns at once unless the value has its type, so calling all four makes at most
    // one of them act.
    if (!Button() || !IsOwnProperty(entry.name)) return;
    ApplyColor(entry);
    ApplyFlag(entry);
    ApplyNumber(entry);
    ApplyText(entry);
}

void DesktopCustomButton::ApplyColor(const BatchEntry& entry) {
    // A colour always triggers a repaint, even when the name matches no slot.
    const auto* color = std::get_if<Color>(&entry.value);
    if (!color) return;
    CustomButtonLook& look = Button()->Look();
    if (entry.name == "DBBackColor") look.backColor = ToQColor(*color);
    const auto* found = std::find_if(std::begin(kColorSlots), std::end(kColorSlots),
                                     [&](const ColorSlot& s) { return entry.name == s.name; });
    // Names outside the table, DBBackColor among them, change no colour set.
    if (found != std::end(kColorSlots)) {
        // Bound to a reference first: GCC 12 assigns to a temporary copy when `.*` is applied
        // to a conditional expression directly.
        CustomButtonColors& colors = found->dark ? look.dark : look.light;
        // Pointer-to-member write: for DMTextColor this assigns look.dark.text.
        colors.*(found->slot) = ToQColor(*color);
    }
    Button()->LookChanged();
}

void DesktopCustomButton::ApplyFlag(const BatchEntry& entry) {
    const auto* flag = std::get_if<bool>(&entry.value);
    // Other Boolean entries such as Bold or ToolButton fall through; the base class has already
    // kept them.
    if (!flag) return;
    const auto* found = std::find_if(std::begin(kLookFlags), std::end(kLookFlags),
                                     [&](const LookFlag& f) { return entry.name == f.name; });
    if (found == std::end(kLookFlags)) return;
    // The flag takes effect on the next paint, for example HasBorder false drops the border stroke
    // and its half-pixel inset.
    Button()->Look().*(found->slot) = *flag;
    Button()->LookChanged();
}

void DesktopCustomButton::ApplyNumber(const BatchEntry& entry) {
    if (const auto* arc = std::get_if<double>(&entry.value)) {
        // A double value sets the arc size, with non-finite values and negatives becoming 0: -3
        // gives 0 and 12.5 stays 12.5, which CornerRadius halves to 6.25 before clamping to half
        // the shorter side.
        Button()->Look().arcSize = std::isfinite(*arc) ? std::max(*arc, 0.0) : 0.0;
        Button()->LookChanged();
    }
    const auto* number = std::get_if<std::int64_t>(&entry.value);
    // Integer entries that are not in kLookNumbers, such as ButtonShape or MinWidth, change
    // nothing here.
    if (!number) return;
    const auto* found = std::find_if(std::begin(kLookNumbers), std::end(kLookNumbers),
                                     [&](const LookNumber& n) { return entry.name == n.name; });
    if (found == std::end(kLookNumbers)) return;
    // CaptionAlign 0 aligns left, 1 aligns right, and any other value centres; deltas shift the
    // caption area in pixels.
    Button()->Look().*(found->slot) = ClampToInt(*number);
    Button()->LookChanged();
}

void DesktopCustomButton::ApplyText(const BatchEntry& entry) {
    const auto* text = std::get_if<std::string>(&entry.value);
    // Unlike the public setters, the batch path calls no Remember here, because the base class has
    // already kept the value.
    if (!text) return;
    if (entry.name == "Caption") Button()->SetCaption(ToQString(*text));
    if (entry.name == "AccessibilityLabel") Button()->SetAccessibilityLabel(ToQString(*text));
}
