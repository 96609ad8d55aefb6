// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Draws the About window's donation picture: a rounded gold button reading "Donate" with a
// smaller "with PayPal" under it, 380 x 210 pixels, twice the viewer's size so that it stays
// sharp on 2x screens. Run once by hand; the PNG it writes is kept in the repository.
//
//     draw-donate-picture info/resources/DonatePayPal.png
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

constexpr int kWidth = 380;
constexpr int kHeight = 210;

QFont ButtonFont(int pixelSize, int weight) {
    // A plain sans-serif that every desktop has; no brand lettering.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

QImage Draw() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent); // the corners outside the rounded button stay clear
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QRectF button(6, 6, kWidth - 12, kHeight - 12);
    QPainterPath outline;
    outline.addRoundedRect(button, 44, 44);

    // A soft shadow under the button.
    painter.fillPath(outline.translated(0, 4), QColor(0, 0, 0, 40));

    QLinearGradient gold(button.topLeft(), button.bottomLeft());
    gold.setColorAt(0.0, QColor(0xFF, 0xD8, 0x5C));
    gold.setColorAt(0.55, QColor(0xF7, 0xBE, 0x2E));
    gold.setColorAt(1.0, QColor(0xE9, 0xA8, 0x16));
    painter.fillPath(outline, gold);
    painter.setPen(QPen(QColor(0xB9, 0x80, 0x0A), 4));
    painter.drawPath(outline);

    // A light band along the top edge gives the button some depth.
    QPainterPath shine;
    shine.addRoundedRect(button.adjusted(14, 10, -14, -button.height() * 0.55), 32, 32);
    QLinearGradient gloss(button.topLeft(), QPointF(button.left(), button.center().y()));
    gloss.setColorAt(0.0, QColor(255, 255, 255, 110));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillPath(shine, gloss);

    const QColor ink(0x1F, 0x2A, 0x44);
    painter.setPen(ink);
    painter.setFont(ButtonFont(76, QFont::Bold));
    painter.drawText(QRectF(button.left(), button.top() + 22, button.width(), 100),
                     Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Donate"));
    painter.setFont(ButtonFont(34, QFont::DemiBold));
    painter.drawText(QRectF(button.left(), button.top() + 112, button.width(), 56),
                     Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("with PayPal"));
    painter.end();
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-donate-picture OUTPUT.png\n");
        return 2;
    }
    // Text needs fonts, fonts need a GUI application; no window is ever opened.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!Draw().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "draw-donate-picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
