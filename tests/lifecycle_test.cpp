// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The information windows opened and closed a thousand times from the real main window: never
// more than one of each alive, every closed licence window really deleted once the event loop
// has run, and the process's resident memory flat from the first cycle to the last.
#include "calculator/win_main.h"
#include "info/win_about.h"
#include "info/win_license.h"
#include "tests/info_window_support.h"

#include <QApplication>
#include <QPixmapCache>
#include <QPointer>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define PELMORA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELMORA_ASAN 1
#endif
#endif

#if defined(PELMORA_ASAN)
// From the sanitizer's allocator interface, whose header GCC does not install.
extern "C" void __sanitizer_purge_allocator();
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int kCycles = 1'000;

// Growth allowed from the first cycle to the last, measured on Debian 12 with Qt 6.4 on the
// offscreen platform (three runs each, all alike; resident / live heap, in MiB):
//
//                    licence window               About window
//   default preset   29.1 -> 31.5 / 1.97 -> 2.88  33.2 -> 33.2 / 3.94 -> 3.94
//   asan preset      54.6 -> 87.3 / 1.75 -> 2.40  90.2 -> 103.8 / 3.43 -> 3.43
//
// The live heap is the allocator's count of bytes in use: it grows only when something is
// kept. Its licence-window growth, ~0.8 KiB a cycle, is Qt's: a bare QPushButton given a
// palette of its own and painted by the Fusion style leaves ~300 bytes behind in Qt 6.4,
// even after QPixmapCache::clear(). A licence window kept alive costs ~1.4 MiB of heap (its
// backing store), so 2 MiB over a thousand cycles fails on the second leaked window and on
// any per-cycle leak of more than ~1 KiB beyond Qt's own.
//
// Resident memory counts more than the heap: pages the allocator keeps mapped and, under the
// address sanitizer, its shadow memory and metadata, which grow with the first hundred
// windows (+22 MiB, and +2.8 MiB for the About window run on its own) and are not given
// back. Its bounds leave that room and catch gross leaks only; the heap bound is the sharp one.
constexpr double kLiveHeapBoundMiB = 2.0;
#if defined(PELMORA_ASAN)
constexpr double kResidentBoundMiB = 48.0;
#else
constexpr double kResidentBoundMiB = 6.0;
#endif

struct MemoryUse {
    double residentMiB = 0;
    double liveHeapMiB = 0; // 0 where the allocator cannot tell
};

// Memory in use once what is only held for reuse has been handed back: glibc keeps freed
// pages, the address sanitizer keeps freed blocks in quarantine, and Qt's pixmap cache keeps
// up to 10 MiB of style pixmaps. The Fusion style keys those by palette, and every new
// window has palettes of its own, so the cache fills during the first ~500 licence windows;
// Qt bounds it, the program cannot.
MemoryUse Measure() {
    constexpr double kMiB = 1024.0 * 1024.0;
    MemoryUse use;
    QPixmapCache::clear();
#if defined(PELMORA_ASAN)
    __sanitizer_purge_allocator();
    use.liveHeapMiB = static_cast<double>(__sanitizer_get_current_allocated_bytes()) / kMiB;
#elif defined(__GLIBC__)
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    use.liveHeapMiB = static_cast<double>(info.uordblks + info.hblkhd) / kMiB;
#endif
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream in(line.substr(6));
            double kib = 0;
            in >> kib;
            use.residentMiB = kib / 1024.0;
            return use;
        }
    }
    ADD_FAILURE() << "no VmRSS line in /proc/self/status";
    return use;
}

void ExpectBoundedGrowth(const char* what, const MemoryUse& first, const MemoryUse& last) {
    std::printf("%s: resident %.1f -> %.1f MiB, live heap %.2f -> %.2f MiB over %d cycles\n", what,
                first.residentMiB, last.residentMiB, first.liveHeapMiB, last.liveHeapMiB, kCycles);
    EXPECT_LE(last.residentMiB - first.residentMiB, kResidentBoundMiB)
        << what << ": resident memory grew from " << first.residentMiB << " to " << last.residentMiB
        << " MiB";
    EXPECT_LE(last.liveHeapMiB - first.liveHeapMiB, kLiveHeapBoundMiB)
        << what << ": live heap grew from " << first.liveHeapMiB << " to " << last.liveHeapMiB
        << " MiB";
}

