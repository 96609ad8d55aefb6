// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Windows on Qt: their settings, their events, the geometry and locks of their controls, the
// implicit instances; and the application object.
#include "tests/gui_test_support.h"
#include "tests/runtime_test_window.h"

#include "platform/core/runtime_exception.h"
#include "platform/qt/application/desktop_application.h"
#include "platform/qt/window_system/x11_window_hints.h"
#include "platform/qt/windows/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The DesignRect fields are cast to int, so any fraction is dropped.
QRect ToQRect(const DesignRect& r) {
    return QRect(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.width),
                 static_cast<int>(r.height));
}

// The QRect is built from the control's own Left, Top, Width and Height. This lets tests compare
// the control's values with the native widget's geometry.
QRect Geometry(const DesktopControl& control) {
    return QRect(static_cast<int>(control.Left()), static_cast<int>(control.Top()),
                 static_cast<int>(control.Width()), static_cast<int>(control.Height()));
}

// The result counts how often an event name appears in a window's event log.
long Count(const std::vector<std::string>& list, const std::string& item) {
    return std::count(list.begin(), list.end(), item);
}

class WindowTest : public ::testing::Test {
  protected:
    // TearDown closes every window the test made with new, so each test starts with none.
    void TearDown() override { CloseAllWindows(); }
};

} // namespace

// ---- settings through Qt

TEST_F(WindowTest, FixedWindowHasItsTitleSizeAndTitleBarButtons) {
    auto* window = new TestWindow();
    QWidget* native = window->Native();

    EXPECT_EQ(native->windowTitle(), QString::fromUtf8(kTestWindowTitle));
    EXPECT_EQ(window->Title(), kTestWindowTitle);
    EXPECT_EQ(native->size(), QSize(534, 224));
    // The minimum and maximum equal the size, and that is what fixes the window at 534 x 224.
    EXPECT_EQ(native->minimumSize(), QSize(534, 224));
    EXPECT_EQ(native->maximumSize(), QSize(534, 224));

    const Qt::WindowFlags flags = native->windowFlags();
    EXPECT_EQ(native->windowType(), Qt::Window);
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    // The user cannot resize it either.
    native->resize(700, 400);
    // The resize to 700 x 400 is held back by the equal minimum and maximum.
    EXPECT_EQ(native->size(), QSize(534, 224));
}

TEST_F(WindowTest, BackgroundColourShowsOnlyWithHasBackgroundColor) {
    // This is the platform's own window colour, expected whenever HasBackgroundColor is false.
    const QColor platform = QApplication::palette().color(QPalette::Window);
    for (const bool has : {true, false}) {
        SCOPED_TRACE(has ? "HasBackgroundColor true" : "HasBackgroundColor false");
        auto* window = new TestWindow({.hasBackgroundColor = has});
        QWidget* native = window->Native();
        EXPECT_EQ(window->HasBackgroundColor(), has);
        EXPECT_EQ(native->autoFillBackground(), has);
        // TestWindow's background colour is 0xF0F0F0. It shows only while the flag is on.
        EXPECT_EQ(native->palette().color(QPalette::Window),
                  has ? QColor(0xF0, 0xF0, 0xF0) : platform);

        // Switching it later shows or hides the colour set earlier.
        window->HasBackgroundColor(!has);
        EXPECT_EQ(native->autoFillBackground(), !has);
        EXPECT_EQ(native->palette().color(QPalette::Window),
                  !has ? QColor(0xF0, 0xF0, 0xF0) : platform);
        // Each case closes its window and runs events, so the next case starts from a fresh one.
        window->Close();
        ProcessEvents();
    }
}

TEST_F(WindowTest, ResizeableWindowStaysWithinItsLimits) {
    auto* window = new TestWindow({.resizeable = true});
    QWidget* native = window->Native();
    EXPECT_EQ(native->size(), QSize(534, 224));
    EXPECT_EQ(native->minimumSize(), QSize(64, 64));
    EXPECT_EQ(native->maximumSize(), QSize(1200, 800));

    const struct {
        QSize asked, got;
    } cases[] = {{{700, 300}, {700, 300}}, {{2000, 2000}, {1200, 800}}, {{10, 10}, {64, 64}}};
    for (const auto& c : cases) {
        native->resize(c.asked);
        // Events are run before Width and Height are read back from the window object.
        ProcessEvents();
        EXPECT_EQ(native->size(), c.got);
        EXPECT_EQ(window->Width(), c.got.width());
        EXPECT_EQ(window->Height(), c.got.height());
    }
}

