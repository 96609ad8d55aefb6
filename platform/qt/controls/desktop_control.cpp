// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/controls/desktop_control.h"

#include "platform/core/property_value.h"
#include "platform/core/runtime_exception.h"
#include "platform/qt/base/appearance.h"
#include "platform/qt/base/class_registry.h"
#include "platform/qt/base/fonts.h"
#include "platform/qt/base/qt_types.h"
#include "platform/qt/base/runtime.h"
#include "platform/qt/controls/control_native.h"

#include <QKeyEvent>
#include <QPalette>
#include <QVariant>

#include <algorithm>

namespace {

// The widget's link back to its control, for code that starts from a widget.
constexpr const char* kControlProperty = "pelmoraControl";

} // namespace

// The QPointer turns null once Qt has destroyed the widget, for example together with its parent
// window, and deleting nullptr does nothing, so the widget is deleted at most once.
ControlNative::~ControlNative() { delete widget.data(); }

// The keypad's Enter answers a shortcut written "Enter", as the shortcut map would match it.
bool ControlNative::AnswersKey(const QKeyEvent& event) const {
    // Only the keypad flag is masked off, so keypad Enter pressed alone becomes a plain Key_Enter
    // and equals a shortcut written "Enter"; Shift and the other modifiers still count. The
    // pressed sequence holds one key, so it never equals a multi-key shortcut.
    const QKeySequence pressed(
        QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key())));
    return shortcuts.contains(pressed);
}

