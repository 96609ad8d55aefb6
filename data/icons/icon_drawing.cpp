// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "data/icons/icon_drawing.h"

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <array>

// The SVG is drawn across the whole SIZE x SIZE image, and the result stays non-premultiplied
// ARGB32, which CompareDrawings converts before comparing.
QImage DrawIcon(const QByteArray& svg, int size) {
    QSvgRenderer renderer{svg};
    if (!renderer.isValid()) return {};
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image;
}

namespace {

using Channels = std::array<int, 4>;

Channels ChannelsOf(QRgb pixel) {
    return {qRed(pixel), qGreen(pixel), qBlue(pixel), qAlpha(pixel)};
}

// Whether PIXEL's channels each lie within the tolerance of the range that IMAGE's pixels
// around (X, Y) span.
bool FoundAround(QRgb pixel, const QImage& image, int x, int y) {
    // Starting each bound at the opposite extreme lets the first neighbour set both. Neighbours
    // are clipped to the image, so a corner pixel sees only 2 x 2 of them.
    Channels low{255, 255, 255, 255}, high{0, 0, 0, 0};
    for (int row = std::max(0, y - 1); row <= std::min(image.height() - 1, y + 1); ++row)
        for (int column = std::max(0, x - 1); column <= std::min(image.width() - 1, x + 1);
             ++column) {
            const Channels near = ChannelsOf(image.pixel(column, row));
            for (size_t i = 0; i < near.size(); ++i) {
                low[i] = std::min(low[i], near[i]);
                high[i] = std::max(high[i], near[i]);
            }
        }
    const Channels own = ChannelsOf(pixel);
    for (size_t i = 0; i < own.size(); ++i)
        if (own[i] < low[i] - kChannelTolerance || own[i] > high[i] + kChannelTolerance)
            return false;
    return true;
}

} // namespace

DrawingComparison CompareDrawings(const QImage& a, const QImage& b) {
    DrawingComparison result;
    // For a null or differently sized image the result stays "not same" with zero counted pixels
    // and (-1, -1), so callers must read `same`, not the count.
    if (a.isNull() || a.size() != b.size()) return result;
    // Premultiplied, so that the colour of a pixel nearly or wholly transparent counts as
    // little as it shows.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            // Both directions are checked, so a mark present in only one drawing is caught
            // whichever drawing it is in.
            if (FoundAround(x.pixel(column, row), y, column, row) &&
                FoundAround(y.pixel(column, row), x, column, row))
                continue;
            // The post-increment is zero only for the first differing pixel in row-by-row order,
            // so x and y name that one.
            if (result.differentPixels++ == 0) {
                result.x = column;
                result.y = row;
            }
        }
    result.same = result.differentPixels == 0;
    return result;
}