TEST_F(WindowTest, UserResizeSurvivesALaterSizeSetting) {
    auto* window = new TestWindow({.resizeable = true});
    QWidget* native = window->Native();
    native->resize(700, 300); // as the user would
    ProcessEvents();
    window->Height(400);
    // Only the height changes: the user's width of 700 stays, instead of the design width of 534.
    EXPECT_EQ(native->size(), QSize(700, 400));
}

TEST_F(WindowTest, FullScreenIsEnteredAndLeft) {
    auto* window = new TestWindow({.resizeable = true});
    window->_SetProperties(SettingsBatch().Boolean("FullScreen", true));
    EXPECT_TRUE(window->Native()->isFullScreen());
    window->_SetProperties(SettingsBatch().Boolean("FullScreen", false));
    EXPECT_FALSE(window->Native()->isFullScreen());
    // After full screen is left, the window is still shown.
    EXPECT_TRUE(window->Visible());
}

TEST_F(WindowTest, HiddenWindowIsBuiltHiddenAndShownOnRequest) {
    auto* window = new TestWindow({.visible = false});
    EXPECT_FALSE(window->Native()->isVisible());
    EXPECT_FALSE(window->Visible());
    // A hidden window has run Layout, CreateControls and Opening, but not Shown.
    EXPECT_EQ(window->events, (std::vector<std::string>{"Layout", "CreateControls", "Opening"}));

    window->Show();
    EXPECT_TRUE(window->Native()->isVisible());
    EXPECT_TRUE(window->Visible());
    // At its first show the window already has all its controls.
    EXPECT_EQ(window->controlsAtFirstShow, window->Controls().size());
}

TEST_F(WindowTest, ShowBringsBackAMinimisedWindow) {
    auto* window = new TestWindow();
    window->Native()->showMinimized();
    ASSERT_TRUE(window->Native()->isMinimized());

    window->Show();
    EXPECT_FALSE(window->Native()->isMinimized());
    EXPECT_TRUE(window->Native()->isVisible());
    EXPECT_TRUE(window->Visible());
}

TEST_F(WindowTest, VisibleWindowIsShownAfterConstructionWithAllControlsInPlace) {
    auto* window = new TestWindow();
    EXPECT_TRUE(window->Native()->isVisible());
    EXPECT_TRUE(window->Visible());
    // All nine controls exist at the first show, and txtResult already sits at its design place.
    EXPECT_EQ(window->controlsAtFirstShow, 9u);
    EXPECT_EQ(ToQRect(window->resultAtFirstShow), ToQRect(kResultRect));
    for (DesktopControl* control : window->Controls()) {
        SCOPED_TRACE(control->Name());
        EXPECT_TRUE(NativeWidget(*control)->isVisible());
        EXPECT_EQ(NativeWidget(*control)->parentWidget(), window->Native());
    }
}

TEST_F(WindowTest, DefaultLocationTwoCentresOnThePrimaryScreen) {
    auto* window = new TestWindow({.defaultLocation = 2});
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QPoint windowCentre = window->Native()->frameGeometry().center();
    // Centring halves whole pixels, so the centres may differ by one pixel.
    EXPECT_LE(std::abs(windowCentre.x() - screenCentre.x()), 1);
    EXPECT_LE(std::abs(windowCentre.y() - screenCentre.y()), 1);
}