// One colour goes into three roles so the same call serves static text (WindowText), editable text
// (Text) and buttons (ButtonText). The palette is a copy, so it must be set back on the widget to
// take effect.
void ControlNative::SetTextColor(const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

// Base colours text-entry backgrounds, Button colours buttons and Window colours everything else,
// so any widget kind picks up the colour.
void ControlNative::SetBackgroundColor(const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color);
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

// Reads back the pointer the constructor stored; an absent or cleared property yields a null
// void*, so widgets of no control, and controls in their destructor, give nullptr.
DesktopControl* ControlOf(const QWidget* widget) {
    if (!widget) return nullptr;
    return static_cast<DesktopControl*>(widget->property(kControlProperty).value<void*>());
}

// A function-local static is built once, on first use, and lives to the end of the program, which
// the reference that DesktopControl keeps in table_ requires.
const PropertyTable& CommonControlProperties() {
    static const PropertyTable table = {
        {"Name", PropertyType::Text},
        {"Left", PropertyType::Integer},
        {"Top", PropertyType::Integer},
        {"Width", PropertyType::Integer},
        {"Height", PropertyType::Integer},
        {"LockLeft", PropertyType::Boolean},
        {"LockTop", PropertyType::Boolean},
        {"LockRight", PropertyType::Boolean},
        {"LockBottom", PropertyType::Boolean},
        {"Index", PropertyType::Integer},
        {"TabIndex", PropertyType::Integer},
        {"TabStop", PropertyType::Boolean},
        {"AllowTabStop", PropertyType::Boolean},
        {"TabPanelIndex", PropertyType::Integer},
        {"PanelIndex", PropertyType::Integer},
        {"InitialParent", PropertyType::Text},
        {"Visible", PropertyType::Boolean},
        {"Enabled", PropertyType::Boolean},
        {"Tooltip", PropertyType::Text},
        {"AllowAutoDeactivate", PropertyType::Boolean},
        {"Transparent", PropertyType::Boolean},
        {"_mIndex", PropertyType::Integer},
        {"_mInitialParent", PropertyType::Text},
        {"_mName", PropertyType::Text},
        {"_mPanelIndex", PropertyType::Integer},
    };
    return table;
}

// An entry of the class's own overwrites a common one of the same name, so a class can retype a
// common property. The result is returned by value, so the caller must keep it in a long-lived
// static before handing it to a control.
PropertyTable MergeProperties(const PropertyTable& own) {
    PropertyTable merged = CommonControlProperties();
    for (const auto& [name, type] : own)
        merged[name] = type;
    return merged;
}

DesktopControl::DesktopControl(std::string className, const PropertyTable& table,
                               const EventTable& events, std::unique_ptr<ControlNative> native)
    : native_(std::move(native)), table_(table), events_(events), className_(std::move(className)) {
    // The class name is checked before the widget is touched.
    RequireRegisteredClass(className_);
    // Until the control is placed on a window its widget must not become a window itself.
    native_->widget->hide();
    // Stored untyped so that ControlOf can go from any widget back to its control; the destructor
    // clears it.
    native_->widget->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    // No settings or handlers exist yet, so the policy comes from the defaults and the native
    // side's CanTakeFocus and TakesClickFocus.
    UpdateFocusPolicy();
}

// native_ is the first member, so it is destroyed last, after the handlers and values, and the
// widget is deleted only then.
DesktopControl::~DesktopControl() {
    // The widget goes with the control's native side, after this; nothing may reach the
    // control through the widget meanwhile.
    if (native_->widget) native_->widget->setProperty(kControlProperty, QVariant());
}

const std::string& DesktopControl::ClassName() const { return className_; }
const std::string& DesktopControl::Name() const { return name_; }
DesktopWindow* DesktopControl::Window() const { return window_; }
const PropertyTable& DesktopControl::Properties() const { return table_; }
const EventTable& DesktopControl::Events() const { return events_; }

// The order matters: window_ must be set and the widget reparented before CurrentWindowSize, which
// reads the parent widget and returns {0, 0} without a window.
void DesktopControl::AttachTo(DesktopWindow* window, QWidget* windowWidget,
                              std::string_view windowName, std::string_view name) {
    window_ = window;
    windowName_ = std::string(windowName);
    name_ = std::string(name);
    native_->widget->setParent(windowWidget);
    native_->widget->setObjectName(ToQString(name));
    // Taking the present window size as the reference makes the offsets zero, so the control lands
    // exactly at its design Left, Top, Width and Height.
    reference_ = CurrentWindowSize();
    ApplyGeometry();
    // Visibility was only stored while the control had no window, because showing a parentless
    // widget would make it a window; it is applied now.
    native_->widget->setVisible(Flag("Visible", true));
}

void DesktopControl::_SetProperties(const SettingsBatch& batch) {
    // Describe is passed so that decoding errors name the control.
    const auto entries = DecodeSettingsBatch(batch, table_, Describe());
    // Every entry is checked before any is stored, so a Name mismatch throws with nothing changed.
    for (const auto& entry : entries)
        CheckProperty(entry);
    {
        // The font is built once for the whole batch rather than once for each of its entries.
        struct Batching {
            DesktopControl& control;
            // The guard clears batching_ even if ApplyProperty throws, so later single setters
            // apply their font at once.
            explicit Batching(DesktopControl& c) : control(c) { control.batching_ = true; }
            ~Batching() { control.batching_ = false; }
        } batching(*this);
        for (const auto& entry : entries) {
            // The value is stored before ApplyProperty runs, so handlers such as FollowedGeometry
            // and ApplyFont read the new value.
            values_.Set(entry.name, entry.value);
            ApplyProperty(entry);
        }
    }
    // A batch setting both FontName and FontSize calls ApplyFont twice; both calls only raise
    // fontPending_, and the font is made once here.
    if (fontPending_) ApplyFont();
    // Runs last because the batch may have changed TabStop, AllowTabStop or the focus settings.
    UpdateFocusPolicy();
}

const PropertyValue* DesktopControl::Property(std::string_view name) const {
    return values_.Find(name);
}

void DesktopControl::Remember(std::string_view name, PropertyValue value) {
    values_.Set(name, std::move(value));
}

bool DesktopControl::Flag(std::string_view name, bool fallback) const {
    return values_.Flag(name, fallback);
}

std::int64_t DesktopControl::Number(std::string_view name, std::int64_t fallback) const {
    return values_.Number(name, fallback);
}

// Example: window "winMain", class DesktopTextField, name "txtPrice" gives "winMain:
// DesktopTextField 'txtPrice'"; with no window name it gives "DesktopTextField 'txtPrice'".
std::string DesktopControl::Describe() const {
    if (name_.empty()) return className_;
    return (windowName_.empty() ? "" : windowName_ + ": ") + className_ + " '" + name_ + "'";
}

// The name is enforced only once the control has one from AttachTo; before that a batch may name
// it anything. The comparison is exact, case included.
void DesktopControl::CheckProperty(const BatchEntry& entry) const {
    if (entry.name == "Name" && !name_.empty() && TextValue(entry.value) != name_)
        throw RuntimeException(Describe() + ": the settings batch names the control '" +
                               TextValue(entry.value) + "' but it is '" + name_ + "'");
}

void DesktopControl::ApplyProperty(const BatchEntry& entry) {
    const std::string& name = entry.name;
    QWidget* widget = native_->widget;
    if (name == "Left" || name == "Top" || name == "Width" || name == "Height") {
        // Rebasing first keeps the other three values where the locks have moved them; the changed
        // one keeps its new value because it was stored before this call.
        RebaseGeometry(name);
        ApplyGeometry();
    } else if (name.starts_with("Lock")) {
        // A lock change keeps the current reference, so the new locks are measured from the window
        // size the design values belong to.
        ApplyGeometry();
    } else if (name == "Visible") {
        // Without a window the value stays stored and AttachTo shows or hides the widget.
        if (window_) widget->setVisible(BooleanValue(entry.value));
    } else if (name == "Enabled") {
        widget->setEnabled(BooleanValue(entry.value));
    } else if (name == "Tooltip") {
        widget->setToolTip(ToQString(TextValue(entry.value)));
    } else if (name == "FontName" || name == "FontSize" || name == "FontUnit" || name == "Bold" ||
               name == "Italic" || name == "Underline") {
        ApplyFont();
    }
    // Everything else (Index, TabPanelIndex, AllowAutoDeactivate, the control-set entries...)
    // has no native counterpart; it is kept and can be read back.
}

// While a batch runs, this only marks the font as pending.
void DesktopControl::ApplyFont() {
    if (batching_) {
        fontPending_ = true;
        return;
    }
    fontPending_ = false;
    const PropertyValue* name = Property("FontName");
    const PropertyValue* size = Property("FontSize");
    // Values are captured by copy now, so a native side that keeps the maker still builds the font
    // from these settings. Missing settings give "System", size 0, unit 0 and no styles.
    native_->SetFont([name = name ? TextValue(*name) : std::string("System"),
                      size = size ? RealValue(*size) : 0.0, unit = Number("FontUnit", 0),
                      bold = Flag("Bold", false), italic = Flag("Italic", false),
                      underline = Flag("Underline", false)] {
        return FontFromSettings(name, size, unit, bold, italic, underline);
    });
}

// The window's size is that of the widget the control sits on.
std::pair<std::int64_t, std::int64_t> DesktopControl::CurrentWindowSize() const {
    // Without a window the size is {0, 0}.
    const QWidget* windowWidget = window_ ? native_->widget->parentWidget() : nullptr;
    if (!windowWidget) return {0, 0};
    return {windowWidget->width(), windowWidget->height()};
}

void DesktopControl::ApplyGeometry() {
    auto [width, height] = CurrentWindowSize();
    FollowWindow(width, height);
}

// A control locked to both sides of an axis stretches with the window; locked only to the
// far side it moves with it; otherwise it keeps its place.
std::array<std::int64_t, 4> DesktopControl::FollowedGeometry(std::int64_t windowWidth,
                                                             std::int64_t windowHeight) const {
    // Example: reference (600, 400), window now (800, 450), Left 20, Width 100. LockLeft and
    // LockRight give width 300 at left 20; LockRight alone gives left 220 and width 100.
    // LockBottom alone adds 50 to Top.
    const std::int64_t dw = windowWidth - reference_.first;
    const std::int64_t dh = windowHeight - reference_.second;
    const bool lockLeft = Flag("LockLeft", true), lockRight = Flag("LockRight", false);
    const bool lockTop = Flag("LockTop", true), lockBottom = Flag("LockBottom", false);
    std::int64_t left = Number("Left", 0), top = Number("Top", 0);
    std::int64_t width = Number("Width", 80), height = Number("Height", 22);
    if (lockRight && lockLeft)
        width += dw;
    else if (lockRight)
        left += dw;
    if (lockBottom && lockTop)
        height += dh;
    else if (lockBottom)
        top += dh;
    return {left, top, width, height};
}

// The other values are carried over to where the locks have taken them (unclamped, so a later
// resize does not drift), so setting one of them does not send the control back to its design
// place.
void DesktopControl::RebaseGeometry(std::string_view changed) {
    // Example: reference (600, 400), window (800, 400), LockRight only, Left 20. Setting Width
    // stores Left as 220 and resets the reference to (800, 400), so the control stays at 220
    // rather than jumping back to 20.
    const auto now = CurrentWindowSize();
    if (window_ && now != reference_) {
        const auto followed = FollowedGeometry(now.first, now.second);
        const char* const names[] = {"Left", "Top", "Width", "Height"};
        for (std::size_t i = 0; i < followed.size(); ++i)
            if (changed != names[i]) Remember(names[i], followed[i]);
    }
    // Also runs without a window, resetting the reference to {0, 0}.
    reference_ = now;
}

void DesktopControl::FollowWindow(std::int64_t windowWidth, std::int64_t windowHeight) {
    if (!window_) return;
    const auto [left, top, width, height] = FollowedGeometry(windowWidth, windowHeight);
    // Stored values stay unclamped, and only the widget's geometry is limited. A width of -50
    // after a shrink shows as 0, and positions stay within ±1,000,000 so they fit in an int.
    auto clampSize = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, 0, QWIDGETSIZE_MAX));
    };
    auto clampPos = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, -1'000'000, 1'000'000));
    };
    native_->widget->setGeometry(clampPos(left), clampPos(top), clampSize(width),
                                 clampSize(height));
}

