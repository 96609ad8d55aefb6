// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "tests/pixel_support.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <utility>
#include <vector>

// The sRGB channels are linearised and weighted green, red and blue as WCAG 2 does. Black gives 0
// and white gives 0.2126 + 0.7152 + 0.0722 = 1.
double Luminance(const QColor& colour) {
    const auto channel = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The lighter luminance goes on top whatever the argument order, so the ratio is never below
    // 1. White on black gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor DominantColour(const QImage& picture) {
    // Colours are counted in buckets of 32 levels per channel, each with one colour of it.
    const auto bucket = [](QRgb rgb) { return rgb & 0xE0E0E0u; };
    // Maps each bucket to its pixel count and to the last pixel seen in it. That pixel is what
    // gets returned, so the result is a real colour from the picture, not a bucket corner.
    std::map<QRgb, std::pair<int, QRgb>> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            auto& entry = counts[bucket(picture.pixel(x, y))];
            ++entry.first;
            entry.second = picture.pixel(x, y);
        }
    // An empty picture has no buckets and gives an invalid QColor.
    if (counts.empty()) return {};
    // Ties are broken by map order: max_element keeps the first largest count, which is the bucket
    // with the lowest key.
    return QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                      return a.second.first < b.second.first;
                  })->second.second);
}

double TextContrast(const QImage& picture) {
    const QColor background = DominantColour(picture);
    // Starts at 1, the lowest possible ratio, so a picture all in one colour gives 1.
    double best = 1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            best = std::max(best, Contrast(QColor(picture.pixel(x, y)), background));
    return best;
}

QRect DifferingPixels(const QImage& a, const QImage& b) {
    // A default QRect is empty, so the first differing pixel becomes the whole rectangle, and each
    // later one widens it through |=. Pictures of different sizes give an empty rectangle.
    QRect found;
    if (a.size() != b.size()) return found;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) found |= QRect(x, y, 1, 1);
    return found;
}

double InkContrast(const QImage& withText, const QImage& withoutText) {
    double best = 1;
    // Pictures of different sizes give 1, the same as when the text changes no pixel.
    if (withText.size() != withoutText.size()) return best;
    for (int y = 0; y < withText.height(); ++y)
        for (int x = 0; x < withText.width(); ++x)
            if (withText.pixel(x, y) != withoutText.pixel(x, y))
                best = std::max(
                    best, Contrast(QColor(withText.pixel(x, y)), QColor(withoutText.pixel(x, y))));
    return best;
}

namespace {

// The largest difference on any single channel. Black against a mid grey of 128 gives 128.
int ChannelStep(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Some of a picture's pixels; none outside the picture.
class PixelSet {
  public:
    // One flag per pixel, stored row by row. A 10-wide set puts point (3, 2) at index 2 × 10 + 3 =
    // 23.
    explicit PixelSet(QSize size)
        : size_(size), in_(static_cast<std::size_t>(size.width() * size.height())) {}
    // Points outside the picture are never in the set, which lets a ring search run past the edge
    // and treat it as a border.
    bool Has(QPoint p) const { return QRect(QPoint(0, 0), size_).contains(p) && in_[Index(p)]; }
    // Does no bounds check, so the point must lie inside the picture.
    void Add(QPoint p) { in_[Index(p)] = true; }

  private:
    std::size_t Index(QPoint p) const {
        return static_cast<std::size_t>(p.y() * size_.width() + p.x());
    }
    QSize size_;
    std::vector<bool> in_;
};

// The pixels reached from the seed through neighbours at most `step` levels apart: a face up to
// its border, flat or a gradient.
PixelSet Face(const QImage& picture, QPoint seed, int step) {
    PixelSet face(picture.size());
    std::queue<QPoint> next;
    face.Add(seed);
    next.push(seed);
    while (!next.empty()) {
        const QPoint p = next.front();
        next.pop();
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + d;
            // Each neighbour is compared with the pixel it was reached from, not with the seed. A
            // gradient of small steps is followed, and a jump larger than the step stops the fill.
            // The seed is added unchecked and must be inside.
            if (!picture.rect().contains(q) || face.Has(q) ||
                ChannelStep(picture.pixel(p), picture.pixel(q)) > step)
                continue;
            face.Add(q);
            next.push(q);
        }
    }
    return face;
}

// How many square rings of face surround the pixel before one holds a pixel that is not face;
// `limit` at most.
int FaceRingsAround(const PixelSet& face, QPoint p, int limit) {
    // Ring r is the square outline r pixels out. The first ring that holds a non-face pixel, or a
    // point off the picture, gives r − 1. A border pixel 3 away leaves rings 1 and 2 whole and
    // gives 2.
    for (int r = 1; r <= limit; ++r)
        for (int i = -r; i <= r; ++i)
            for (const QPoint q :
                 {p + QPoint(i, -r), p + QPoint(i, r), p + QPoint(-r, i), p + QPoint(r, i)})
                if (!face.Has(q)) return r - 1;
    return limit;
}

} // namespace

int CaptionClearance(const QImage& withCaption, const QImage& withoutCaption) {
    const QRect ink = DifferingPixels(withCaption, withoutCaption);
    // No pixel differs, so there is no ink and the result is -1.
    if (ink.isEmpty()) return -1;
    // Gradients change a few levels a pixel; a border, a focus ring or a corner far more.
    const PixelSet face = Face(withoutCaption, ink.center(), 12);
    // Starts at the larger side, which is more than any ring count can reach. Passing the running
    // minimum as the limit stops each search once it can no longer lower the result.
    int clearance = std::max(withCaption.width(), withCaption.height());
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) {
            if (withCaption.pixel(x, y) == withoutCaption.pixel(x, y)) continue;
            const QPoint p(x, y);
            // An ink pixel outside the face touches or crosses the border, so it gives 0 at once.
            clearance = std::min(clearance, face.Has(p) ? FaceRingsAround(face, p, clearance) : 0);
        }
    return clearance;
}
