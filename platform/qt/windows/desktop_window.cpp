// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/windows/desktop_window.h"

#include "platform/core/property_value.h"
#include "platform/core/runtime_exception.h"
#include "platform/qt/accessibility/accessibility.h"
#include "platform/qt/accessibility/arrival_hint.h"
#include "platform/qt/accessibility/roles.h"
#include "platform/qt/base/appearance.h"
#include "platform/qt/base/qt_types.h"
#include "platform/qt/base/runtime.h"
#include "platform/qt/controls/control_native.h"
#include "platform/qt/controls/desktop_control.h"
#include "platform/qt/window_system/x11_window_hints.h"
#include "platform/qt/windows/native_window.h"
#include "platform/qt/windows/window_frame.h"
#include "platform/qt/windows/window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

namespace {

int ClampSize(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, QWIDGETSIZE_MAX));
}

// Window types: 0 document, 3 and 7 floating palettes, the rest dialogs.
Qt::WindowFlags BaseFlags(std::int64_t type) {
    switch (type) {
    case 0:
        return Qt::Window;
    case 3:
    case 7:
        return Qt::Tool;
    default:
        return Qt::Dialog;
    }
}

} // namespace

struct WindowNative {
    // The widget the controls sit on, which has the window's size.
    QPointer<NativeWindowWidget> widget;
    // The runtime's frame around it, where the runtime draws the title bar.
    QPointer<WindowFrame> frame;

    // The top-level window that the desktop sees.
    QWidget* TopLevel() const { return frame ? static_cast<QWidget*>(frame) : widget; }
    QSize ChromeSize() const { return frame ? frame->ChromeSize() : QSize(0, 0); }
};

QWidget* WindowWidget(const DesktopWindow& window) { return window.Native().widget; }

WeakRef::WeakRef(DesktopWindow* window) {
    if (window) cell_ = window->selfCell_;
}

DesktopWindow* WeakRef::Value() const { return cell_ ? *cell_ : nullptr; }

const PropertyTable& DesktopWindow::Properties() {
    static const PropertyTable table = {
        {"Width", PropertyType::Integer},
        {"Height", PropertyType::Integer},
        {"MinimumWidth", PropertyType::Integer},
        {"MinimumHeight", PropertyType::Integer},
        {"MaximumWidth", PropertyType::Integer},
        {"MaximumHeight", PropertyType::Integer},
        {"Type", PropertyType::Integer},
        {"Title", PropertyType::Text},
        {"HasCloseButton", PropertyType::Boolean},
        {"HasMaximizeButton", PropertyType::Boolean},
        {"HasMinimizeButton", PropertyType::Boolean},
        {"HasFullScreenButton", PropertyType::Boolean},
        {"HasTitleBar", PropertyType::Boolean},
        {"Resizeable", PropertyType::Boolean},
        {"FullScreen", PropertyType::Boolean},
        {"DefaultLocation", PropertyType::Integer},
        {"Visible", PropertyType::Boolean},
        {"HasBackgroundColor", PropertyType::Boolean},
    };
    return table;
}

DesktopWindow::DesktopWindow(std::string registeredName)
    : native_(std::make_unique<WindowNative>()), registeredName_(std::move(registeredName)),
      selfCell_(std::make_shared<DesktopWindow*>(this)) {
    if (!_GetAppObject())
        throw RuntimeException("a window cannot be built before the application object exists");
    native_->widget = new NativeWindowWidget;
    native_->widget->onCloseRequest = [this] { CloseRequested(); };
    native_->widget->onDismissRequest = [this] { DismissRequested(); };
    native_->widget->onResize = [this] { LayoutControls(); };
    native_->widget->controls = [this] { return Controls(); };
    if (RuntimeDrawsTitleBars()) {
        native_->frame = new WindowFrame(native_->widget, Qt::Window);
        native_->frame->onCloseRequest = [this] { CloseRequested(); };
    }
    native_->TopLevel()->setProperty(kTopLevelWindowProperty, true);
    native_->TopLevel()->setAttribute(Qt::WA_DeleteOnClose, false);
    UpdateWindowFlags();
    KeepOpen(this);
}

