// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/windows/native_window.h"

#include "platform/qt/controls/control_native.h"
#include "platform/qt/controls/desktop_control.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>

void NativeWindowWidget::closeEvent(QCloseEvent* event) {
    event->ignore(); // the window decides for itself whether and how it closes
    if (onCloseRequest) onCloseRequest();
}

void NativeWindowWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (onResize) onResize();
}

// Keys that no control took: a control's shortcut presses it, Return presses the default
// button, Escape dismisses the window, and the platform's close keys (Ctrl+W) ask to close it
// as its close box would.
//
// Shortcuts are matched here, as the key press is delivered, and not by Qt's shortcut map: the
// map acts on a key as soon as the window system reports it, while an assistive technology that
// listens to the keyboard (a screen reader) holds every key press until it has answered whether
// it wants it. A Return typed quickly after "10" Tab "5" then pressed "Calculate" before the
// "10" and the "5" had reached their fields. Delivered key presses keep the order they were
// typed in.
void NativeWindowWidget::keyPressEvent(QKeyEvent* event) {
    if (PressShortcutOwner(*event)) return;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && PressDefaultButton())
        return;
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (onDismissRequest) onDismissRequest();
        return;
    }
    if (event->matches(QKeySequence::Close)) {
        if (onCloseRequest) onCloseRequest();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool NativeWindowWidget::PressShortcutOwner(const QKeyEvent& event) {
    if (!controls) return false;
    for (DesktopControl* control : controls()) {
        if (control->Native().AnswersKey(event) && control->Enabled() && control->Visible()) {
            control->Press();
            return true;
        }
    }
    return false;
}

// Return or Enter that no control took presses the first default push button.
bool NativeWindowWidget::PressDefaultButton() {
    if (!controls) return false;
    for (DesktopControl* control : controls()) {
        if (control->IsDefaultButton() && control->Enabled() && control->Visible()) {
            control->Press();
            return true;
        }
    }
    return false;
}
