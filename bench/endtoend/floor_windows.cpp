// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The floor for the end-to-end benchmarks: pelmora's three windows made of plain Qt widgets, at
// the same places, with the same texts, fonts and picture. The main window is built at start;
// the About window on its first opening and then only hidden and shown again; the licence window
// on each opening, deleted by its "OK". This is what plain Qt costs for the same work.
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

namespace {

// Sizes are given in pixels rather than points, so the text height does not follow the screen's
// dots-per-inch setting; the default leaves the font unbolded.
QFont PixelFont(const QString& family, int pixels, bool bold = false) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The window's centre is placed on the centre of the primary screen's available area, using the
// window's current size, so it is called after the window is sized. Example: an available area at
// the origin of 1920 x 1040 has its centre at (959, 519); a 534 x 224 window has its centre at
// (266, 111), so it moves to (693, 408).
void Centre(QWidget* window) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    window->move(screen.center() - window->rect().center());
}

// The label is a child of the window, which deletes it. A pixel size of 0 keeps the application
// font as it is; any other value applies that size in the application's font family.
QLabel* AddLabel(QWidget* window, const QString& text, const QRect& at, int pixels = 0) {
    auto* label = new QLabel(text, window);
    label->setGeometry(at);
    if (pixels) label->setFont(PixelFont(QApplication::font().family(), pixels));
    return label;
}

// Buttons and labels are placed by absolute geometry with no layout. The responsiveness driver
// clicks at fixed window coordinates, so these rectangles must match pelmora's.
QPushButton* AddButton(QWidget* window, const QString& caption, const QRect& at) {
    auto* button = new QPushButton(caption, window);
    button->setGeometry(at);
    return button;
}

// Fixed notation with two decimals, for example 12.5 becomes "12.50".
QString Amount(double value) { return QString::number(value, 'f', 2); }

QString Bill(const QString& price, const QString& tip, const QString& tax) {
    const double amount = price.toDouble();
    const double tipAmount = amount * tip.toDouble() / 100.0;
    const double taxAmount = amount * tax.toDouble() / 100.0;
    return "Price   $" + Amount(amount) + "\nTip     $" + Amount(tipAmount) + "\nTax     $" +
           Amount(taxAmount) + "\n===============\nTotal   $" +
           Amount(amount + tipAmount + taxAmount);
}

// The licence is built from UTF-8 bytes, so that the escaped non-ASCII characters survive the
// conversion to QString.
QString LicenceText() {
    return QString::fromUtf8(
        "\U0001F4C4 Donationware License Agreement\n\nSoftware Title: Pelmora\nAuthor: "
        "Morvayne\n\nPelmora is donationware: you may use it free of charge.\n\n\U0001F4A1 If "
        "you find this program useful, please consider a voluntary donation to support its "
        "further development.\n\n\u2696\uFE0F Terms of Use\n - You may install and use this "
        "program on any number of personal or non-commercial systems.\n - You may not "
        "redistribute, reverse engineer or modify this program.\n - Commercial use requires "
        "the author's written permission in advance.\n - No source code is available.\n\n"
        "\u26A0\uFE0F Disclaimer\nThis program is provided as-is, without warranty or guarantee "
        "of any kind. The author accepts no liability for any damage or loss caused by its "
        "use.\n\n\U0001F4AC Contact\nFor donations, commercial licensing or inquiries, please "
        "visit:\n\U0001F310 morvayne.example\n\u2709\uFE0F support@morvayne.example");
}

// A new top-level window is built on each call. WA_DeleteOnClose makes the close from "OK" delete
// the window and its children, so repeated openings do not pile up hidden windows.
void OpenLicence() {
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle("License Agreement");
    window->resize(600, 576);
    auto* text = new QTextEdit(window);
    text->setGeometry(0, 0, 600, 537);
    text->setFont(PixelFont(QApplication::font().family(), 14));
    text->setPlainText(LicenceText());
    QPushButton* ok = AddButton(window, "OK", {505, 543, 84, 24});
    ok->setFont(PixelFont("Consolas", 15, true));
    ok->setStyleSheet("background: #80FF80; color: black");
    QObject::connect(ok, &QPushButton::clicked, window, &QWidget::close);
    Centre(window);
    window->show();
}