DesktopWindow::~DesktopWindow() {
    ForgetWindow(this);
    *selfCell_ = nullptr;
    controlTable_.clear();
    controls_.clear(); // the controls' widgets go before the window's own
    delete native_->TopLevel();
}

const std::string& DesktopWindow::RegisteredName() const { return registeredName_; }

void DesktopWindow::Construct() {
    Layout();
    if (CentredWhenShown()) {
        CentreAheadOnPrimaryScreen(native_->TopLevel());
        AskForFrameAhead(native_->TopLevel());
    }
    CreateControls();
    DescribeControls(Controls());
    ApplyTabOrder();
    MarkDefaultButton();
    constructed_ = true;
    Event_Opening();
    if (Flag("Visible", true)) Visible(true);
}

bool DesktopWindow::Flag(std::string_view name, bool fallback) const {
    return values_.Flag(name, fallback);
}

std::int64_t DesktopWindow::Number(std::string_view name, std::int64_t fallback) const {
    return values_.Number(name, fallback);
}

// A minimised window comes back too: a window asked for is one the user wants to see. A window
// whose first mapping is still on its way (one just made to be shown) arrives on top of the others
// by itself; raising it as well would have the X server restack it and Qt then ask the server
// for its position and its frame again, four round trips before it is first drawn.
void DesktopWindow::Show() {
    QWidget* widget = native_->TopLevel();
    const bool minimised = widget->isMinimized();
    const bool arriving = widget->isVisible() && !widget->testAttribute(Qt::WA_Mapped);
    if (minimised) widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    Visible(true);
    if (minimised || !arriving) widget->raise();
    widget->activateWindow();
}

void DesktopWindow::Close() {
    if (closed_) return;
    closed_ = true;
    std::exception_ptr failure;
    try {
        Event_Closing();
    } catch (...) {
        failure = std::current_exception();
    }
    Discard();
    if (failure) std::rethrow_exception(failure);
}

// The window leaves the screen and the implicit instances at once; the object itself is
// deleted once the event being handled has returned, since a handler of its own may be
// running.
void DesktopWindow::Discard() {
    native_->TopLevel()->hide();
    *selfCell_ = nullptr;
    _ImplicitReference = WeakRef();
    DiscardClosed(this);
}

// A window without a close box is not closed by the user's request: the window decides what
// dismissing it means, as its own controls would (hiding it, or pressing its "OK").
void DesktopWindow::CloseRequested() {
    if (!Flag("HasCloseButton", true)) {
        DismissRequested();
        return;
    }
    RunThroughMainRoutine([this] { Close(); });
}

void DesktopWindow::AccessibilityHint(std::string_view text) {
    if (native_->widget) HintOnArrival(native_->TopLevel(), ToQString(text));
}

void DesktopWindow::DismissRequested() {
    if (!closed_) RunThroughMainRoutine([this] { Event_DismissRequested(); });
}

bool DesktopWindow::IsClosed() const { return closed_; }

bool DesktopWindow::Visible() const { return !closed_ && native_->TopLevel()->isVisible(); }

void DesktopWindow::Visible(bool value) {
    values_.Set("Visible", value);
    if (!constructed_ || closed_) return; // shown when its construction completes
    QWidget* widget = native_->TopLevel();
    if (!value) {
        widget->hide();
        return;
    }
    if (!placed_) PlaceOnScreen();
    OpenOverMainWindow();
    if (Flag("FullScreen", false))
        widget->showFullScreen();
    else if (widget->isFullScreen())
        widget->showNormal();
    else
        widget->show();
    TellWindowManagerItsControls();
}

// 1 and 3 centre on the parent window or its screen; a window shown with no parent centres on
// the primary screen, as 2 does.
bool DesktopWindow::CentredWhenShown() const {
    const std::int64_t location = Number("DefaultLocation", 0);
    return location >= 1 && location <= 3;
}

void DesktopWindow::PlaceOnScreen() {
    placed_ = true;
    if (CentredWhenShown()) CentreOnPrimaryScreen(native_->TopLevel());
}

