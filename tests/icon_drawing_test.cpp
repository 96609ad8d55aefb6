// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The check that keeps the icon's committed PNGs in step with its SVG: it lets through what
// another SVG renderer makes of the same drawing (edges shaded or placed a fraction of a pixel
// apart), and catches a drawing that was changed.
#include "data/icons/icon_drawing.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <vector>

namespace {

QByteArray IconSvg() {
    QFile file(QStringLiteral(PELMORA_ICON_SVG));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << PELMORA_ICON_SVG;
    return file.readAll();
}

// The SVG drawn as another renderer might: without anti-aliasing, so that every edge is shaded
// differently, or moved by a fraction of a pixel. A move shades a feature thinner than a pixel
// (the small sizes' lines) anew, so that is tried only where every feature is pixels wide.
QImage DrawAsAnotherRenderer(const QByteArray& svg, int size, QPointF shift, bool antialiased) {
    QSvgRenderer renderer{svg};
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.translate(shift);
    renderer.render(&painter);
    return image;
}

QByteArray Edited(QByteArray svg, const char* from, const char* to) {
    EXPECT_TRUE(svg.contains(from)) << from;
    return svg.replace(from, to);
}

TEST(IconDrawingTest, AnotherRenderersShadingOfTheSameDrawingPasses) {
    const QByteArray svg = IconSvg();
    struct Case {
        const char* what;
        QPointF shift;
        bool antialiased;
        std::vector<int> sizes;
    };
    const Case cases[] = {
        {"edges not anti-aliased", {0, 0}, false, {16, 48, 256, 512}},
        {"edges a third of a pixel to the right", {0.33, 0}, true, {256, 512}},
        {"edges half a pixel lower and to the left", {-0.5, 0.5}, true, {256, 512}},
    };
    for (const Case& c : cases)
        for (int size : c.sizes) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << size << " pixels");
            const DrawingComparison comparison = CompareDrawings(
                DrawIcon(svg, size), DrawAsAnotherRenderer(svg, size, c.shift, c.antialiased));
            EXPECT_TRUE(comparison.same)
                << comparison.differentPixels << " pixels differ, the first at (" << comparison.x
                << ", " << comparison.y << ")";
        }
}

TEST(IconDrawingTest, AChangedDrawingFails) {
    const QByteArray svg = IconSvg();
    struct Case {
        const char* what;
        QByteArray changed;
    };
    const Case cases[] = {
        {"the coin moved 3 units to the right",
         Edited(Edited(svg, R"(<circle cx="182" cy="182" r="58")",
                       R"(<circle cx="185" cy="182" r="58")"),
                R"(<circle cx="182" cy="182" r="43")", R"(<circle cx="185" cy="182" r="43")")},
        {"the printed lines a shade darker", Edited(svg, "#8D9AAB", "#7F8C9D")},
        {"the receipt's outline a shade lighter",
         Edited(svg, R"(stroke="#2E3A4B")", R"(stroke="#3C4859")")},
        {"the percent sign's stroke thinner",
         Edited(svg, R"(stroke-width="9")", R"(stroke-width="5")")},
        {"a printed line gone",
         Edited(svg, R"(<rect x="62" y="106" width="56" height="12" rx="6"/>)", "")},
    };
    for (int size : {256, 512})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << size << " pixels");
            EXPECT_FALSE(CompareDrawings(DrawIcon(svg, size), DrawIcon(c.changed, size)).same);
        }
}

TEST(IconDrawingTest, ADrawingOfAnotherSizeOrNoneFails) {
    const QByteArray svg = IconSvg();
    EXPECT_FALSE(CompareDrawings(DrawIcon(svg, 48), DrawIcon(svg, 64)).same);
    EXPECT_TRUE(DrawIcon("not an SVG", 48).isNull());
    EXPECT_FALSE(CompareDrawings(QImage(), QImage()).same);
}

} // namespace
