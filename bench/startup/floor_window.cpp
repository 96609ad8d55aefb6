// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The floor for the start-up benchmark: one bare Qt window of the main window's size. No Qt
// application can show a window sooner or with less memory.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(534, 224);
    window.setWindowTitle("Floor");
    window.show();
    return app.exec();
}