// Labels and pictures cannot take the focus, unless the program acts on a press on them: then
// the keyboard must be able to reach them and press them too.
void DesktopControl::UpdateFocusPolicy() {
    QWidget* widget = native_->widget;
    // A label or picture with a MouseDown handler falls through and gets a focus policy like any
    // other control.
    if (!native_->CanTakeFocus() && !HasHandler("MouseDown")) {
        widget->setFocusPolicy(Qt::NoFocus);
        return;
    }
    // Unset flags default to true, so a control takes both Tab and click focus unless a setting
    // turns one off.
    const bool tabStop = Flag("TabStop", true) && Flag("AllowTabStop", true);
    const bool clickFocus =
        native_->TakesClickFocus() && Flag("AcceptFocus", true) && Flag("AllowFocus", true);
    int policy = Qt::NoFocus;
    if (tabStop) policy |= Qt::TabFocus;
    if (clickFocus) policy |= Qt::ClickFocus;
    widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
}

bool DesktopControl::IsTabStop() const {
    // Reads the widget's policy, so it reflects the last UpdateFocusPolicy, including NoFocus for
    // a label with no handler.
    return (native_->widget->focusPolicy() & Qt::TabFocus) != 0;
}

std::int64_t DesktopControl::TabIndex() const { return Number("TabIndex", 0); }

