// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Pelmora's side of the first-opening benchmark: starts the program as it starts itself, waits
// until its main window is shown and idle, then measures one opening (measure_opening.h):
//   about           "About Me", the first time
//   license         "License", the first time
//   license-second  "License" again, after the first licence window was closed with "OK"
//   paste           pastes 10 MB of words into the licence text, one paragraph, and prints the
//                   resident memory once the program is idle again
//   cycles N        opens the licence and closes it with "OK" N times, printing the resident
//                   memory every 100 cycles, then again once the pixmap cache is emptied
// Usage: first_open_pelmora MODE   (on an X display; prints milliseconds and processor ms)
#include "app/startup.h"
#include "bench/first_open/measure_opening.h"
#include "calculator/win_main.h"
#include "info/win_about.h"
#include "info/win_license.h"
#include "platform/qt/application/desktop_application.h"
#include "platform/qt/base/runtime_testing.h"

#include <QPixmapCache>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <string>

namespace {

QWidget* OpenWindow(const char* name) {
    DesktopWindow* window = _GetImplicitDesktopWindow(name);
    return window ? NativeWidget(*window) : nullptr;
}

bool Cycle(class winMain* main, int cycles) {
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        QTest::mouseClick(NativeWidget(*main->btnLicense()), Qt::LeftButton);
        auto* licence =
            static_cast<class winLicense*>(_GetImplicitDesktopWindow("winLicense.winLicense"));
        if (!licence) return false;
        QCoreApplication::processEvents();
        QTest::mouseClick(NativeWidget(*licence->btnOK()), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (cycle % 100 == 0)
            std::printf("%d cycles: %.1f MiB\n", cycle, first_open::ResidentMiB());
    }
    first_open::SettleDown();
    malloc_trim(0);
    std::printf("settled: %.1f MiB\n", first_open::ResidentMiB());
    QPixmapCache::clear();
    malloc_trim(0);
    std::printf("pixmap cache emptied: %.1f MiB\n", first_open::ResidentMiB());
    return true;
}

bool PasteIntoLicence(class winMain* main) {
    QTest::mouseClick(NativeWidget(*main->btnLicense()), Qt::LeftButton);
    auto* licence =
        static_cast<class winLicense*>(_GetImplicitDesktopWindow("winLicense.winLicense"));
    if (!licence) return false;
    first_open::SettleDown();
    std::printf("before: %.1f MiB\n", first_open::ResidentMiB());
    first_open::PasteTenMegabytes(NativeWidget(*licence->txtLicense()));
    std::printf("pasted: %.1f MiB\n", first_open::ResidentMiB());
    return true;
}

bool Measure(const std::string& mode, int cycles) {
    class winMain* main = winMain();
    first_open::SettleDown();
    if (mode == "cycles") return Cycle(main, cycles);
    if (mode == "paste") return PasteIntoLicence(main);
    if (mode == "about")
        return first_open::MeasureOpening(NativeWidget(*main->btnAbout()),
                                          [] { return OpenWindow("winAbout.winAbout"); });
    if (mode == "license-second") {
        QTest::mouseClick(NativeWidget(*main->btnLicense()), Qt::LeftButton);
        first_open::SettleDown();
        auto* licence =
            static_cast<class winLicense*>(_GetImplicitDesktopWindow("winLicense.winLicense"));
        if (!licence) return false;
        QTest::mouseClick(NativeWidget(*licence->btnOK()), Qt::LeftButton);
    } else if (mode != "license") {
        return false;
    }
    return first_open::MeasureOpening(NativeWidget(*main->btnLicense()),
                                      [] { return OpenWindow("winLicense.winLicense"); });
}

} // namespace

int main(int argc, char** argv, char** envp) {
    if (argc != 2 && !(argc == 3 && std::strcmp(argv[1], "cycles") == 0)) {
        std::fprintf(stderr, "usage: %s about|license|license-second|cycles N\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    int runtimeArgc = 1;
    RuntimeInit(runtimeArgc, argv, envp);
    SetReportDialogsEnabled(false);
    _EarlyStartup();
    const bool measured = Measure(mode, argc == 3 ? std::atoi(argv[2]) : 0);
    RuntimeExit();
    return measured ? 0 : 1;
}
