// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Windows: top-level windows built from a settings batch and a table of named controls.
//
// Windows live on the heap and belong to the runtime: it keeps an open window alive, and a
// window that is closed is discarded once its event handling has returned. A window class's
// constructor calls Construct(), which raises the window events Layout and CreateControls,
// then Opening, and finally shows the window if its Visible setting is true.
#include "platform/core/color.h"
#include "platform/core/property_values.h"
#include "platform/core/runtime_exception.h"
#include "platform/core/settings_batch.h"
#include "platform/qt/controls/desktop_control.h"
#include "platform/qt/windows/window_registry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DesktopWindow;
class QWidget;
struct TitleBarControls;
struct WindowNative;

// A weak reference to a window: it reads nullptr once the window has been discarded.
class WeakRef {
  public:
    WeakRef() = default;
    explicit WeakRef(DesktopWindow* window);
    DesktopWindow* Value() const;

  private:
    std::shared_ptr<DesktopWindow*> cell_;
};

class DesktopWindow : public RegisteredWindow {
  public:
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // The registered name of the window's class, e.g. "winMain.winMain".
    const std::string& RegisteredName() const;

    // Shows the window with no parent window and brings it to the front; not modal.
    void Show();
    // Closes the window: raises Closing, removes it from the screen and discards it.
    void Close();
    bool Visible() const;
    // Hides or shows the window; a hidden window stays open.
    void Visible(bool value);
    bool IsClosed() const;

    std::string Title() const;
    void Title(std::string_view value);
    std::int64_t Width() const;
    std::int64_t Height() const;
    void Width(std::int64_t value);
    void Height(std::int64_t value);

    ColorGroup BackgroundColor() const;
    void BackgroundColor(const ColorGroup& group);
    bool HasBackgroundColor() const;
    void HasBackgroundColor(bool value);

    // What a user who cannot see the window needs to know of it (its keys, say): read out by
    // assistive technologies each time the window becomes active, with the control that has the
    // focus, and not again as the focus moves between its controls.
    void AccessibilityHint(std::string_view text);

    // Applies the window's settings batch; a bad batch raises and changes nothing.
    void _SetProperties(const SettingsBatch& batch);
    const PropertyValue* Property(std::string_view name) const;
    static const PropertyTable& Properties();

    // The control table. Adding takes ownership; finding an absent name raises.
    void _AddControl(std::unique_ptr<DesktopControl> control, std::string_view name);
    DesktopControl* _ControlByName(std::string_view name) const;
    // The control of that name as its class: raises, naming the window, the control and the
    // class, when there is no such control or it has another class.
    template <typename Control> Control* ControlAs(std::string_view name) const {
        DesktopControl* control = _ControlByName(name);
        if (auto* typed = dynamic_cast<Control*>(control)) return typed;
        ThrowWrongClass(name, *control, Control::kClassName);
    }
    // The controls in the order they were added.
    std::vector<DesktopControl*> Controls() const;

    // Marks the window as its class's implicit instance when it refers to the window itself.
    WeakRef _ImplicitReference;

    WindowNative& Native() const { return *native_; }
    // Runtime-internal: after the window's size changed, keeps the new size as the window's
    // size and lays the controls out again.
    void LayoutControls();
    // Runtime-internal: raised by the runtime when the user asks the window to close (its close
    // box, the window manager, Ctrl+W).
    void CloseRequested();
    // Runtime-internal: raised when the user presses Escape, or asks to close a window that has
    // no close box.
    void DismissRequested();
    // Runtime-internal: shows the window's and its controls' colours for the appearance the
    // desktop has now, after it changed while the program ran.
    void FollowAppearance();

  protected:
    explicit DesktopWindow(std::string registeredName);
    // Builds the window: raises Layout and CreateControls, then Opening, then shows the
    // window if its Visible setting is true. Window classes call it from their constructor.
    void Construct();

    // Window events; a class implements those it handles.
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void Event_Opening() {}
    virtual void Event_Closing() {}
    // The user asked to dismiss the window (Escape, or a close request where the window has no
    // close box); a window that can be dismissed acts as its own controls would.
    virtual void Event_DismissRequested() {}

  private:
    [[noreturn]] void ThrowWrongClass(std::string_view name, const DesktopControl& control,
                                      std::string_view expected) const;
    void ApplyProperty(const BatchEntry& entry);
    void ApplyBackground();
    void ApplyLightStyle();
    // Whether the window was given a background colour for the light appearance alone.
    bool MadeForLightLook() const;
    void Discard();
    bool Flag(std::string_view name, bool fallback) const;
    std::int64_t Number(std::string_view name, std::int64_t fallback) const;
    TitleBarControls OfferedControls() const;
    void UpdateWindowFlags();
    void TellWindowManagerItsControls();
    void UpdateSizeLimits();
    void UpdateFrame();
    void ApplyTabOrder();
    void MarkDefaultButton();
    void PlaceOnScreen();
    void OpenOverMainWindow();
    bool CentredWhenShown() const;

    std::unique_ptr<WindowNative> native_;
    std::string registeredName_;
    PropertyValues values_;
    std::vector<std::unique_ptr<DesktopControl>> controls_;
    std::map<std::string, DesktopControl*, std::less<>> controlTable_;
    ColorGroup background_{Color(0xFFFFFF)};
    bool backgroundGiven_ = false;
    bool constructed_ = false;
    bool placed_ = false;
    bool closed_ = false;
    std::shared_ptr<DesktopWindow*> selfCell_;
    friend class WeakRef;
};

// The implicit instance of the class registered under that name, e.g. "winMain.winMain":
// an open window whose _ImplicitReference refers to itself, or nullptr when there is none.
DesktopWindow* _GetImplicitDesktopWindow(std::string_view registeredName);

// The body of a window class's implicit-instance accessor: the window registered under the
// class's name, or a new one built by its constructor, marked as the implicit instance by a
// weak reference to itself.
template <typename Window> Window* ImplicitInstance(std::string_view registeredName) {
    DesktopWindow* window = _GetImplicitDesktopWindow(registeredName);
    if (!window) window = new Window();
    auto* instance = dynamic_cast<Window*>(window);
    if (!instance)
        throw RuntimeException("the implicit instance " + std::string(registeredName) +
                               " has another class");
    instance->_ImplicitReference = WeakRef(instance);
    return instance;
}

// The open windows, in the order they were built.
std::vector<DesktopWindow*> OpenWindows();

// Runtime-internal: the native widget that a window's controls sit on.
QWidget* WindowWidget(const DesktopWindow& window);
