// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Windows in the frame the runtime draws where the desktop draws no title bars (Wayland
// compositors such as weston and GNOME's): the bar offers exactly the controls a window's
// settings allow, where the desktop sets them out, its controls mean what they say, and the
// window's own area keeps its size and its controls' places. The shadow round the window is
// not part of it for the compositor.
#include "platform/qt/window_system/wayland_shell.h"
#include "platform/qt/windows/desktop_title_bars.h"
#include "platform/qt/windows/title_bar.h"
#include "platform/qt/windows/window_frame.h"
#include "tests/gui_test_support.h"
#include "tests/pixel_support.h"
#include "tests/runtime_test_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The frame's shadow and edge line, on each side.
constexpr int kShadow = 10;
constexpr int kEdge = kShadow + 1;

// Counts the moves and resizes of the widgets it watches.
struct MoveCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) ++count;
        return false;
    }
};

class TitleBarTest : public ::testing::Test {
  protected:
    // The desktop's own settings are not read: the bars look as on a light desktop that sets
    // nothing out, unless a test says otherwise.
    void SetUp() override {
        ForceRuntimeTitleBars(true);
        ForceDesktopTitleBars(DesktopTitleBars{});
        observer_.visibleWindow = [this](QWindow* window, const VisibleWindow& visible) {
            declared_[window] = visible;
        };
        observer_.windowMenu = [this](QWindow* window, QPoint at) {
            menus_.emplace_back(window, at);
        };
        ObserveShellRequests(&observer_);
    }
    void TearDown() override {
        CloseAllWindows();
        ObserveShellRequests(nullptr);
        ForceDesktopTitleBars(std::nullopt);
        ForceRuntimeTitleBars(false);
    }

    ShellRequestObserver observer_;
    std::map<QWindow*, VisibleWindow> declared_;
    std::vector<std::pair<QWindow*, QPoint>> menus_;

    static TitleBar* Bar(TestWindow* window) {
        return window->Native()->window()->findChild<TitleBar*>();
    }
    // The names of the controls the bar shows, from left to right.
    static QStringList ShownControls(TestWindow* window) {
        QList<QAbstractButton*> buttons = Bar(window)->findChildren<QAbstractButton*>();
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        QStringList names;
        for (QAbstractButton* button : buttons)
            if (!button->isHidden()) names << button->accessibleName();
        return names;
    }
    // The names of the bar's controls as assistive technologies find them.
    static QStringList AccessibleControls(TestWindow* window) {
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Bar(window));
        QStringList names;
        for (int i = 0; i < bar->childCount(); ++i) {
            QAccessibleInterface* child = bar->child(i);
            EXPECT_EQ(bar->indexOfChild(child), i);
            names << child->text(QAccessible::Name);
        }
        return names;
    }
    static QAbstractButton* Control(TestWindow* window, const QString& name) {
        for (QAbstractButton* button : Bar(window)->findChildren<QAbstractButton*>())
            if (button->accessibleName() == name) return button;
        return nullptr;
    }
};