// Where the compositor places the windows (Wayland), another window opens over the main window,
// the application's first: named as its parent, which compositors centre it on. The main window
// is the one named always, whichever window was in use, so that no two windows can name each
// other.
void DesktopWindow::OpenOverMainWindow() {
    if (!PlacesByParent()) return;
    const std::vector<DesktopWindow*> windows = OpenWindows();
    DesktopWindow* main = windows.empty() ? nullptr : windows.front();
    const bool over = main && main != this && main->Visible();
    OpenOver(native_->TopLevel(), over ? main->native_->TopLevel() : nullptr);
}

std::string DesktopWindow::Title() const { return ToStdString(native_->TopLevel()->windowTitle()); }

void DesktopWindow::Title(std::string_view value) {
    values_.Set("Title", std::string(value));
    native_->TopLevel()->setWindowTitle(ToQString(value));
}

std::int64_t DesktopWindow::Width() const { return native_->widget->width(); }
std::int64_t DesktopWindow::Height() const { return native_->widget->height(); }

void DesktopWindow::Width(std::int64_t value) {
    values_.Set("Width", value);
    UpdateSizeLimits();
}

void DesktopWindow::Height(std::int64_t value) {
    values_.Set("Height", value);
    UpdateSizeLimits();
}

ColorGroup DesktopWindow::BackgroundColor() const { return background_; }

void DesktopWindow::BackgroundColor(const ColorGroup& group) {
    background_ = group;
    backgroundGiven_ = true;
    ApplyBackground();
}

bool DesktopWindow::HasBackgroundColor() const { return Flag("HasBackgroundColor", false); }

void DesktopWindow::HasBackgroundColor(bool value) {
    values_.Set("HasBackgroundColor", value);
    ApplyBackground();
}

// The background colour shows only while HasBackgroundColor is true; otherwise the window has
// the platform's standard background.
// A window given a background colour for the light appearance alone was made for the light
// look, and so were the colours of its labels and fields: in a dark appearance it keeps the
// light look as a whole, its standard background and buttons as in light, so it looks as it does
// there and every text stays on what it was chosen against. The title bar around it and message
// boxes follow the desktop. A window with a dark colour of its own shows that colour in a dark
// appearance; one with no colour follows the desktop.
bool DesktopWindow::MadeForLightLook() const {
    return backgroundGiven_ && background_.Light() == background_.Dark();
}

void DesktopWindow::ApplyBackground() {
    QWidget* widget = native_->widget;
    const bool dark = IsDarkAppearance();
    const bool keepsLight = dark && MadeForLightLook();
    const bool filled = HasBackgroundColor() || (dark && backgroundGiven_ && !keepsLight);
    QPalette palette = keepsLight ? LightAppearancePalette() : QPalette();
    if (filled) palette.setColor(QPalette::Window, ToQColor(background_.ForAppearance(dark)));
    widget->setPalette(palette);
    // The light look's own background too, over the dark one of a frame the runtime draws.
    widget->setAutoFillBackground(filled || keepsLight);
    ApplyLightStyle();
}

// A window in the light look is drawn by a light style too, where the desktop's style would draw
// its buttons dark whatever their palette; its widgets take the style one by one.
void DesktopWindow::ApplyLightStyle() {
    QWidget* widget = native_->widget;
    QStyle* light = MadeForLightLook() && IsDarkAppearance() ? LightAppearanceStyle() : nullptr;
    const QStyle* wanted = light ? light : QApplication::style();
    QList<QWidget*> widgets = widget->findChildren<QWidget*>();
    widgets.prepend(widget);
    for (QWidget* each : widgets)
        if (each->style() != wanted) each->setStyle(light);
}

// Some desktops' themes (qt6ct) hand every widget a palette of their own when they change; the
// window's widgets inherit the window's palette again, and the controls set their own colours
// anew.
void DesktopWindow::FollowAppearance() {
    for (QWidget* widget : native_->widget->findChildren<QWidget*>())
        widget->setPalette(QPalette());
    ApplyBackground();
    for (const auto& control : controls_)
        control->FollowAppearance();
}

