// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/windows/window_registry.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

std::vector<RegisteredWindow*>& OpenList() {
    static std::vector<RegisteredWindow*> list;
    return list;
}

std::vector<RegisteredWindow*>& DiscardList() {
    static std::vector<RegisteredWindow*> list;
    return list;
}

void Erase(std::vector<RegisteredWindow*>& list, RegisteredWindow* window) {
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

// A closed window may have held a great deal (the licence text after a paste of megabytes),
// and the C library keeps what is freed for later allocations: it is handed back to the system,
// once the window is deleted and once more after what the toolkit deletes later.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void DeleteIfDiscarded(RegisteredWindow* window) {
    auto& list = DiscardList();
    if (std::find(list.begin(), list.end(), window) == list.end()) return;
    delete window;
    ReturnFreedMemory();
    QTimer::singleShot(500, QCoreApplication::instance(), &ReturnFreedMemory);
}

} // namespace

void KeepOpen(RegisteredWindow* window) { OpenList().push_back(window); }

void DiscardClosed(RegisteredWindow* window) {
    Erase(OpenList(), window);
    DiscardList().push_back(window);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [window] { DeleteIfDiscarded(window); },
        Qt::QueuedConnection);
}

void ForgetWindow(RegisteredWindow* window) {
    Erase(OpenList(), window);
    Erase(DiscardList(), window);
}

void DiscardAllWindows() {
    while (!DiscardList().empty())
        delete DiscardList().back();
    while (!OpenList().empty())
        delete OpenList().back();
}

const std::vector<RegisteredWindow*>& OpenRegisteredWindows() { return OpenList(); }