namespace {

// Whitespace runs collapse to one space, leading and trailing whitespace vanish, and ASCII letters
// are lowercased: " X As Integer,\tY As Integer " becomes "x as integer, y as integer".
std::string NormalisedSignature(std::string_view text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            space = !out.empty();
            continue;
        }
        if (space) out.push_back(' ');
        space = false;
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

} // namespace

void DesktopControl::AddHandler(std::string_view event, Delegate handler) {
    const auto found = events_.find(event);
    if (found == events_.end())
        throw RuntimeException(className_ + " raises no event '" + std::string(event) + "'");
    const std::string& signature = found->second;
    // An event whose signature ends in " as boolean" requires a handler with a result, and every
    // other event requires one without.
    const bool returnsBoolean = NormalisedSignature(signature).ends_with(" as boolean");
    if (NormalisedSignature(handler.ParameterList()) != NormalisedSignature(signature) ||
        handler.HasResult() != returnsBoolean || !handler.Accepts(this))
        throw RuntimeException(className_ + "." + std::string(event) + ": a handler with '" +
                               handler.ParameterList() + "' cannot be connected; the event is '" +
                               signature + "'");
    // The multimap keeps handlers of one event in the order they were added, and the same handler
    // added twice runs twice.
    handlers_.emplace(std::string(event), std::move(handler));
    // A MouseDown handler can make a label or picture focusable.
    UpdateFocusPolicy();
}

bool DesktopControl::HasHandler(std::string_view event) const {
    return handlers_.find(event) != handlers_.end();
}

bool DesktopControl::PressAtCentre() {
    if (!events_.contains("MouseDown")) return false;
    // Integer halves of the widget's present size: 81 × 22 presses at (40, 11).
    return RaiseEvent("MouseDown", Width() / 2, Height() / 2);
}

bool DesktopControl::RaiseEvent(std::string_view event, std::int64_t x, std::int64_t y) {
    // The handlers are copied first, so one connected while the event runs waits for the next
    // raise.
    std::vector<Delegate> handlers;
    for (auto [it, end] = handlers_.equal_range(event); it != end; ++it)
        handlers.push_back(it->second);
    bool claimed = false;
    for (const auto& handler : handlers)
        RunThroughMainRoutine([&] { claimed = handler.Invoke(this, x, y) || claimed; });
    return claimed;
}

