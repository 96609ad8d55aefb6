// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// A second reference for the start-up benchmark: the bare window with one word of text. Any
// window that shows text pays for this on top of the bare floor (the font database and a
// first font), so it shows how much of pelmora's start-up is text itself.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(534, 224);
    window.setWindowTitle("Floor with text");
    QLabel label("Price", &window);
    label.move(20, 7);
    window.show();
    return app.exec();
}
