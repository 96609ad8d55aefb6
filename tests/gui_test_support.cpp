// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "tests/gui_test_support.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

void ProcessEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool MakeActiveWindow(QWidget* window) {
    window->activateWindow();
    // Qt 6.5 deprecates QApplication::setActiveWindow for QWidget::activateWindow, which asks
    // the platform. The offscreen platform still counts a window that was hidden as the focused
    // one, so it never activates it again once it is shown: the tests keep the direct call.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
    return QTest::qWaitForWindowActive(window) && QApplication::activeWindow() == window;
}
