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
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Asked of the platform, which answers through the event loop.
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
#else
    QApplication::setActiveWindow(window);
    return QApplication::activeWindow() == window;
#endif
}
