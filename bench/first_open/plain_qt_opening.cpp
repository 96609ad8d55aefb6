// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The floor of the first-opening benchmark: plain Qt widgets doing what Pelmora's About and
// licence windows do, built on the click too. A main window of the same size, fonts and kinds
// of controls is shown and idle first; then one opening is measured as Pelmora's is
// (measure_opening.h). About: five labels in the same fonts and colours, two push buttons and
// the donation picture, decoded from the same resource and drawn smoothly at the viewer's size.
// The licence: a text edit holding the same text in a 14-pixel font and a coloured "OK" button,
// discarded when "OK" closes it.
// With "paste": a bare QPlainTextEdit of the licence text's size, 10 MB of words pasted into it,
// one paragraph; prints the resident memory once the program is idle again.
// Usage: first_open_floor about|license|license-second|paste
#include "bench/first_open/measure_opening.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <string>

namespace {

QFont PixelFont(int pixels, bool bold = false) {
    QFont font = QApplication::font();
    if (pixels > 0) font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* AddLabel(QWidget* window, const QString& text, QRect at, int pixels,
                 QColor colour = Qt::black) {
    auto* label = new QLabel(text, window);
    label->setGeometry(at);
    label->setFont(PixelFont(pixels));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QWidget* WhiteWindow(const QString& title, QSize size) {
    auto* window = new QWidget;
    window->setWindowTitle(title);
    window->resize(size);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    return window;
}

QWidget* about = nullptr;
QWidget* licence = nullptr;

void OpenAbout() {
    if (about) {
        about->show();
        return;
    }
    about = WhiteWindow("About", {234, 398});
    AddLabel(about, "Pelmora", {10, 7, 212, 35}, 20);
    AddLabel(about, "1.0.0", {10, 54, 212, 27}, 16);
    AddLabel(about, "Written by: Morvayne\nCopyright \u00A9 December 2026\nAll rights reserved.",
             {10, 93, 212, 59}, 12)
        ->setWordWrap(true);
    QLabel* link = AddLabel(about, "morvayne.example", {20, 198, 200, 20}, 0, Qt::blue);
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    auto* ok = new QPushButton("OK", about);
    ok->setGeometry(81, 356, 80, 22);
    ok->setFont(PixelFont(12, true));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, about, &QWidget::hide);
    auto* licenceButton = new QPushButton("License Agreement", about);
    licenceButton->setGeometry(52, 164, 130, 22);
    licenceButton->setFont(PixelFont(12, true));
    // The picture, fitted to its place as Pelmora fits it: drawn smoothly at the screen's ratio.
    const QImage picture(":/pictures/DonatePayPal.png");
    const qreal ratio = about->devicePixelRatioF();
    QImage fitted(QSize(190, 105) * ratio, QImage::Format_ARGB32_Premultiplied);
    fitted.fill(Qt::transparent);
    fitted.setDevicePixelRatio(ratio);
    QPainter painter(&fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, 190, 105), picture);
    painter.end();
    auto* donate = new QLabel(about);
    donate->setGeometry(24, 239, 190, 105);
    donate->setPixmap(QPixmap::fromImage(fitted));
    about->show();
}

QString LicenceText() {
    return QString::fromUtf8(
        "\U0001F4C4 Donationware License Agreement\n\nSoftware Title: Pelmora\nAuthor: "
        "Morvayne\n\nPelmora is donationware: you may use it free of charge.\n\n\U0001F4A1 If you "
        "find this program useful, please consider a voluntary donation to support its further "
        "development.\n\n\u2696\uFE0F Terms of Use\n - You may install and use this program on any "
        "number of personal or non-commercial systems.\n - You may not redistribute, reverse "
        "engineer or modify this program.\n - Commercial use requires the author's written "
        "permission in advance.\n - No source code is available.\n\n\u26A0\uFE0F Disclaimer\nThis "
        "program is provided as-is, without warranty or guarantee of any kind. The author accepts "
        "no liability for any damage or loss caused by its use.\n\n\U0001F4AC Contact\nFor "
        "donations, commercial licensing or inquiries, please visit:\n\U0001F310 "
        "morvayne.example\n\u2709\uFE0F support@morvayne.example");
}

void OpenLicence() {
    if (licence) {
        licence->show();
        return;
    }
    licence = WhiteWindow("License Agreement", {600, 576});
    licence->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(licence, &QObject::destroyed, [] { licence = nullptr; });
    auto* text = new QTextEdit(licence);
    text->setGeometry(0, 0, 600, 537);
    text->setFont(PixelFont(14));
    text->setAcceptRichText(false);
    text->setTabChangesFocus(true);
    text->setPlainText(LicenceText());
    auto* ok = new QPushButton("OK", licence);
    ok->setGeometry(505, 543, 84, 24);
    QFont consolas("Consolas");
    consolas.setStyleHint(QFont::Monospace);
    consolas.setPixelSize(15);
    consolas.setBold(true);
    ok->setFont(consolas);
    QPalette palette = ok->palette();
    palette.setColor(QPalette::Button, QColor(0x80, 0xFF, 0x80));
    ok->setPalette(palette);
    QObject::connect(ok, &QPushButton::clicked, licence, &QWidget::close);
    licence->show();
}

// The main window: the same size, fonts and kinds of controls as Pelmora's, so that what its
// start already loaded is loaded for both.
struct MainWindow {
    QWidget window;
    QPushButton* aboutButton = nullptr;
    QPushButton* licenceButton = nullptr;

