// The window registry: who owns the windows. The runtime keeps every open window alive, in
// the order the windows were built; a closed window waits among the discarded ones until the
// event being handled has returned, since a handler of its own may still be running, and is
// deleted then. The runtime's finalisers delete whatever is left.
#include "platform/qt/desktop_window.h"

#include <QCoreApplication>

#include <algorithm>
#include <string_view>
#include <vector>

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

void DeleteIfDiscarded(DesktopWindow* window) {
    auto& list = DiscardList();
    if (std::find(list.begin(), list.end(), window) != list.end()) delete window;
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
