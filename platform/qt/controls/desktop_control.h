// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The base of every control: its name, its settings, its geometry and locks, its place in the
// Tab order and its event handlers. A window owns its controls.
#include "platform/core/color.h"
#include "platform/core/delegate.h"
#include "platform/core/property_values.h"
#include "platform/core/runtime_exception.h"
#include "platform/core/settings_batch.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DesktopWindow;
class QWidget;
struct ControlNative;

// The events a class raises, each with the parameter-list text its delegates must carry.
using EventTable = std::map<std::string, std::string, std::less<>>;

class DesktopControl {
  public:
    virtual ~DesktopControl();
    DesktopControl(const DesktopControl&) = delete;
    DesktopControl& operator=(const DesktopControl&) = delete;

    // The class name, e.g. "DesktopLabel".
    const std::string& ClassName() const;
    // The control's name in its window's control table; empty until it is added.
    const std::string& Name() const;
    DesktopWindow* Window() const;

    // Applies a settings batch: the whole batch is read and checked first, then its entries
    // take effect in order. A bad batch raises RuntimeException and changes nothing.
    void _SetProperties(const SettingsBatch& batch);
    // The value last set for a property by a batch or a setter, or nullptr if never set.
    const PropertyValue* Property(std::string_view name) const;
    const PropertyTable& Properties() const;

    // Connects a handler to one of the class's events. Raises RuntimeException for an event
    // the class does not raise, or a delegate whose parameter list or control type does not
    // match the event.
    void AddHandler(std::string_view event, Delegate handler);
    const EventTable& Events() const;

    std::int64_t Left() const;
    std::int64_t Top() const;
    std::int64_t Width() const;
    std::int64_t Height() const;
    void Left(std::int64_t value);
    void Top(std::int64_t value);
    void Width(std::int64_t value);
    void Height(std::int64_t value);

    bool Visible() const;
    void Visible(bool value);
    bool Enabled() const;
    void Enabled(bool value);
    std::string Tooltip() const;
    void Tooltip(std::string_view value);

    // Runtime-internal: the native side of the control.
    ControlNative& Native() const { return *native_; }
    // Runtime-internal: called by the window when the control is added under a name; the
    // control's widget goes onto the window's widget. windowName names the window in errors.
    void AttachTo(DesktopWindow* window, QWidget* windowWidget, std::string_view windowName,
                  std::string_view name);
    // Runtime-internal: places the control for a new window size, following its locks.
    void FollowWindow(std::int64_t windowWidth, std::int64_t windowHeight);
    // Whether the Tab key visits the control, and its place in the Tab order.
    bool IsTabStop() const;
    std::int64_t TabIndex() const;
    // Runtime-internal: whether a handler is connected to the event.
    bool HasHandler(std::string_view event) const;
    // Runtime-internal: raises MouseDown at the control's centre, as a click there would; how
    // assistive technologies press a label or picture. False when the class has no MouseDown.
    bool PressAtCentre();

    // What a window asks of its controls without knowing their classes.
    // The Default setting of a push button: one of these answers the Return key.
    virtual bool IsDefaultButton() const { return false; }
    // Marks the button as the one that answers Return.
    virtual void ShowAsDefault(bool) {}
    // Presses the control as a click would; controls that cannot be pressed ignore it.
    virtual void Press() {}

    // What assistive technologies are told, derived from what the window says of its controls.
    enum class AccessibleKind {
        Toolkit, // the toolkit's own description of the widget
        Label,   // static text, or a link when underlined and clickable
        Picture, // a graphic, or a button when clickable
        Button,  // a button: pressed, with its shortcuts as the key bindings of its press
        Text,    // a text field or area, counted in characters (code points)
    };
    virtual AccessibleKind Accessible() const { return AccessibleKind::Toolkit; }
    // A label names the text field or area laid out directly below it.
    virtual bool NamesFieldBelow() const { return false; }
    // Text fields and areas are named by the label above them, or else by their control name.
    virtual bool NamedByLabelAbove() const { return false; }
    // The name for when the control has no caption or label: its control name as words.
    virtual void UseFallbackName(const std::string&) {}
    // Shows the colours the program gave the control for the appearance the desktop has now,
    // after it changed while the program ran.
    virtual void FollowAppearance();

