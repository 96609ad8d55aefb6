// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Windows in the frame the runtime draws where the desktop draws no title bars (Wayland
// compositors such as weston and GNOME's): the bar offers exactly the controls a window's
// settings allow, its controls mean what they say, and the window's own area keeps its size
// and its controls' places.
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

namespace {

class TitleBarTest : public ::testing::Test {
  protected:
    void SetUp() override { ForceRuntimeTitleBars(true); }
    void TearDown() override {
        CloseAllWindows();
        ForceRuntimeTitleBars(false);
    }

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
        const int border = resizeable ? 4 : 1;
        EXPECT_EQ(top->size(), QSize(534 + 2 * border, 224 + 2 * border + TitleBar::kHeight));
        EXPECT_EQ(area->pos(), QPoint(border, border + TitleBar::kHeight));
        EXPECT_EQ(window->NativeOf("txtPrice")->geometry(), QRect(120, 20, 120, 22));
        EXPECT_EQ(top->windowTitle(), QString::fromUtf8(kTestWindowTitle));
        EXPECT_TRUE(top->windowFlags().testFlag(Qt::FramelessWindowHint));
        window->Close();
    }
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

TEST_F(TitleBarTest, ResizingTheFrameResizesTheWindowWithinItsLimits) {
    auto* window = new TestWindow({.resizeable = true});
    ProcessEvents();
    QWidget* top = window->Native()->window();
    top->resize(top->size() + QSize(100, 50));
    ProcessEvents();
    EXPECT_EQ(window->Width(), 634);
    EXPECT_EQ(window->Height(), 274);
    top->resize(10, 10); // below the window's own minimum of 64 x 64
    ProcessEvents();
    EXPECT_EQ(window->Width(), 64);
    EXPECT_EQ(window->Height(), 64);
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
    EXPECT_EQ(window->Native()->window()->size(), QSize(536, 226));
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