template <typename Window> int CountOpen() {
    int count = 0;
    for (DesktopWindow* window : OpenWindows())
        count += dynamic_cast<Window*>(window) != nullptr;
    return count;
}

class winLicense* OpenLicence() {
    auto opened = OpenWindowsOf("winLicense.winLicense");
    return opened.size() == 1 ? dynamic_cast<class winLicense*>(opened[0]) : nullptr;
}

// The top-level widgets Qt still has; a window deleted without its widget, or a widget
// left behind by a dialog or tooltip, shows up here.
qsizetype TopLevelWidgets() { return QApplication::topLevelWidgets().size(); }

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CloseWindowsOf("winLicense.winLicense");
        main = winMain();
    }
    void TearDown() override {
        CloseWindowsOf("winLicense.winLicense");
        if (DesktopWindow* about = _GetImplicitDesktopWindow("winAbout.winAbout"))
            about->Visible(false);
        ProcessEvents();
    }

    class winMain* main = nullptr;
};

TEST_F(LifecycleTest, LicenceWindowOpenedAndClosedAThousandTimes) {
    MemoryUse first;
    qsizetype firstWidgets = 0;
    std::string firstText;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        Click(*main->btnLicense());
        class winLicense* licence = OpenLicence();
        ASSERT_NE(licence, nullptr) << CountOpen<class winLicense>() << " licence windows open";
        ASSERT_EQ(CountOpen<class winAbout>() + CountOpen<class winLicense>(),
                  static_cast<int>(OpenWindows().size()) - 1)
            << "nothing but the main window and the information windows is open";
        ASSERT_TRUE(licence->Visible());
        if (cycle == 0) firstText = licence->txtLicense()->Text();
        ASSERT_EQ(licence->txtLicense()->Text(), firstText) << "each new window shows the licence";

        // The WeakRef follows the window's discarding; the QPointers follow the native
        // widgets, which go only when the window object itself is deleted.
        const WeakRef weak(licence);
        const QPointer<QWidget> nativeWindow = NativeWidget(*licence);
        const QPointer<QWidget> nativeText = NativeWidget(*licence->txtLicense());
        QTest::mouseClick(NativeWidget(*licence->btnOK()), Qt::LeftButton);
        ASSERT_EQ(weak.Value(), nullptr) << "a closed window is discarded at once";
        ASSERT_EQ(CountOpen<class winLicense>(), 0);
        ASSERT_EQ(_GetImplicitDesktopWindow("winLicense.winLicense"), nullptr);
        ProcessEvents();
        ASSERT_TRUE(nativeWindow.isNull()) << "the closed licence window was never deleted";
        ASSERT_TRUE(nativeText.isNull()) << "the licence text area outlived its window";

        if (cycle == 0) {
            first = Measure();
            firstWidgets = TopLevelWidgets();
        }
        ASSERT_EQ(TopLevelWidgets(), firstWidgets);
    }
    ExpectBoundedGrowth("licence window", first, Measure());
}

TEST_F(LifecycleTest, AboutWindowShownAndHiddenAThousandTimes) {
    MemoryUse firstUse;
    qsizetype firstWidgets = 0;
    WeakRef first;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        Click(*main->btnAbout());
        ASSERT_EQ(CountOpen<class winAbout>(), 1);
        auto* about = dynamic_cast<class winAbout*>(_GetImplicitDesktopWindow("winAbout.winAbout"));
        ASSERT_NE(about, nullptr);
        if (cycle == 0) first = WeakRef(about);
        ASSERT_EQ(first.Value(), about) << "the same About window comes back every time";
        ASSERT_TRUE(about->Visible());

        Click(*about->Button1());
        ASSERT_FALSE(about->Visible());
        ASSERT_FALSE(about->IsClosed());
        ASSERT_EQ(CountOpen<class winAbout>(), 1) << "hidden, not closed";
        ASSERT_EQ(CountOpen<class winLicense>(), 0);

        if (cycle == 0) {
            firstUse = Measure();
            firstWidgets = TopLevelWidgets();
        }
        ASSERT_EQ(TopLevelWidgets(), firstWidgets);
    }
    ExpectBoundedGrowth("About window", firstUse, Measure());
}

