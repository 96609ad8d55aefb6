#include "tests/pixel_support.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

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
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor DominantColour(const QImage& picture) {
    // Colours are counted in buckets of 32 levels per channel, each with one colour of it.
    const auto bucket = [](QRgb rgb) { return rgb & 0xE0E0E0u; };
    std::map<QRgb, std::pair<int, QRgb>> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            auto& entry = counts[bucket(picture.pixel(x, y))];
            ++entry.first;
            entry.second = picture.pixel(x, y);
        }
    if (counts.empty()) return {};
    return QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                      return a.second.first < b.second.first;
                  })->second.second);
}

double TextContrast(const QImage& picture) {
    const QColor background = DominantColour(picture);
    double best = 1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            best = std::max(best, Contrast(QColor(picture.pixel(x, y)), background));
    return best;
}
