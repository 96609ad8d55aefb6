// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/qt_support.h"

#include "platform/qt/runtime_state.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleHints>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToStdString(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QColor ToQColor(Color color) {
    // Our alpha byte counts transparency, Qt's counts opacity.
    return QColor(color.Red(), color.Green(), color.Blue(), 255 - color.Alpha());
}

namespace {

bool IsDarkPalette(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

} // namespace

bool IsDarkAppearance() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // A desktop that says its colour scheme is dark is dark, whatever the style's palette; a
    // program without dark-mode support keeps the light look all the same.
    if (Runtime().darkMode && QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark)
        return true;
#endif
    return IsDarkPalette(QGuiApplication::palette());
}

namespace {

// Every colour of the palette set on its own, so that a widget given it inherits none of the
// application's.
QPalette Whole(const QPalette& from) {
    QPalette whole;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            whole.setBrush(g, r, from.brush(g, r));
        }
    return whole;
}

// Qt's own light palette, the one its Fusion style shows on a light desktop.
QPalette QtLightPalette() {
    const QColor windowText = Qt::black;
    const QColor background(239, 239, 239);
    const QColor light = background.lighter(150);
    const QColor mid = background.darker(130);
    const QColor dark = background.darker(150);
    const QColor shadow = dark.darker(135);
    const QColor disabledText(190, 190, 190);
    const QColor highlight(48, 140, 198);
    QColor placeholder = windowText;
    placeholder.setAlpha(128);
    QPalette palette(windowText, background, light, dark, mid, windowText, Qt::white);
    palette.setBrush(QPalette::Midlight, mid.lighter(110));
    palette.setBrush(QPalette::Button, background);
    palette.setBrush(QPalette::Shadow, shadow);
    palette.setBrush(QPalette::HighlightedText, Qt::white);
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setBrush(QPalette::Disabled, role, disabledText);
    palette.setBrush(QPalette::Disabled, QPalette::Base, background);
    palette.setBrush(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    palette.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    palette.setBrush(QPalette::Active, QPalette::Highlight, highlight);
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, highlight);
    palette.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    palette.setBrush(QPalette::PlaceholderText, placeholder);
    return palette;
}

std::optional<QPalette>& LastLightPalette() {
    static std::optional<QPalette> last;
    return last;
}

} // namespace

void NoteApplicationPalette() {
    const QPalette palette = QGuiApplication::palette();
    if (!IsDarkPalette(palette)) LastLightPalette() = Whole(palette);
}

QStyle* LightAppearanceStyle() {
    static QPointer<QStyle> twin;
    static QString twinOf;
    const QString name = QApplication::style()->name();
    const QLatin1String darkSuffix("-dark");
    if (!name.endsWith(darkSuffix, Qt::CaseInsensitive)) return nullptr;
    if (twinOf == name) return twin;
    delete twin;
    twin = QStyleFactory::create(name.chopped(darkSuffix.size()));
    twinOf = name;
    if (!twin) return nullptr;
    twin->setParent(QCoreApplication::instance()); // goes with the application
    if (IsDarkPalette(twin->standardPalette())) delete twin;
    return twin;
}

QPalette LightAppearancePalette() {
    if (QStyle* twin = LightAppearanceStyle()) return Whole(twin->standardPalette());
    if (LastLightPalette()) return *LastLightPalette();
    const QPalette standard = QApplication::style()->standardPalette();
    return Whole(IsDarkPalette(standard) ? QtLightPalette() : standard);
}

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