TEST_F(TitleBarTest, OffersExactlyTheControlsTheSettingsAllow) {
    struct Case {
        const char* what;
        bool resizeable, minimize, maximize, close;
        QStringList shown;
    };
    const Case cases[] = {
        {"the main window's: minimise and close", false, true, false, true, {"Minimize", "Close"}},
        {"the information windows': none", false, false, false, false, {}},
        {"a fixed-size window cannot be maximised", false, true, true, true, {"Minimize", "Close"}},
        {"a resizeable one can", true, true, true, true, {"Minimize", "Maximize", "Close"}},
        {"close alone", true, false, false, true, {"Close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* window = new TestWindow({.resizeable = c.resizeable});
        window->_SetProperties(SettingsBatch()
                                   .Boolean("HasCloseButton", c.close)
                                   .Boolean("HasMaximizeButton", c.maximize)
                                   .Boolean("HasMinimizeButton", c.minimize));
        EXPECT_EQ(ShownControls(window), c.shown);
        // Assistive technologies find the same controls, in the bar's order, and cannot press
        // a hidden one either.
        QStringList ordered = AccessibleControls(window);
        std::sort(ordered.begin(), ordered.end(), [&](const QString& a, const QString& b) {
            return Control(window, a)->x() < Control(window, b)->x();
        });
        EXPECT_EQ(ordered, c.shown);
        QWidget* top = window->Native()->window();
        for (const QString name : {"Minimize", "Maximize", "Close"}) {
            if (c.shown.contains(name)) continue;
            QAccessibleInterface* hidden =
                QAccessible::queryAccessibleInterface(Control(window, name));
            if (hidden->actionInterface())
                hidden->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            ProcessEvents();
            EXPECT_FALSE(top->isMinimized()) << name.toStdString();
            EXPECT_FALSE(top->isMaximized()) << name.toStdString();
            EXPECT_FALSE(window->IsClosed()) << name.toStdString();
        }
        window->Close();
    }
}

TEST_F(TitleBarTest, WindowKeepsItsOwnSizeAndTheFrameAddsTheBar) {
    for (const bool resizeable : {false, true}) {
        SCOPED_TRACE(resizeable ? "resizeable" : "fixed");
        auto* window = new TestWindow({.resizeable = resizeable});
        ProcessEvents();
        QWidget* area = window->Native();
        QWidget* top = area->window();
        ASSERT_NE(top, area);
        EXPECT_EQ(window->Width(), kTestWindowWidth);
        EXPECT_EQ(window->Height(), kTestWindowHeight);
        EXPECT_EQ(area->size(), QSize(534, 224));
        EXPECT_EQ(top->size(), QSize(534 + 2 * kEdge, 224 + 2 * kEdge + TitleBar::kHeight));
        EXPECT_EQ(area->pos(), QPoint(kEdge, kEdge + TitleBar::kHeight));
        EXPECT_EQ(window->NativeOf("txtPrice")->geometry(), QRect(120, 20, 120, 22));
        EXPECT_EQ(top->windowTitle(), QString::fromUtf8(kTestWindowTitle));
        EXPECT_TRUE(top->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(top->testAttribute(Qt::WA_TranslucentBackground));
        window->Close();
    }
}

// The compositor is told which part of the surface is the window: all but the shadow, with the
// limits of the window's size taken the same way; maximised, the window has no shadow and is
// its whole surface.
TEST_F(TitleBarTest, TheShadowIsNotPartOfTheWindowForTheCompositor) {
    struct Case {
        const char* what;
        bool resizeable;
        bool maximised;
        QRect geometry;
        QSize minimum, maximum;
    };
    const QSize fixed(534 + 2, 224 + 2 + TitleBar::kHeight);
    const Case cases[] = {
        {"a fixed-size window: its size is both limits", false, false,
         QRect(QPoint(kShadow, kShadow), fixed), fixed, fixed},
        {"a resizeable one: its own limits", true, false, QRect(QPoint(kShadow, kShadow), fixed),
         QSize(64 + 2, 64 + 2 + TitleBar::kHeight), QSize(1200 + 2, 800 + 2 + TitleBar::kHeight)},
        {"maximised: the whole surface", true, true, QRect(), QSize(), QSize()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* window = new TestWindow({.resizeable = c.resizeable});
        window->_SetProperties(SettingsBatch().Boolean("HasMaximizeButton", true));
        QWidget* top = window->Native()->window();
        if (c.maximised) top->showMaximized();
        ProcessEvents();
        ASSERT_TRUE(declared_.contains(top->windowHandle()));
        const VisibleWindow& declared = declared_[top->windowHandle()];
        if (c.maximised) {
            EXPECT_EQ(declared.geometry, top->rect());
            EXPECT_EQ(window->Native()->geometry(),
                      top->rect().adjusted(0, TitleBar::kHeight, 0, 0));
        } else {
            EXPECT_EQ(declared.geometry, c.geometry);
            EXPECT_EQ(declared.minimum, c.minimum);
            EXPECT_EQ(declared.maximum, c.maximum);
        }
        window->Close();
    }
}

// Where the compositor cannot be told that the shadow is not part of the window (Qt without its
// platform interface), there is none: the compositor would place and size the window by it.
TEST_F(TitleBarTest, NoShadowWhereTheCompositorCannotBeToldOfIt) {
    ObserveShellRequests(nullptr);
    auto* window = new TestWindow({.resizeable = true});
    ProcessEvents();
    QWidget* top = window->Native()->window();
    EXPECT_EQ(top->size(), QSize(534 + 2, 224 + 2 + TitleBar::kHeight));
    top->resize(top->size() + QSize(100, 50));
    ProcessEvents();
    EXPECT_EQ(window->Width(), 634) << "a size from the compositor is the whole window's";
}

// Around the window the shadow is see-through, darkest next to the window; the top corners
// are rounded (see-through outside the curve), the bottom ones square.
TEST_F(TitleBarTest, ASoftShadowAndRoundedTopCorners) {
    auto* window = new TestWindow();
    ProcessEvents();
    QWidget* top = window->Native()->window();
    const QImage shot = top->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const int right = top->width() - 1, bottom = top->height() - 1;
    const int midX = top->width() / 2, midY = top->height() / 2;
    EXPECT_EQ(qAlpha(shot.pixel(0, midY)), qAlpha(shot.pixel(right, midY)));
    EXPECT_LT(qAlpha(shot.pixel(0, midY)), qAlpha(shot.pixel(kShadow - 1, midY)));
    EXPECT_LT(qAlpha(shot.pixel(kShadow - 1, midY)), 128);
    EXPECT_EQ(qAlpha(shot.pixel(midX, kShadow + 5)), 255) << "the bar";
    EXPECT_LT(qAlpha(shot.pixel(kShadow, kShadow)), 128) << "the rounded top-left corner";
    EXPECT_LT(qAlpha(shot.pixel(right - kShadow, kShadow)), 128) << "top-right";
    EXPECT_EQ(qAlpha(shot.pixel(kShadow, bottom - kShadow)), 255) << "the square bottom corner";
}

// A right-click on the bar asks the compositor for its window menu, at that point of the
// window's surface; a left press does not.
TEST_F(TitleBarTest, RightClickOnTheBarOpensTheWindowMenu) {
    auto* window = new TestWindow();
    ProcessEvents();
    QWidget* top = window->Native()->window();
    QTest::mouseClick(Bar(window), Qt::LeftButton, {}, QPoint(100, 12));
    EXPECT_TRUE(menus_.empty());
    QTest::mousePress(Bar(window), Qt::RightButton, {}, QPoint(100, 12));
    QTest::mouseRelease(Bar(window), Qt::RightButton, {}, QPoint(100, 12));
    ASSERT_EQ(menus_.size(), 1U);
    EXPECT_EQ(menus_[0].first, top->windowHandle());
    EXPECT_EQ(menus_[0].second, QPoint(kEdge + 100, kEdge + 12));
    EXPECT_FALSE(window->IsClosed());
}

// Centring places the whole frame, title bar included, in the middle of the screen; the
// window's own area sits below the centre by half the bar.
TEST_F(TitleBarTest, CentringCentresTheWholeFrame) {
    auto* window = new TestWindow({.defaultLocation = 2});
    ProcessEvents();
    QWidget* top = window->Native()->window();
    ASSERT_NE(top, window->Native());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = top->frameGeometry();
    EXPECT_LE(std::abs(2 * frame.x() + frame.width() - (2 * area.x() + area.width())), 1);
    EXPECT_LE(std::abs(2 * frame.y() + frame.height() - (2 * area.y() + area.height())), 1);
    window->Close();
}

// The compositor resizes the window as it sees it, without the shadow: the size it gives is the
// visible window's, whose own area follows within its limits, with the shadow still round it.
TEST_F(TitleBarTest, ResizingTheFrameResizesTheWindowWithinItsLimits) {
    auto* window = new TestWindow({.resizeable = true});
    ProcessEvents();
    QWidget* top = window->Native()->window();
    const QSize visible = declared_[top->windowHandle()].geometry.size();
    top->resize(visible + QSize(100, 50));
    ProcessEvents();
    EXPECT_EQ(window->Width(), 634);
    EXPECT_EQ(window->Height(), 274);
    EXPECT_EQ(declared_[top->windowHandle()].geometry,
              QRect(QPoint(kShadow, kShadow), visible + QSize(100, 50)));
    top->resize(10, 10); // below the window's own minimum of 64 x 64
    ProcessEvents();
    EXPECT_EQ(window->Width(), 64);
    EXPECT_EQ(window->Height(), 64);
}

// The compositor tells a window its visible size again whenever it gains or loses the focus, as
// a press arrives. The window's controls stay where they are meanwhile: moved by the shadow's
// width even for a moment, a button pressed would be released beside itself.
TEST_F(TitleBarTest, TheVisibleSizeToldAgainMovesNoControl) {
    auto* window = new TestWindow({.resizeable = true});
    ProcessEvents();
    QWidget* top = window->Native()->window();
    const QSize whole = top->size();
    const QSize visible = declared_[top->windowHandle()].geometry.size();
    QWidget* button = window->NativeOf("btnCalculate");
    ASSERT_NE(button, nullptr);
    const QRect place(button->mapTo(top, QPoint(0, 0)), button->size());
    MoveCounter moves;
    for (QWidget* widget = button; widget != top; widget = widget->parentWidget())
        widget->installEventFilter(&moves);
    top->resize(visible);
    EXPECT_EQ(top->size(), whole) << "the shadow is round it again at once";
    ProcessEvents();
    EXPECT_EQ(moves.count, 0) << "the button or what holds it moved";
    EXPECT_EQ(QRect(button->mapTo(top, QPoint(0, 0)), button->size()), place);
    EXPECT_EQ(declared_[top->windowHandle()].geometry, QRect(QPoint(kShadow, kShadow), visible));
}

TEST_F(TitleBarTest, DoubleClickMaximisesOnlyAWindowThatMayBeMaximised) {
    for (const bool resizeable : {false, true}) {
        SCOPED_TRACE(resizeable ? "resizeable, with a maximise control" : "fixed");
        auto* window = new TestWindow({.resizeable = resizeable});
        window->_SetProperties(SettingsBatch().Boolean("HasMaximizeButton", true));
        ProcessEvents();
        QTest::mouseDClick(Bar(window), Qt::LeftButton, {}, QPoint(80, 15));
        ProcessEvents();
        EXPECT_EQ(window->Native()->window()->isMaximized(), resizeable);
        if (!resizeable) {
            EXPECT_EQ(window->Width(), kTestWindowWidth);
        }
        window->Close();
    }
}

// Both close the window as its close box would: it is closed and, once the event has been
// handled, deleted.
TEST_F(TitleBarTest, CloseControlAndTheCompositorsRequestCloseTheWindow) {
    const std::pair<const char*, void (*)(TestWindow*)> ways[] = {
        {"the close control",
         [](TestWindow* window) { QTest::mouseClick(Control(window, "Close"), Qt::LeftButton); }},
        {"the compositor's request",
         [](TestWindow* window) { window->Native()->window()->close(); }},
    };
    for (const auto& [what, ask] : ways) {
        SCOPED_TRACE(what);
        auto* window = new TestWindow();
        const WeakRef reference(window);
        const int live = TestWindow::live;
        ProcessEvents();
        ask(window);
        ProcessEvents();
        EXPECT_EQ(reference.Value(), nullptr);
        EXPECT_EQ(TestWindow::live, live - 1);
    }
}

TEST_F(TitleBarTest, MinimiseControlMinimisesAndShowBringsTheWindowBack) {
    auto* window = new TestWindow();
    ProcessEvents();
    QTest::mouseClick(Control(window, "Minimize"), Qt::LeftButton);
    ProcessEvents();
    QWidget* top = window->Native()->window();
    EXPECT_TRUE(top->isMinimized());
    window->Show();
    ProcessEvents();
    EXPECT_FALSE(top->isMinimized());
    EXPECT_TRUE(window->Visible());
}

TEST_F(TitleBarTest, WithoutATitleBarTheFrameIsOnlyItsBorder) {
    auto* window = new TestWindow();
    window->_SetProperties(SettingsBatch().Boolean("HasTitleBar", false));
    ProcessEvents();
    EXPECT_FALSE(Bar(window)->isVisible());
    EXPECT_EQ(window->Native()->window()->size(), QSize(534 + 2 * kEdge, 224 + 2 * kEdge));
    EXPECT_EQ(window->Width(), kTestWindowWidth);
}

// Assistive technologies see one window, named by its title, with named controls in its bar;
// the bar's controls take no keyboard focus, so the Tab order stays the window's own.
TEST_F(TitleBarTest, AccessibleAndOutOfTheTabOrder) {
    auto* window = new TestWindow();
    ProcessEvents();
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window->Native()->window());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->role(), QAccessible::Window);
    EXPECT_EQ(top->text(QAccessible::Name), QString::fromUtf8(kTestWindowTitle));
    for (const QString name : {"Minimize", "Close"}) {
        QAbstractButton* control = Control(window, name);
        ASSERT_NE(control, nullptr) << name.toStdString();
        EXPECT_EQ(control->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name), name);
    }
}

} // namespace