// The user's presses in any order: "About Me", "License" and the About window's "License
// Agreement" open or show, the two "OK" buttons close or hide. Whatever the order, one About
// window at most, one licence window at most, and each closed licence window deleted.
TEST_F(LifecycleTest, PressesInRandomOrderKeepOneWindowOfEachKind) {
    constexpr std::uint64_t kSeed = 0x11FEC7C1E;
    std::mt19937_64 random(kSeed);
    enum Action { kAboutMe, kLicense, kLicenseAgreement, kLicenceOK, kAboutOK, kActionCount };
    const char* const names[] = {"About Me", "License", "License Agreement", "licence OK",
                                 "About OK"};
    QPointer<QWidget> closedLicence;
    std::string trail;
    for (int step = 0; step < 2 * kCycles; ++step) {
        const auto action =
            static_cast<Action>(std::uniform_int_distribution<int>(0, kActionCount - 1)(random));
        trail =
            (trail.size() > 200 ? trail.substr(trail.size() - 200) : trail) + ", " + names[action];
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", step " + std::to_string(step) +
                     ", last presses ..." + trail);
        class winAbout* about =
            dynamic_cast<class winAbout*>(_GetImplicitDesktopWindow("winAbout.winAbout"));
        class winLicense* licence = OpenLicence();
        // A press on a button of a hidden or closed window cannot happen, so it is skipped.
        bool licenceShown = false, licenceClosed = false, aboutShown = false, aboutHidden = false;
        switch (action) {
        case kAboutMe:
            Click(*main->btnAbout());
            aboutShown = true;
            break;
        case kLicense:
            Click(*main->btnLicense());
            licenceShown = true;
            break;
        case kLicenseAgreement:
            if (!about || !about->Visible()) break;
            Click(*about->btnLicense());
            licenceShown = true;
            break;
        case kLicenceOK:
            if (!licence || !licence->Visible()) break;
            closedLicence = NativeWidget(*licence);
            Click(*licence->btnOK());
            licenceClosed = true;
            break;
        case kAboutOK:
            if (!about || !about->Visible()) break;
            Click(*about->Button1());
            aboutHidden = true;
            break;
        default:
            break;
        }
        ASSERT_LE(CountOpen<class winAbout>(), 1);
        ASSERT_LE(CountOpen<class winLicense>(), 1);
        ASSERT_TRUE(closedLicence.isNull()) << "a closed licence window was never deleted";
        if (licenceShown) {
            ASSERT_NE(OpenLicence(), nullptr);
            ASSERT_TRUE(OpenLicence()->Visible());
            if (licence) {
                ASSERT_EQ(OpenLicence(), licence) << "an open licence window is reused";
            }
        }
        if (licenceClosed) {
            ASSERT_EQ(CountOpen<class winLicense>(), 0);
        }
        if (aboutShown) {
            ASSERT_EQ(CountOpen<class winAbout>(), 1);
            ASSERT_TRUE(::winAbout()->Visible());
            if (about) {
                ASSERT_EQ(::winAbout(), about) << "the About window is built once";
            }
        }
        if (aboutHidden) {
            ASSERT_FALSE(about->Visible());
            ASSERT_EQ(CountOpen<class winAbout>(), 1) << "hidden, not closed";
        }
        ASSERT_TRUE(main->Visible()) << "the main window stays whatever the others do";
    }
}

} // namespace
