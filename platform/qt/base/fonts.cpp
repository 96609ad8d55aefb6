// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/base/fonts.h"

#include "platform/qt/base/qt_types.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {

bool WantsFixedPitch(std::string_view name) {
    return name == "Courier" || name == "Courier New" || name == "Consolas" || name == "Monaco" ||
           name == "Menlo";
}

// The family that stands in for a missing fixed-pitch one. The platform's fixed font is not
// always one: "monospace" may resolve to a font that does not declare its spacing (Noto Sans
// Mono), which the font database then counts as proportional. A common family the database
// knows as fixed pitch is taken instead.
QString FixedPitchFamily() {
    const QString platform =
        QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    if (QFontDatabase::isFixedPitch(platform)) return platform;
    for (const char* family : {"DejaVu Sans Mono", "Liberation Mono", "Noto Mono", "Nimbus Mono PS",
                               "Courier New", "Menlo", "Monaco"}) {
        const QString candidate = QString::fromLatin1(family);
        if (QFontDatabase::hasFamily(candidate) && QFontDatabase::isFixedPitch(candidate))
            return candidate;
    }
    return platform;
}

// The families for a fixed-pitch name: the name alone when the platform's stand-in for it is
// fixed pitch, otherwise the name and a fixed-pitch family. Finding out loads a font, so the
// answer is kept for the rest of the run.
QStringList FixedPitchFamilies(std::string_view name, const QFont& font) {
    static std::map<std::string, QStringList, std::less<>> known;
    const auto found = known.find(name);
    if (found != known.end()) return found->second;
    QStringList families{ToQString(name)};
    if (!QFontInfo(font).fixedPitch()) families << FixedPitchFamily();
    known.emplace(std::string(name), families);
    return families;
}

// Font units: 0 default (pixels here), 1 pixels, 2 points, 3 inches, 4 millimetres.
void SetFontSize(QFont& font, double size, std::int64_t unit) {
    if (size <= 0 || !std::isfinite(size)) return; // the platform's default size
    switch (unit) {
    case 2:
        font.setPointSizeF(size);
        break;
    case 3:
        font.setPointSizeF(size * 72.0);
        break;
    case 4:
        font.setPointSizeF(size * 72.0 / 25.4);
        break;
    default:
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(std::min(size, 4096.0)))));
    }
}

} // namespace

QFont FontFromSettings(std::string_view name, double size, std::int64_t unit, bool bold,
                       bool italic, bool underline) {
    QFont font = QGuiApplication::font(); // "System": the platform's general UI font
    if (!name.empty() && name != "System" && name != "SmallSystem") {
        font.setFamilies({ToQString(name)});
        // A machine without the named fixed-pitch family still shows a monospace font; the
        // platform's own stand-in for the name (Nimbus Mono PS for Courier) comes first.
        if (WantsFixedPitch(name)) {
            font.setStyleHint(QFont::TypeWriter);
            font.setFixedPitch(true);
            font.setFamilies(FixedPitchFamilies(name, font));
        }
    }
    SetFontSize(font, size, unit);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QFont ShrunkFont(const QFont& font, double scale) {
    QFont smaller = font;
    if (smaller.pixelSize() > 0)
        smaller.setPixelSize(std::max(6, static_cast<int>(smaller.pixelSize() * scale)));
    else
        smaller.setPointSizeF(std::max(5.0, smaller.pointSizeF() * scale));
    return smaller;
}
