// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The window registry: who owns the windows. The runtime keeps every open window alive, in
// the order the windows were built; a closed window waits among the discarded ones until the
// event being handled has returned, since a handler of its own may still be running, and is
// deleted then. The runtime's finalisers delete whatever is left.
#include "platform/qt/desktop_window.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <string_view>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

std::vector<DesktopWindow*>& OpenList() {
    static std::vector<DesktopWindow*> list;
    return list;
}

std::vector<DesktopWindow*>& DiscardList() {
    static std::vector<DesktopWindow*> list;
    return list;
}

void Erase(std::vector<DesktopWindow*>& list, DesktopWindow* window) {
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

void DeleteIfDiscarded(DesktopWindow* window) {
    auto& list = DiscardList();
    if (std::find(list.begin(), list.end(), window) == list.end()) return;
    delete window;
    ReturnFreedMemory();
    QTimer::singleShot(500, QCoreApplication::instance(), &ReturnFreedMemory);
}

} // namespace

void AddOpenWindow(DesktopWindow* window) { OpenList().push_back(window); }

void DiscardWindow(DesktopWindow* window) {
    Erase(OpenList(), window);
    DiscardList().push_back(window);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [window] { DeleteIfDiscarded(window); },
        Qt::QueuedConnection);
}

void ForgetWindow(DesktopWindow* window) {
    Erase(OpenList(), window);
    Erase(DiscardList(), window);
}

void DiscardAllWindows() {
    while (!DiscardList().empty())
        delete DiscardList().back();
    while (!OpenList().empty())
        delete OpenList().back();
}

DesktopWindow* _GetImplicitDesktopWindow(std::string_view registeredName) {
    for (DesktopWindow* window : OpenList())
        if (window->RegisteredName() == registeredName &&
            window->_ImplicitReference.Value() == window)
            return window;
    return nullptr;
}

std::vector<DesktopWindow*> OpenWindows() { return OpenList(); }