namespace {

// The title's colour on the bar: of the pixels of the bar's middle, where the title is centred
// (the icon and the controls lie at the ends), the one that stands out most from the bar.
QColor TitleInk(const QImage& whole) {
    const QImage bar = whole.copy(whole.width() / 3, 0, whole.width() / 3, whole.height());
    const QColor background = DominantColour(bar);
    QColor ink = background;
    for (int y = 0; y < bar.height(); ++y)
        for (int x = 0; x < bar.width(); ++x)
            if (Contrast(bar.pixelColor(x, y), background) > Contrast(ink, background))
                ink = bar.pixelColor(x, y);
    return ink;
}

} // namespace

// The bar shows whether its window is the active one, as desktops' own bars do: the title's
// colour changes clearly when another window becomes the active one.
TEST_F(TitleBarTest, ShowsWhetherItsWindowIsTheActiveOne) {
    auto* window = new TestWindow();
    window->Title("Active or not");
    auto* other = new TestWindow();
    const auto activate = [](TestWindow* which) {
        which->Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(which->Native()->window()));
        ProcessEvents();
    };
    activate(window);
    const QColor active = TitleInk(Bar(window)->grab().toImage());
    activate(other);
    const QColor inactive = TitleInk(Bar(window)->grab().toImage());
    EXPECT_GE(Contrast(active, inactive), 2.0) << active.name().toStdString() << " active, "
                                               << inactive.name().toStdString() << " inactive";
    EXPECT_GE(Contrast(active, DominantColour(Bar(window)->grab().toImage())), 4.5);
}