// The whole window is centred, frame included: the inner part moves by half the difference
// of the frame's sides. With no frame known the inner part itself is centred.
TEST(WindowPlacement, CentresTheWholeWindowInItsFrame) {
    const QRect screen(0, 0, 1280, 800);
    const QRect panelled(0, 30, 1280, 770); // a panel at the top
    const struct {
        const char* desktop;
        QRect area;
        QSize inner;
        QMargins frame; // left, top, right, bottom
        QPoint expected;
    } cases[] = {
        {"nothing known", screen, {534, 224}, {}, {373, 288}},
        {"openbox", screen, {534, 224}, {1, 20, 1, 1}, {373, 297}},
        {"openbox, resize handles", screen, {600, 576}, {1, 20, 1, 5}, {340, 119}},
        {"a wide left border", screen, {234, 398}, {10, 30, 2, 2}, {527, 215}},
        {"a panel above", panelled, {534, 224}, {1, 20, 1, 1}, {373, 312}},
        {"odd sizes", screen, {235, 399}, {1, 21, 0, 0}, {523, 211}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop);
        const QPoint inner = CentredInnerPosition(c.area, c.inner, c.frame);
        EXPECT_EQ(inner, c.expected);
        // The outer frame's centre is the area's, to half a pixel.
        const QRect outer = QRect(inner, c.inner).marginsAdded(c.frame);
        // Doubled coordinates compare the centres without halving, so a leftover odd pixel is
        // allowed.
        EXPECT_LE(std::abs(2 * outer.x() + outer.width() - (2 * c.area.x() + c.area.width())), 1);
        EXPECT_LE(std::abs(2 * outer.y() + outer.height() - (2 * c.area.y() + c.area.height())), 1);
    }
}

// A window larger than the screen's work area, in either direction, opens with its title bar
// and its top-left corner on the screen, where it can be taken and moved; in the direction it
// fits it is still centred.
TEST(WindowPlacement, AWindowLargerThanTheScreenKeepsItsTitleBarOnIt) {
    const QRect screen(0, 0, 1280, 800);
    const QRect panelled(0, 32, 1920, 1168); // 1920 x 1200 with a panel at the top
    const QRect second(1280, 0, 320, 240);   // a small screen right of the first
    const struct {
        const char* desktop;
        QRect area;
        QSize inner;
        QMargins frame;
        QPoint expected;
    } cases[] = {
        {"larger both ways", screen, {1300, 900}, {1, 20, 1, 1}, {1, 20}},
        {"only wider", screen, {1300, 200}, {1, 20, 1, 1}, {1, 309}},
        {"only taller", screen, {200, 900}, {1, 20, 1, 1}, {540, 20}},
        {"the licence at 3x under a panel", panelled, {1800, 1728}, {}, {60, 32}},
        {"the main window on a 320 x 240 screen", second, {534, 224}, {1, 20, 1, 1}, {1281, 20}},
        {"exactly the screen's size", screen, {1278, 779}, {1, 20, 1, 1}, {1, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop);
        const QPoint inner = CentredInnerPosition(c.area, c.inner, c.frame);
        EXPECT_EQ(inner, c.expected);
        const QRect outer = QRect(inner, c.inner).marginsAdded(c.frame);
        // Whatever the sizes, the frame's top-left corner, where the title bar starts, stays
        // inside the area.
        EXPECT_TRUE(c.area.contains(outer.topLeft()));
    }
}

// ---- window events

TEST_F(WindowTest, LayoutCreateControlsAndOpeningRunOnceInOrderBeforeTheWindowShows) {
    auto* window = new TestWindow();
    EXPECT_EQ(window->events,
              (std::vector<std::string>{"Layout", "CreateControls", "Opening", "Shown"}));

    // Hiding and showing again, and a further Show, do not run Opening a second time, nor Closing.
    window->Visible(false);
    window->Visible(true);
    window->Show();
    EXPECT_EQ(Count(window->events, "Opening"), 1);
    EXPECT_EQ(Count(window->events, "Closing"), 0);

    // Close logs Closing, marks the window closed and hides it.
    window->Close();
    EXPECT_EQ(window->events.back(), "Closing");
    EXPECT_TRUE(window->IsClosed());
    EXPECT_FALSE(window->Visible());
    EXPECT_FALSE(window->Native()->isVisible());
    window->Close(); // a second Close does nothing
    EXPECT_EQ(Count(window->events, "Closing"), 1);
}

TEST_F(WindowTest, CloseBoxClosesTheWindow) {
    // The count of live TestWindows is taken first, so the end of this window can be measured
    // against it.
    const int live = TestWindow::live;
    auto* window = new TestWindow();
    WeakRef ref(window);
    window->Native()->close(); // what the close box does
    EXPECT_EQ(window->events.back(), "Closing");
    EXPECT_TRUE(window->IsClosed());
    // The weak reference is checked only after events have run. By then the closed window is gone
    // and the live count is back where it started.
    ProcessEvents();
    EXPECT_EQ(ref.Value(), nullptr);
    EXPECT_EQ(TestWindow::live, live);
}

// ---- geometry and locks

TEST_F(WindowTest, ControlsSitAtTheirDesignPlaces) {
    auto* window = new TestWindow();
    const struct {
        const char* name;
        DesignRect rect;
    } cases[] = {
        {"lblPrice", kPriceLabelRect}, {"txtPrice", kPriceRect}, {"txtPeople", kPeopleRect},
        {"txtTip", kTipRect},          {"txtNotes", kNotesRect}, {"txtResult", kResultRect},
        {"lblTotal", kTotalRect},      {"btnClear", kClearRect}, {"btnCalculate", kCalculateRect}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Geometry(*window->Get<DesktopControl>(c.name)), ToQRect(c.rect));
        // Each control is checked twice, through its own values and through the native widget's
        // geometry.
        EXPECT_EQ(window->NativeOf(c.name)->geometry(), ToQRect(c.rect));
    }
}

