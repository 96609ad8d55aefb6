// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Where the compositor places the windows (Wayland), a window opens over the main window, the
// application's first, by naming it as its parent; it stays a window of its own. Elsewhere no
// window names a parent and the runtime places them itself.
#include "platform/qt/windows/window_placement.h"
#include "tests/gui_test_support.h"
#include "tests/runtime_test_window.h"

#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

QWindow* Handle(TestWindow* window) { return window->Native()->window()->windowHandle(); }

class WindowParentTest : public ::testing::Test {
  protected:
    void TearDown() override {
        CloseAllWindows();
        ForcePlacingByParent(std::nullopt);
    }
};

TEST_F(WindowParentTest, OnWaylandWindowsOpenOverTheMainWindow) {
    ForcePlacingByParent(true);
    auto* main = new TestWindow();
    auto* about = new TestWindow({.visible = false});
    about->Show();
    auto* license = new TestWindow();
    ProcessEvents();
    EXPECT_EQ(Handle(main)->transientParent(), nullptr);
    EXPECT_EQ(Handle(about)->transientParent(), Handle(main));
    // Opened from About, over the main window still: no two windows can name each other.
    license->Show();
    EXPECT_EQ(Handle(license)->transientParent(), Handle(main));

    // Still windows of their own: hidden, shown again, or left open when the main one goes.
    about->Visible(false);
    about->Show();
    ProcessEvents();
    EXPECT_EQ(Handle(about)->transientParent(), Handle(main));
    main->Close();
    ProcessEvents();
    EXPECT_TRUE(about->Visible());
    EXPECT_TRUE(license->Visible());
    EXPECT_FALSE(about->IsClosed());
}

TEST_F(WindowParentTest, ElsewhereNoWindowNamesAParent) {
    ForcePlacingByParent(false);
    new TestWindow();
    auto* other = new TestWindow();
    ProcessEvents();
    EXPECT_EQ(Handle(other)->transientParent(), nullptr);
}

} // namespace