// Where the desktop sets the controls out, the bar puts them, at either end; a control the
// window does not offer stays away wherever the desktop would put it.
TEST_F(TitleBarTest, ControlsSitWhereTheDesktopSetsThemOut) {
    struct Case {
        const char* layout;
        bool resizeable;
        QStringList left, right;
    };
    const Case cases[] = {
        {"appmenu:minimize,maximize,close", true, {}, {"Minimize", "Maximize", "Close"}},
        {"close,minimize,maximize:", true, {"Close", "Minimize", "Maximize"}, {}},
        {"close:maximize,minimize", true, {"Close"}, {"Maximize", "Minimize"}},
        {"close,maximize:minimize", false, {"Close"}, {"Minimize"}},
        {"appmenu:close", true, {}, {"Close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        ForceDesktopTitleBars(DesktopTitleBars{ParseButtonLayout(QString::fromLatin1(c.layout))});
        auto* window = new TestWindow({.resizeable = c.resizeable});
        window->_SetProperties(SettingsBatch().Boolean("HasMaximizeButton", true));
        ProcessEvents();
        QStringList left, right;
        const int middle = Bar(window)->width() / 2;
        for (const QString& name : ShownControls(window))
            (Control(window, name)->x() < middle ? left : right) << name;
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        window->Close();
    }
}

// Dark where the desktop prefers dark: the bar and its title, not the window's own colours.
TEST_F(TitleBarTest, DarkBarOnADesktopThatPrefersDark) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        DesktopTitleBars bars;
        bars.dark = dark;
        ForceDesktopTitleBars(bars);
        auto* window = new TestWindow();
        window->Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window->Native()->window()));
        ProcessEvents();
        const QImage bar = Bar(window)->grab().toImage();
        const QColor colour = DominantColour(bar);
        EXPECT_EQ(colour.lightnessF() < 0.3, dark) << colour.name().toStdString();
        EXPECT_GE(Contrast(TitleInk(bar), colour), 4.5);
        EXPECT_EQ(window->Native()->palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xF0));
        window->Close();
    }
}