TEST_F(WindowTest, LockedControlsFollowTheWindowWithoutDrift) {
    auto* window = new TestWindow({.resizeable = true});
    QWidget* native = window->Native();
    // Sizes set by the user (the native window) and by code (the window's setters), shrinking
    // below the controls' sizes and growing back.
    const struct {
        int width, height;
        bool byCode;
    } sizes[] = {{634, 274, false}, {64, 64, false}, {1200, 800, true}, {534, 224, false},
                 {700, 300, true},  {64, 64, true},  {534, 224, true}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) +
                     (s.byCode ? " by code" : " by the user"));
        if (s.byCode) {
            window->Width(s.width);
            window->Height(s.height);
        } else {
            native->resize(s.width, s.height);
        }
        ProcessEvents();
        ASSERT_EQ(native->size(), QSize(s.width, s.height));
        // dw and dh are the changes from the design size, 534 x 224. At 634 x 274 they are 100 and
        // 50, so txtResult becomes 354 x 104 and btnCalculate moves to (514, 232).
        const int dw = s.width - 534, dh = s.height - 224;
        // Locked on all four sides: stretches (never below nothing).
        EXPECT_EQ(window->NativeOf("txtResult")->geometry(),
                  QRect(260, 84, std::max(0, 254 + dw), std::max(0, 54 + dh)));
        // Locked right and bottom: keeps its distances to those edges.
        EXPECT_EQ(window->NativeOf("btnCalculate")->geometry(), QRect(414 + dw, 182 + dh, 100, 22));
        // Locked left and top: stays.
        EXPECT_EQ(window->NativeOf("txtPrice")->geometry(), ToQRect(kPriceRect));
        // The list ends back at 534 x 224 after shrinking and growing, so any drift left over
        // would show here.
        EXPECT_EQ(window->NativeOf("btnClear")->geometry(), ToQRect(kClearRect));
    }
}

TEST_F(WindowTest, ChangingOneValueOfAFollowingControlKeepsTheOthers) {
    auto* window = new TestWindow({.resizeable = true});
    QWidget* native = window->Native();
    native->resize(634, 274);
    ProcessEvents();

    auto* result = window->Get<DesktopControl>("txtResult"); // stretched to 354x104
    // Setting Top alone keeps the left, width and height it had from following the window.
    result->Top(90);
    EXPECT_EQ(Geometry(*result), QRect(260, 90, 354, 104));
    auto* calculate = window->Get<DesktopControl>("btnCalculate"); // moved to 514, 232
    calculate->Width(120);
    EXPECT_EQ(Geometry(*calculate), QRect(514, 232, 120, 22));

    // Both still follow the window from their new places.
    native->resize(534, 224);
    ProcessEvents();
    EXPECT_EQ(Geometry(*result), QRect(260, 90, 254, 54));
    EXPECT_EQ(Geometry(*calculate), QRect(414, 182, 120, 22));
}

// ---- implicit instances