// The getters read the widget, so they show the lock-followed, clamped geometry, not the stored
// design values.
std::int64_t DesktopControl::Left() const { return native_->widget->x(); }
std::int64_t DesktopControl::Top() const { return native_->widget->y(); }
std::int64_t DesktopControl::Width() const { return native_->widget->width(); }
std::int64_t DesktopControl::Height() const { return native_->widget->height(); }

void DesktopControl::SetGeometryValue(std::string_view name, std::int64_t value) {
    // Storing first lets RebaseGeometry skip this name and keep the new value.
    Remember(name, value);
    RebaseGeometry(name);
    ApplyGeometry();
}

void DesktopControl::Left(std::int64_t value) { SetGeometryValue("Left", value); }
void DesktopControl::Top(std::int64_t value) { SetGeometryValue("Top", value); }
void DesktopControl::Width(std::int64_t value) { SetGeometryValue("Width", value); }
void DesktopControl::Height(std::int64_t value) { SetGeometryValue("Height", value); }

bool DesktopControl::Visible() const { return Flag("Visible", true); }
void DesktopControl::Visible(bool value) {
    Remember("Visible", value);
    if (window_) native_->widget->setVisible(value);
}

bool DesktopControl::Enabled() const { return Flag("Enabled", true); }
void DesktopControl::Enabled(bool value) {
    Remember("Enabled", value);
    native_->widget->setEnabled(value);
}

// Read from the widget, not from the stored value.
std::string DesktopControl::Tooltip() const { return ToStdString(native_->widget->toolTip()); }
void DesktopControl::Tooltip(std::string_view value) {
    Remember("Tooltip", std::string(value));
    native_->widget->setToolTip(ToQString(value));
}

void DesktopControl::SetTextColorGroup(const ColorGroup& group) {
    // Storing the group and its flag lets FollowAppearance set the colour again for a new
    // appearance.
    textColor_ = group;
    textColorGiven_ = true;
    native_->SetTextColor(ToQColor(group.ForAppearance(IsDarkAppearance())));
}

void DesktopControl::SetBackgroundColorGroup(const ColorGroup& group) {
    backgroundColor_ = group;
    backgroundColorGiven_ = true;
    native_->SetBackgroundColor(ToQColor(group.ForAppearance(IsDarkAppearance())));
}

// Set again, not only repainted: the window has given its widgets its own palette again.
void DesktopControl::FollowAppearance() {
    const bool dark = IsDarkAppearance();
    // Only colours the program gave are set again; the others stay with the window's palette.
    if (textColorGiven_) native_->SetTextColor(ToQColor(textColor_.ForAppearance(dark)));
    if (backgroundColorGiven_)
        native_->SetBackgroundColor(ToQColor(backgroundColor_.ForAppearance(dark)));
    native_->widget->update();
}

ColorGroup DesktopControl::TextColorGroup() const { return textColor_; }
ColorGroup DesktopControl::BackgroundColorGroup() const { return backgroundColor_; }

// Read from the widget, so edits made by the user show.
std::string DesktopTextControl::Text() const { return ToStdString(Native().Text()); }

void DesktopTextControl::Text(std::string_view value) {
    // Stored as well, so Property("Text") reads back what was set.
    Remember("Text", std::string(value));
    Native().SetText(ToQString(value));
}

void DesktopTextControl::ApplyProperty(const BatchEntry& entry) {
    if (entry.name == "Text")
        Native().SetText(ToQString(TextValue(entry.value)));
    else
        DesktopControl::ApplyProperty(entry);
}

namespace {
// Null until SetAnnouncer runs, and AnnounceForAccessibility drops messages while it is null.
Announcer announcer = nullptr;
} // namespace

void SetAnnouncer(Announcer installed) { announcer = installed; }

void DesktopControl::AccessibilityLabel(std::string_view text) {
    // Does nothing once the widget has been destroyed and the QPointer is null.
    if (QWidget* widget = Native().widget) widget->setAccessibleName(ToQString(text));
}

void DesktopControl::AccessibilityHint(std::string_view text) {
    if (QWidget* widget = Native().widget) widget->setAccessibleDescription(ToQString(text));
}

void DesktopControl::AnnounceForAccessibility(std::string_view message) const {
    if (announcer) announcer(Native().widget, ToQString(message));
}