TEST(TitleBarLayout, ReadsTheDesktopsButtonLayout) {
    using enum TitleBarControl;
    struct Case {
        const char* layout;
        std::vector<TitleBarControl> left, right;
    };
    const Case cases[] = {
        {"appmenu:minimize,maximize,close", {}, {Minimize, Maximize, Close}},
        {"close,minimize,maximize:", {Close, Minimize, Maximize}, {}},
        {"icon:close", {}, {Close}},
        {"close:", {Close}, {}},
        {"minimize,close", {Minimize, Close}, {}}, // no colon: all at the left
        {":", {}, {}},
        {"", {}, {}},
        {"close,close:close,minimize", {Close}, {Minimize}},
        {" maximize , spacer ,close : menu", {Maximize, Close}, {}},
        {"close:minimize:maximize", {Close}, {}}, // a second colon ends the names
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const TitleBarLayout layout = ParseButtonLayout(QString::fromLatin1(c.layout));
        EXPECT_EQ(layout.left, c.left);
        EXPECT_EQ(layout.right, c.right);
    }
}

TEST(TitleBarLayout, DarkAndTheLayoutFromTheDesktopsSettings) {
    struct Case {
        const char* what;
        DesktopSettingsRead read;
        bool dark;
    };
    const Case cases[] = {
        {"nothing read", {}, false},
        {"the portal prefers dark", {.colorScheme = 1}, true},
        {"the portal prefers light over GNOME's dark",
         {.colorScheme = 2, .gnomeColorScheme = "prefer-dark"},
         false},
        {"no preference: GNOME's dark",
         {.colorScheme = 0, .gnomeColorScheme = "prefer-dark"},
         true},
        {"GNOME prefers light over a dark GTK theme",
         {.gnomeColorScheme = "prefer-light", .gtkTheme = "Adwaita:dark"},
         false},
        {"GNOME's default: the GTK theme",
         {.gnomeColorScheme = "default", .gtkTheme = "Adwaita:dark"},
         true},
        {"a dark GTK theme alone", {.gtkTheme = "Adwaita:dark"}, true},
        {"a light GTK theme", {.gtkTheme = "Adwaita"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TitleBarsFrom(c.read).dark, c.dark);
        EXPECT_EQ(TitleBarsFrom(c.read).layout, TitleBarLayout{}) << "close at the right";
    }
    const DesktopSettingsRead closeLeft{.buttonLayout = "close:"};
    EXPECT_EQ(TitleBarsFrom(closeLeft).layout.left, std::vector{TitleBarControl::Close});
}