    MainWindow() {
        window.resize(534, 224);
        window.setWindowTitle("Floor");
        const char* names[] = {"Price:", "Tax %:", "Tip %:"};
        for (int i = 0; i < 3; ++i) {
            AddLabel(&window, names[i], {20, 7 + 66 * i, 100, 15}, 15);
            auto* field = new QLineEdit(&window);
            field->setGeometry(20, 26 + 66 * i, 100, 22);
            field->setFont(PixelFont(15));
        }
        auto* results = new QTextEdit(&window);
        results->setGeometry(262, 7, 262, 197);
        QFont fixedPitch("Courier");
        fixedPitch.setStyleHint(QFont::Monospace);
        results->setFont(fixedPitch); // the results' font, not the default one About shows
        const char* captions[] = {"Calculate", "Copy", "About Me", "License"};
        QPushButton* buttons[4];
        for (int i = 0; i < 4; ++i) {
            buttons[i] = new QPushButton(captions[i], &window);
            buttons[i]->setGeometry(140, 15 + 55 * i, 100, 30);
            buttons[i]->setFont(PixelFont(15));
        }
        aboutButton = buttons[2];
        licenceButton = buttons[3];
        QObject::connect(aboutButton, &QPushButton::clicked, &OpenAbout);
        QObject::connect(licenceButton, &QPushButton::clicked, &OpenLicence);
        window.show();
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s about|license|license-second\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    int applicationArgc = 1;
    QApplication application(applicationArgc, argv);
    if (mode == "paste") {
        QPlainTextEdit text;
        text.resize(600, 537);
        text.show();
        first_open::SettleDown();
        std::printf("before: %.1f MiB\n", first_open::ResidentMiB());
        first_open::PasteTenMegabytes(&text);
        std::printf("pasted: %.1f MiB\n", first_open::ResidentMiB());
        return 0;
    }
    MainWindow main;
    first_open::SettleDown();
    bool measured = false;
    if (mode == "about") {
        measured = first_open::MeasureOpening(main.aboutButton, [] { return about; });
    } else if (mode == "license" || mode == "license-second") {
        if (mode == "license-second") {
            QTest::mouseClick(main.licenceButton, Qt::LeftButton);
            first_open::SettleDown();
            licence->close();
        }
        measured = first_open::MeasureOpening(main.licenceButton, [] { return licence; });
    }
    delete about;
    delete licence;
    return measured ? 0 : 1;
}
