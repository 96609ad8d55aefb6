// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Pictures of the program's three windows as the program builds them, for comparing the look
// before and after a change: the main window as first shown, the About and licence windows,
// the main window with the keyboard in its empty results area, after a calculation, and after a
// click into the results. Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise;
// the scale and the style come from the environment (QT_SCALE_FACTOR, QT_STYLE_OVERRIDE).
//
// Usage: window_screenshots OUTPUT-DIRECTORY        saves the pictures
//        window_screenshots --compare REFERENCE-DIR  compares them with saved ones, pixel for
//            pixel; exit status 0 when all are equal, 1 when one differs, 77 when there are no
//            reference pictures for this Qt version (they depend on its drawing and fonts)
#include "app/startup.h"
#include "calculator/win_main.h"
#include "info/win_about.h"
#include "info/win_license.h"
#include "tests/gui_test_support.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

constexpr int kNoReferences = 77;
constexpr int kSettleMilliseconds = 600;

// What is done with each picture: saved, or compared with the saved one of the same name.
using Check = std::function<bool(const QImage& shot, const QString& path)>;

bool SaveShot(const QImage& shot, const QString& path) {
    const bool saved = shot.save(path);
    std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
    return saved;
}

bool CompareShot(const QImage& shot, const QString& path) {
    const QImage reference(path);
    const QImage taken = shot.convertToFormat(QImage::Format_ARGB32);
    const bool equal =
        !reference.isNull() && reference.convertToFormat(QImage::Format_ARGB32) == taken;
    std::printf("%s %s\n", equal ? "equal:" : "DIFFERS:", qPrintable(path));
    if (!equal) {
        // Saved in the working directory (the build tree under ctest), never in the sources,
        // named after the look and the picture: light-1x-main.now.png.
        const QFileInfo referenceFile(path);
        const QString look = QFileInfo(referenceFile.dir().path()).dir().dirName();
        const QString now = look + "-" + referenceFile.completeBaseName() + ".now.png";
        taken.save(now);
        std::printf("  as taken now: %s\n", qPrintable(QDir::current().filePath(now)));
    }
    return equal;
}

// The first pictures are taken before anything has touched the results area, as the first
// frame shows it; every later one after a step that needs its font.
bool TakeShots(const QString& directory, const Check& check) {
    bool ok = true;
    const auto shoot = [&](const DesktopWindow& window, const char* name) {
        // Some styles fade a frame in or out as the focus moves (Adwaita): each picture waits
        // until such a fade has run to its end, so that it does not show the machine's speed.
        QTest::qWait(kSettleMilliseconds);
        const QImage shot = NativeWidget(window)->grab().toImage();
        ok = check(shot, QDir(directory).filePath(QString::fromLatin1(name) + ".png")) && ok;
    };
    class winMain* main = winMain();
    ProcessEvents();
    shoot(*main, "main");
    class winAbout* about = winAbout();
    about->Show();
    class winLicense* license = winLicense();
    license->Show();
    ProcessEvents();
    shoot(*about, "about");
    shoot(*license, "license");

    QWidget* mainWidget = NativeWidget(*main);
    MakeActiveWindow(mainWidget);
    NativeWidget(*main->txtTax())->setFocus();
    QTest::keyClick(NativeWidget(*main->txtTax()), Qt::Key_Tab); // into the empty results
    ProcessEvents();
    shoot(*main, "main-results-focused");

    NativeWidget(*main->txtPrice())->setFocus();
    main->txtPrice()->Text("100");
    main->txtTip()->Text("15");
    main->txtTax()->Text("8");
    main->btnCalculate_Pressed(main->btnCalculate());
    ProcessEvents();
    shoot(*main, "main-calculated");

    auto* results = static_cast<QAbstractScrollArea*>(NativeWidget(*main->txtResults()));
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, QPoint(40, 30));
    ProcessEvents();
    shoot(*main, "main-results-clicked");
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    const bool compare = argc == 3 && std::strcmp(argv[1], "--compare") == 0;
    if (argc != 2 && !compare) {
        std::fprintf(stderr, "usage: window_screenshots OUTPUT-DIRECTORY\n"
                             "       window_screenshots --compare REFERENCE-DIRECTORY\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    RuntimeInit(1, argv, nullptr);
    SetReportDialogsEnabled(false);
    _EarlyStartup();
    // The caret is drawn steadily, so that it shows in every picture whatever the machine's load.
    QApplication::setCursorFlashTime(0);
    // Pictures of another Qt version differ in their fonts and drawing, not in Pelmora.
    const QString directory =
        QDir(QString::fromLocal8Bit(argv[compare ? 2 : 1]))
            .filePath(QStringLiteral("qt-") + QString::fromLatin1(qVersion()));
    if (compare && !QDir(directory).exists()) {
        std::printf("no reference pictures for Qt %s in %s\n", qVersion(), qPrintable(directory));
        RuntimeExit();
        return kNoReferences;
    }
    QDir().mkpath(directory);
    const bool ok = TakeShots(directory, compare ? Check(CompareShot) : Check(SaveShot));
    RuntimeExit();
    return ok ? 0 : 1;
}
