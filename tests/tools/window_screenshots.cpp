// Saves a picture of each of the program's three windows, as the program builds them, for
// comparing the look before and after a change. Runs on Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise. Usage: window_screenshots OUTPUT-DIRECTORY
#include "app/startup.h"
#include "calculator/win_main.h"
#include "info/win_about.h"
#include "info/win_license.h"
#include "tests/gui_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>

namespace {

bool Save(const DesktopWindow& window, const QString& directory, const char* name) {
    const QString path = QDir(directory).filePath(QString::fromLatin1(name) + ".png");
    const bool saved = NativeWidget(window)->grab().save(path);
    std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_screenshots OUTPUT-DIRECTORY\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    RuntimeInit(1, argv, nullptr);
    SetReportDialogsEnabled(false);
    _EarlyStartup();
    const QString directory = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(directory);

    class winMain* main = winMain();
    main->txtPrice()->Text("100");
    main->txtTip()->Text("15");
    main->txtTax()->Text("8");
    main->btnCalculate_Pressed(main->btnCalculate());
    class winAbout* about = winAbout();
    about->Show();
    class winLicense* license = winLicense();
    license->Show();
    ProcessEvents();

    bool saved = Save(*main, directory, "main");
    saved = Save(*about, directory, "about") && saved;
    saved = Save(*license, directory, "license") && saved;
    RuntimeExit();
    return saved ? 0 : 1;
}
