// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "tests/runtime_test_window.h"

#include "platform/core/runtime_exception.h"
#include "platform/qt/base/runtime_testing.h"
#include "tests/gui_test_support.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

// Notes the native window's Show events so tests can tell what was in place when the window
// first appeared.
class ShowProbe : public QObject {
  public:
    // The probe keeps the window pointer without owning it; TestWindow deletes the probe in its
    // own destructor.
    explicit ShowProbe(TestWindow* window) : window_(window) {}

  protected:
    // Only Show events are noted. Passing on the base class result, which is false for a plain
    // QObject, lets every event go on to the widget, so the probe watches without changing
    // anything.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) window_->RecordShow();
        return QObject::eventFilter(watched, event);
    }

  private:
    TestWindow* window_;
};

// Writes one Integer entry per side in the order Left, Top, Width, Height. Callers chain more
// entries onto the result, as in Place(kPriceRect).Integer("TabIndex", 0).
SettingsBatch Place(const DesignRect& rect) {
    return SettingsBatch()
        .Integer("Left", rect.left)
        .Integer("Top", rect.top)
        .Integer("Width", rect.width)
        .Integer("Height", rect.height);
}

namespace {

// Every control here shares the same font settings. FontUnit is written as a one-byte Byte and not
// as an Integer. Bold, Italic and Underline are always off, so only the name and size differ
// between controls.
SettingsBatch Font(std::string_view name, float size) {
    return SettingsBatch()
        .Text("FontName", name)
        .Single("FontSize", size)
        .Byte("FontUnit", 0)
        .Boolean("Bold", false)
        .Boolean("Italic", false)
        .Boolean("Underline", false);
}

// One Boolean per edge. CreateControls passes all four true for txtResult and only right and
// bottom for btnCalculate.
SettingsBatch Locks(bool left, bool top, bool right, bool bottom) {
    return SettingsBatch()
        .Boolean("LockLeft", left)
        .Boolean("LockTop", top)
        .Boolean("LockRight", right)
        .Boolean("LockBottom", bottom);
}

} // namespace

// The shared built counter is raised first and gives serial its value, so the first window gets 1
// and each later one the next number. live counts this window from here until the destructor
// lowers it again.
TestWindow::TestWindow(TestWindowOptions options)
    : DesktopWindow(kTestWindowName), serial(++built), options_(options) {
    ++live;
    Construct();
}

// Lowering live lets tests check that closed windows were really deleted. The probe made in Layout
// is deleted here; if Layout never ran it is still nullptr, and deleting a null pointer does
// nothing.
TestWindow::~TestWindow() {
    --live;
    delete showProbe_;
}

QWidget* TestWindow::Native() const { return NativeWidget(*this); }

// The name must belong to a control that already exists, because the lookup result is dereferenced
// directly.
QWidget* TestWindow::NativeOf(std::string_view name) const {
    return NativeWidget(*_ControlByName(name));
}

// "Shown" is logged on every Show. The snapshot is taken only while controlsAtFirstShow is still
// 0. If no controls existed at the first show, the count stays 0 and a later show takes the
// snapshot again.
void TestWindow::RecordShow() {
    events.push_back("Shown");
    if (controlsAtFirstShow != 0) return;
    controlsAtFirstShow = Controls().size();
    const QWidget* result = NativeOf("txtResult");
    // The native geometry is stored in left, top, width, height order, so it compares field by
    // field with a DesignRect such as kResultRect.
    resultAtFirstShow = {result->x(), result->y(), result->width(), result->height()};
}

// The filter is installed before the settings batch that carries Visible, so a show caused by
// those settings is still recorded.
void TestWindow::Layout() {
    events.push_back("Layout");
    // The pointer is kept so that the destructor can delete the probe.
    showProbe_ = new ShowProbe(this);
    Native()->installEventFilter(showProbe_);
    BackgroundColor(ColorGroup(kWindowColor));
    // The size limits of 64 to 1200 by 64 to 800 surround the 534 x 224 design size. Only
    // Resizeable, DefaultLocation, Visible and HasBackgroundColor come from TestWindowOptions.
    _SetProperties(SettingsBatch()
                       .Integer("Width", kTestWindowWidth)
                       .Integer("Height", kTestWindowHeight)
                       .Integer("MinimumWidth", 64)
                       .Integer("MinimumHeight", 64)
                       .Integer("MaximumWidth", 1200)
                       .Integer("MaximumHeight", 800)
                       .Integer("Type", 0)
                       .Text("Title", kTestWindowTitle)
                       .Boolean("HasCloseButton", true)
                       .Boolean("HasMaximizeButton", false)
                       .Boolean("HasMinimizeButton", true)
                       .Boolean("HasFullScreenButton", false)
                       .Boolean("HasTitleBar", true)
                       .Boolean("Resizeable", options_.resizeable)
                       .Boolean("FullScreen", false)
                       .Integer("DefaultLocation", options_.defaultLocation)
                       .Boolean("Visible", options_.visible)
                       .Boolean("HasBackgroundColor", options_.hasBackgroundColor));
}