// Called once, by ShowAbout. Its "OK" only hides the window, so every later opening reuses the
// same widgets.
QWidget* BuildAbout() {
    auto* window = new QWidget;
    window->setWindowTitle("About");
    window->resize(234, 398);
    AddLabel(window, "Pelmora", {10, 7, 212, 35}, 20)->setAlignment(Qt::AlignCenter);
    AddLabel(window, "1.0.0", {10, 54, 212, 27}, 16)->setAlignment(Qt::AlignCenter);
    AddLabel(window,
             QString::fromUtf8("Written by: Morvayne\nCopyright \u00A9 December 2026\nAll rights "
                               "reserved."),
             {10, 93, 212, 59}, 12)
        ->setAlignment(Qt::AlignCenter);
    QPushButton* ok = AddButton(window, "OK", {81, 356, 80, 22});
    QObject::connect(ok, &QPushButton::clicked, window, &QWidget::hide);
    QLabel* link = AddLabel(window, "morvayne.example", {20, 198, 200, 20});
    link->setStyleSheet("color: #0000FF; text-decoration: underline");
    link->setAlignment(Qt::AlignCenter);
    // The picture is decoded and fitted to its viewer on the click, as pelmora does.
    QLabel* donate = AddLabel(window, "", {24, 239, 190, 105});
    // The picture is scaled to the label's size times the device pixel ratio and then tagged with
    // that ratio. On a ratio of 2 it holds 380 x 210 device pixels and shows at 190 x 105.
    // IgnoreAspectRatio stretches it to fill the label exactly.
    const qreal ratio = window->devicePixelRatioF();
    QPixmap picture =
        QPixmap(PELMORA_DONATE_PICTURE)
            .scaled(QSize(190, 105) * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    donate->setPixmap(picture);
    QObject::connect(AddButton(window, "License Agreement", {52, 164, 130, 22}),
                     &QPushButton::clicked, &OpenLicence);
    Centre(window);
    return window;
}

// The function-local static builds the window on the first call only. raise() brings an
// already-shown window above the others.
void ShowAbout() {
    static QWidget* about = BuildAbout();
    about->show();
    about->raise();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Plain Qt");
    // The fixed 534 x 224 size is the main-window size that the driver's click spots assume.
    window.setFixedSize(534, 224);
    const QFont fieldFont = PixelFont(QApplication::font().family(), 15);
    AddLabel(&window, "Price", {20, 7, 100, 15})->setFont(fieldFont);
    AddLabel(&window, "Tax %", {20, 73, 100, 20})->setFont(fieldFont);
    AddLabel(&window, "Tip %", {20, 144, 100, 20})->setFont(fieldFont);
    // The fields are on the stack but parented to the window. Being declared after it, they are
    // destroyed before it and detach themselves first.
    QLineEdit price(&window), tax(&window), tip(&window);
    price.setGeometry(20, 26, 100, 22);
    tax.setGeometry(20, 97, 100, 22);
    tip.setGeometry(20, 168, 100, 22);
    for (QLineEdit* field : {&price, &tax, &tip})
        field->setFont(fieldFont);
    QPlainTextEdit results(&window);
    results.setGeometry(262, 7, 262, 197);
    // The TypeWriter hint lets Qt fall back to another monospaced family when Courier is absent,
    // which keeps the bill's columns aligned.
    QFont fixed("Courier");
    fixed.setStyleHint(QFont::TypeWriter);
    results.setFont(fixed);
    // The lambdas capture locals by reference; these stay valid because every local outlives
    // app.exec(). Tip and tax are passed in Bill's order, not in the fields' screen order.
    QObject::connect(AddButton(&window, "Calculate", {140, 15, 100, 30}), &QPushButton::clicked,
                     [&] { results.setPlainText(Bill(price.text(), tip.text(), tax.text())); });
    QObject::connect(AddButton(&window, "Copy", {140, 70, 100, 30}), &QPushButton::clicked,
                     [&] { QGuiApplication::clipboard()->setText(results.toPlainText()); });
    QObject::connect(AddButton(&window, "About Me", {140, 124, 100, 30}), &QPushButton::clicked,
                     &ShowAbout);
    QObject::connect(AddButton(&window, "License", {140, 178, 100, 30}), &QPushButton::clicked,
                     &OpenLicence);
    Centre(&window);
    window.show();
    // The event loop runs until the last visible window closes.
    return app.exec();
}
