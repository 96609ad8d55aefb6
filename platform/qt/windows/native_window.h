// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The native side of a window: the widget its controls sit on, which hands the user's requests
// (close, dismiss, resize) back to the window and routes the keys that no control took.
// Runtime-internal.
#include <QWidget>

#include <functional>
#include <vector>

class DesktopControl;
class QCloseEvent;
class QKeyEvent;
class QResizeEvent;

class NativeWindowWidget : public QWidget {
  public:
    std::function<void()> onCloseRequest;
    std::function<void()> onDismissRequest;
    std::function<void()> onResize;
    // The window's controls, in the order they were added.
    std::function<std::vector<DesktopControl*>()> controls;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool PressShortcutOwner(const QKeyEvent& event);
    bool PressDefaultButton();
};