    // What assistive technologies are told beyond what the control shows. The label replaces
    // the name its text or caption would give; the hint says what the control does or where
    // it leads (a button's shortcut is added to it). Neither changes what is shown.
    virtual void AccessibilityLabel(std::string_view text);
    void AccessibilityHint(std::string_view text);
    // Has assistive technologies read the message out now, without moving the focus: what a
    // press changed elsewhere in the window.
    void AnnounceForAccessibility(std::string_view message) const;

  protected:
    // table: every property the class accepts (CommonControlProperties merged with its own);
    // events: the events it raises. Both must outlive the control (class-wide statics).
    DesktopControl(std::string className, const PropertyTable& table, const EventTable& events,
                   std::unique_ptr<ControlNative> native);

    // Raises one of the class's events: runs every connected handler in order, each through
    // the runtime's boundary so an exception is reported and the event loop goes on. Returns
    // true when a handler returned true.
    bool RaiseEvent(std::string_view event, std::int64_t x = 0, std::int64_t y = 0);

    // Applies one decoded entry. Subclasses handle their own properties and pass the rest on.
    virtual void ApplyProperty(const BatchEntry& entry);
    // Checks a decoded entry before anything of the batch is applied.
    virtual void CheckProperty(const BatchEntry& entry) const;

    void Remember(std::string_view name, PropertyValue value);
    bool Flag(std::string_view name, bool fallback) const;
    std::int64_t Number(std::string_view name, std::int64_t fallback) const;
    // Recomputes which focus the control takes from its Tab-stop and focus settings.
    void UpdateFocusPolicy();
    void SetTextColorGroup(const ColorGroup& group);
    void SetBackgroundColorGroup(const ColorGroup& group);
    ColorGroup TextColorGroup() const;
    ColorGroup BackgroundColorGroup() const;

  private:
    std::unique_ptr<ControlNative> native_;
    const PropertyTable& table_;
    const EventTable& events_;
    std::string className_;
    std::string name_;
    std::string windowName_;
    DesktopWindow* window_ = nullptr;
    PropertyValues values_;
    std::multimap<std::string, Delegate, std::less<>> handlers_;
    // The window size that the design geometry (Left, Top, Width, Height) belongs to.
    std::pair<std::int64_t, std::int64_t> reference_{0, 0};
    bool batching_ = false;
    bool fontPending_ = false;
    ColorGroup textColor_{Color(0x000000)};
    ColorGroup backgroundColor_{Color(0xFFFFFF)};
    bool textColorGiven_ = false;
    bool backgroundColorGiven_ = false;

    void ApplyFont();
    // "winMain.winMain: DesktopTextField 'txtPrice'", or the class alone before the control
    // is on a window: who a failure is about.
    std::string Describe() const;
    void ApplyGeometry();
    void SetGeometryValue(std::string_view name, std::int64_t value);
    // Left, top, width and height for a window size, following the locks; not clamped.
    std::array<std::int64_t, 4> FollowedGeometry(std::int64_t windowWidth,
                                                 std::int64_t windowHeight) const;
    // Makes the window's present size the reference of the design geometry before one of its
    // values is set anew.
    void RebaseGeometry(std::string_view changed);
    std::pair<std::int64_t, std::int64_t> CurrentWindowSize() const;
};

// The properties every control accepts: name, geometry, locks, Tab order, visibility,
// tooltip and the control-set entries.
const PropertyTable& CommonControlProperties();
// A class's table: the common properties merged with the class's own.
PropertyTable MergeProperties(const PropertyTable& own);

// Text and colours shared by labels, text fields and text areas.
class DesktopTextControl : public DesktopControl {
  public:
    std::string Text() const;
    void Text(std::string_view value);
    ColorGroup TextColor() const { return TextColorGroup(); }
    void TextColor(const ColorGroup& group) { SetTextColorGroup(group); }

  protected:
    using DesktopControl::DesktopControl;
    void ApplyProperty(const BatchEntry& entry) override;
};