TEST_F(WindowTest, ImplicitInstanceIsTheOpenSelfReferringWindow) {
    // No implicit instance exists before ImplicitTestWindow is first called.
    ASSERT_EQ(_GetImplicitDesktopWindow(kTestWindowName), nullptr);

    TestWindow* first = ImplicitTestWindow();
    EXPECT_EQ(_GetImplicitDesktopWindow(kTestWindowName), first);
    // A second call returns the same window instead of building another.
    EXPECT_EQ(ImplicitTestWindow(), first);
    first->Visible(false); // a hidden window is still open
    EXPECT_EQ(_GetImplicitDesktopWindow(kTestWindowName), first);

    const int serial = first->serial;
    const int live = TestWindow::live;
    WeakRef ref(first);
    first->Close();
    // A closed window stops being the implicit instance at once, even before it is deleted.
    EXPECT_EQ(_GetImplicitDesktopWindow(kTestWindowName), nullptr);
    ProcessEvents();
    EXPECT_EQ(ref.Value(), nullptr);
    // Once events have run, the closed window is deleted and the live count drops by one.
    EXPECT_EQ(TestWindow::live, live - 1);

    TestWindow* second = ImplicitTestWindow();
    // After a close, the next call builds a new window with a different serial.
    EXPECT_NE(second->serial, serial);
    EXPECT_EQ(_GetImplicitDesktopWindow(kTestWindowName), second);
}

TEST_F(WindowTest, OnlyAWindowReferringToItselfIsTheImplicitInstance) {
    auto* plain = new TestWindow();
    auto* other = new TestWindow();
    // Windows made with new are not implicit instances, even with the same name.
    EXPECT_EQ(_GetImplicitDesktopWindow(kTestWindowName), nullptr);
    plain->_ImplicitReference = WeakRef(other); // refers to another window
    EXPECT_EQ(_GetImplicitDesktopWindow(kTestWindowName), nullptr);
    other->_ImplicitReference = WeakRef(other);
    // A window counts as the implicit instance only when its reference points to itself.
    EXPECT_EQ(_GetImplicitDesktopWindow(kTestWindowName), other);
    // An unknown name finds no window.
    EXPECT_EQ(_GetImplicitDesktopWindow("OtherWindow.OtherWindow"), nullptr);
}

// ---- the application

TEST(Application, VersionDataReadsBack) {
    // The App object made during the test entry's start-up must exist.
    DesktopApplication* app = _GetAppObject();
    ASSERT_NE(app, nullptr);
    // The long version ends in a multi-byte UTF-8 sequence, to show that non-ASCII text comes back
    // byte for byte.
    app->_x_SetVersionData(1, 2, 3, 4, 5, "1.2.3 (build 4) \xE2\x82\xAC", "1.2.3", "Pelmora bill");
    EXPECT_EQ(app->MajorVersion(), 1);
    EXPECT_EQ(app->MinorVersion(), 2);
    EXPECT_EQ(app->BugVersion(), 3);
    EXPECT_EQ(app->NonReleaseVersion(), 4);
    EXPECT_EQ(app->StageCode(), 5);
    EXPECT_EQ(app->LongVersion(), "1.2.3 (build 4) \xE2\x82\xAC");
    EXPECT_EQ(app->ShortVersion(), "1.2.3");
    EXPECT_EQ(app->PackageInfo(), "Pelmora bill");
}

TEST(Application, StartUpSettingsCannotChangeOnceTheApplicationExists) {
    // Once the application exists, each start-up setting throws and leaves things as they were, so
    // HiDPI support stays on.
    EXPECT_THROW(_SetSupportsHiDPI(false), RuntimeException);
    EXPECT_TRUE(SupportsHiDPI());
    EXPECT_THROW(_EnableDarkModeSupport(), RuntimeException);
    // A second application object is refused, and the first one stays in place.
    EXPECT_THROW(new DesktopApplication(), RuntimeException);
    EXPECT_NE(_GetAppObject(), nullptr);
}

TEST(Application, QuitWithoutARunningLoopRecordsTheStatus) {
    // With no event loop running, Quit only records the status, which RequestedExitStatus then
    // returns.
    Quit(3);
    EXPECT_EQ(RequestedExitStatus(), 3);
    Quit(0); // Quit's status is process-wide; leave it as the other tests expect it
    EXPECT_EQ(RequestedExitStatus(), 0);
}