// Each control is added under a name and then fetched back by that name to receive its settings.
// Later lookups, such as NativeOf("txtResult"), use the same names.
void TestWindow::CreateControls() {
    events.push_back("CreateControls");

    _AddControl(std::make_unique<DesktopLabel>(), "lblPrice");
    _ControlByName("lblPrice")
        ->_SetProperties(Place(kPriceLabelRect)
                             .Text("Text", "Price")
                             .Append(Font("System", 15))
                             .Boolean("TabStop", false));
    // The signature string describes the MouseDown handler. Its Boolean result comes from
    // claimLabelPress.
    _ControlByName("lblPrice")
        ->AddHandler("MouseDown", Delegate(this, &TestWindow::lblPrice_MouseDown,
                                           "( DesktopLabel, Integer, Integer ) as Boolean"));

    // Created in a different order from the Tab order: price, people, tip.
    const struct {
        const char* name;
        DesignRect rect;
        std::int64_t tabIndex;
    } fields[] = {
        {"txtTip", kTipRect, 2}, {"txtPrice", kPriceRect, 0}, {"txtPeople", kPeopleRect, 1}};
    // The fields are created in the order tip, price, people, while TabIndex runs price 0, people
    // 1, tip 2. txtNotes and txtResult continue with 3 and 4.
    for (const auto& field : fields) {
        _AddControl(std::make_unique<DesktopTextField>(), field.name);
        // The colour setters are called through DesktopTextField, so the looked-up control is cast
        // to that type.
        auto* control = static_cast<DesktopTextField*>(_ControlByName(field.name));
        control->BackgroundColor(ColorGroup(kFieldBackground));
        control->TextColor(ColorGroup(kFieldText));
        control->_SetProperties(Place(field.rect)
                                    .Integer("TabIndex", field.tabIndex)
                                    .Boolean("TabStop", true)
                                    .Append(Font("System", 15))
                                    .Text("Text", ""));
    }

    _AddControl(std::make_unique<DesktopTextArea>(), "txtNotes");
    _ControlByName("txtNotes")
        ->_SetProperties(Place(kNotesRect)
                             .Integer("TabIndex", 3)
                             .Boolean("AllowTabs", false)
                             .Boolean("ReadOnly", false)
                             .Append(Font("System", 15)));

    // txtResult is locked on all four sides and starts read-only with "Total: 0.00". It is the
    // only control here set in Courier.
    _AddControl(std::make_unique<DesktopTextArea>(), "txtResult");
    _ControlByName("txtResult")
        ->_SetProperties(Place(kResultRect)
                             .Append(Locks(true, true, true, true))
                             .Integer("TabIndex", 4)
                             .Boolean("AllowTabs", false)
                             .Boolean("ReadOnly", true)
                             .Text("Text", "Total: 0.00")
                             .Append(Font("Courier", 15))
                             .Double("LineSpacing", 1.0)
                             .Double("LineHeight", 0.0));

    _AddControl(std::make_unique<DesktopLabel>(), "lblTotal");
    // The text colour goes through a DesktopLabel cast before the settings batch is applied.
    static_cast<DesktopLabel*>(_ControlByName("lblTotal"))->TextColor(ColorGroup(kTotalText));
    _ControlByName("lblTotal")
        ->_SetProperties(Place(kTotalRect).Text("Text", "0.00").Append(Font("System", 15)));

    // Both are default buttons; Return presses the first one created.
    const struct {
        const char* name;
        DesignRect rect;
        const char* caption;
        bool lockedBottomRight;
    } buttons[] = {{"btnCalculate", kCalculateRect, "Calculate", true},
                   {"btnClear", kClearRect, "Clear", false}};
    // Both buttons get Default true and TabStop false. btnClear gets no Locks entries at all.
    for (const auto& button : buttons) {
        _AddControl(std::make_unique<DesktopButton>(), button.name);
        SettingsBatch batch = Place(button.rect)
                                  .Text("Caption", button.caption)
                                  .Boolean("Default", true)
                                  .Boolean("TabStop", false)
                                  .Append(Font("System", 15));
        // The lock entries are appended after the font, so they come last in btnCalculate's batch.
        if (button.lockedBottomRight) batch.Append(Locks(false, false, true, true));
        _ControlByName(button.name)->_SetProperties(batch);
        // Both buttons share btn_Pressed, which tells them apart by the button pointer it records.
        _ControlByName(button.name)
            ->AddHandler("Pressed", Delegate(this, &TestWindow::btn_Pressed, "( DesktopButton )"));
    }
}

void TestWindow::Event_Opening() { events.push_back("Opening"); }

void TestWindow::Event_Closing() { events.push_back("Closing"); }

// The button is recorded before the throw, so a test still sees the press when failPressWith makes
// the handler raise.
void TestWindow::btn_Pressed(DesktopButton* button) {
    pressed.push_back(button);
    if (!failPressWith.empty()) throw RuntimeException(failPressWith);
}

// The coordinates are kept in arrival order. The return value tells the runtime whether the label
// claims the press.
bool TestWindow::lblPrice_MouseDown(DesktopLabel*, std::int64_t x, std::int64_t y) {
    labelPresses.emplace_back(x, y);
    return claimLabelPress;
}

// Returns the open window registered under kTestWindowName when there is one. Otherwise it creates
// a window whose _ImplicitReference holds a weak reference to itself.
TestWindow* ImplicitTestWindow() {
    if (DesktopWindow* open = _GetImplicitDesktopWindow(kTestWindowName))
        return static_cast<TestWindow*>(open);
    auto* window = new TestWindow();
    window->_ImplicitReference = WeakRef(window);
    return window;
}

// Closes each window that OpenWindows reports. ProcessEvents runs once after all the Close calls
// so that the pending close work is done before the next test.
void CloseAllWindows() {
    for (DesktopWindow* window : OpenWindows())
        window->Close();
    ProcessEvents();
}