void DesktopWindow::_SetProperties(const SettingsBatch& batch) {
    const auto entries =
        DecodeSettingsBatch(batch, Properties(), registeredName_ + ": DesktopWindow");
    for (const auto& entry : entries) {
        values_.Set(entry.name, entry.value);
        ApplyProperty(entry);
    }
}

const PropertyValue* DesktopWindow::Property(std::string_view name) const {
    return values_.Find(name);
}

void DesktopWindow::ApplyProperty(const BatchEntry& entry) {
    const std::string& name = entry.name;
    if (name == "Width" || name == "Height" || name.starts_with("Minimum") ||
        name.starts_with("Maximum") || name == "Resizeable")
        UpdateSizeLimits();
    else if (name == "Type" || (name.starts_with("Has") && name.ends_with("Button")) ||
             name == "HasTitleBar")
        UpdateWindowFlags();
    else if (name == "Title")
        native_->TopLevel()->setWindowTitle(ToQString(TextValue(entry.value)));
    else if (name == "Visible")
        Visible(BooleanValue(entry.value));
    else if (name == "HasBackgroundColor")
        ApplyBackground();
    else if (name == "FullScreen" && Visible())
        Visible(true);
    // DefaultLocation takes effect when the window is first shown.
}

// A window that is not resizeable keeps its size; one that is stays within its limits. The
// sizes are the content's: a frame drawn by the runtime adds its title bar and border.
void DesktopWindow::UpdateSizeLimits() {
    QSize size(ClampSize(Number("Width", Width())), ClampSize(Number("Height", Height())));
    if (native_->frame) UpdateFrame();
    QWidget* top = native_->TopLevel();
    const QSize chrome = native_->ChromeSize();
    if (!Flag("Resizeable", true)) {
        top->setFixedSize(size + chrome);
    } else {
        const int minWidth = ClampSize(Number("MinimumWidth", 0));
        const int minHeight = ClampSize(Number("MinimumHeight", 0));
        const int maxWidth = std::max(minWidth, ClampSize(Number("MaximumWidth", QWIDGETSIZE_MAX)));
        const int maxHeight =
            std::max(minHeight, ClampSize(Number("MaximumHeight", QWIDGETSIZE_MAX)));
        top->setMinimumSize(QSize(minWidth, minHeight) + chrome);
        top->setMaximumSize((QSize(maxWidth, maxHeight) + chrome)
                                .boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)));
        size = {std::clamp(size.width(), minWidth, maxWidth),
                std::clamp(size.height(), minHeight, maxHeight)};
    }
    if (native_->frame)
        native_->frame->ResizeForContent(size);
    else
        top->resize(size);
}

// What the title bar offers, whoever draws it: exactly the controls the settings allow.
TitleBarControls DesktopWindow::OfferedControls() const {
    return {Flag("HasTitleBar", true), Flag("Resizeable", true), Flag("HasCloseButton", true),
            Flag("HasMinimizeButton", true), Flag("HasMaximizeButton", true)};
}

void DesktopWindow::UpdateFrame() { native_->frame->SetDecorations(OfferedControls()); }

// The desktop draws the title bar from the flags. Under the runtime's own frame the desktop
// draws none: the runtime's bar follows the settings instead, and may come or go.
void DesktopWindow::UpdateWindowFlags() {
    native_->TopLevel()->setProperty(kDialogWindowProperty, !Flag("HasMinimizeButton", true));
    Qt::WindowFlags flags = BaseFlags(Number("Type", 0));
    if (native_->frame) {
        flags |= Qt::FramelessWindowHint;
        UpdateSizeLimits();
    } else {
        flags |= Qt::CustomizeWindowHint;
        flags |= Flag("HasTitleBar", true) ? Qt::WindowTitleHint : Qt::FramelessWindowHint;
        if (Flag("HasCloseButton", true)) flags |= Qt::WindowCloseButtonHint;
        if (Flag("HasMinimizeButton", true)) flags |= Qt::WindowMinimizeButtonHint;
        if (Flag("HasMaximizeButton", true)) flags |= Qt::WindowMaximizeButtonHint;
        if (Flag("HasFullScreenButton", false)) flags |= Qt::WindowFullscreenButtonHint;
    }
    QWidget* widget = native_->TopLevel();
    if (widget->windowFlags() == flags) return;
    const bool shown = widget->isVisible();
    widget->setWindowFlags(flags); // this hides a shown window
    if (!shown) return;
    widget->show();
    TellWindowManagerItsControls();
}

void DesktopWindow::TellWindowManagerItsControls() {
    TellWindowManager(native_->TopLevel(), OfferedControls());
}

void DesktopWindow::_AddControl(std::unique_ptr<DesktopControl> control, std::string_view name) {
    if (!control)
        throw RuntimeException("_AddControl: no control given for '" + std::string(name) + "'");
    if (name.empty()) throw RuntimeException("_AddControl: a control needs a name");
    if (controlTable_.contains(name))
        throw RuntimeException(registeredName_ + ": a control named '" + std::string(name) +
                               "' already exists");
    DesktopControl* raw = control.get();
    controls_.push_back(std::move(control));
    controlTable_.emplace(std::string(name), raw);
    raw->AttachTo(this, native_->widget, registeredName_, name);
    ApplyLightStyle();
}

DesktopControl* DesktopWindow::_ControlByName(std::string_view name) const {
    const auto found = controlTable_.find(name);
    if (found == controlTable_.end())
        throw RuntimeException(registeredName_ + ": no control named '" + std::string(name) + "'");
    return found->second;
}

std::vector<DesktopControl*> DesktopWindow::Controls() const {
    std::vector<DesktopControl*> list;
    for (const auto& control : controls_)
        list.push_back(control.get());
    return list;
}

void DesktopWindow::LayoutControls() {
    // The size the window has now is its size from here on, so that a later change of one
    // dimension or limit does not undo what the user did. A full-screen or maximised size is
    // the platform's, not the window's own.
    if (constructed_ && native_->TopLevel()->windowState() == Qt::WindowNoState) {
        values_.Set("Width", Width());
        values_.Set("Height", Height());
    }
    for (const auto& control : controls_)
        control->FollowWindow(Width(), Height());
}

// The Tab key visits the controls that are Tab stops in TabIndex order and wraps round; the
// first of them has the focus when the window opens.
void DesktopWindow::ApplyTabOrder() {
    std::vector<DesktopControl*> stops;
    for (const auto& control : controls_)
        if (control->IsTabStop()) stops.push_back(control.get());
    std::stable_sort(stops.begin(), stops.end(),
                     [](auto* a, auto* b) { return a->TabIndex() < b->TabIndex(); });
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1]->Native().widget, stops[i]->Native().widget);
    if (!stops.empty()) {
        stops.front()->Native().widget->setFocus();
        return;
    }
    // With no Tab stop at all, the first control that a click would focus has the focus, so
    // that the keyboard reaches the window (scrolling a text, Escape).
    for (const auto& control : controls_)
        if (control->Native().widget->focusPolicy() & Qt::ClickFocus) {
            control->Native().widget->setFocus();
            return;
        }
}

// Of several push buttons with Default set, the first created answers Return.
void DesktopWindow::MarkDefaultButton() {
    bool marked = false;
    for (const auto& control : controls_) {
        control->ShowAsDefault(!marked && control->IsDefaultButton());
        marked = marked || control->IsDefaultButton();
    }
}

void DesktopWindow::ThrowWrongClass(std::string_view name, const DesktopControl& control,
                                    std::string_view expected) const {
    throw RuntimeException(registeredName_ + ": the control '" + std::string(name) + "' is a " +
                           control.ClassName() + ", not a " + std::string(expected));
}

// Every window the registry holds is one of these.
std::vector<DesktopWindow*> OpenWindows() {
    std::vector<DesktopWindow*> windows;
    for (RegisteredWindow* window : OpenRegisteredWindows())
        windows.push_back(static_cast<DesktopWindow*>(window));
    return windows;
}

DesktopWindow* _GetImplicitDesktopWindow(std::string_view registeredName) {
    for (DesktopWindow* window : OpenWindows())
        if (window->RegisteredName() == registeredName &&
            window->_ImplicitReference.Value() == window)
            return window;
    return nullptr;
}
