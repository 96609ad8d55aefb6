// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/base/appearance.h"

#include "platform/qt/base/runtime_state.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleHints>

#include <map>
#include <memory>
#include <optional>

namespace {

bool IsDarkPalette(const QPalette& palette) {
    // QColor::lightness() runs from 0 to 255, so 128 is the midpoint: a window colour of
    // (239,239,239) counts as light and one of (53,53,53) counts as dark.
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
    // This is reached on Qt before 6.5, when dark-mode support is off, or when the desktop's
    // scheme is not dark; the application's palette then decides.
    return IsDarkPalette(QGuiApplication::palette());
}

namespace {

// Every colour of the palette set on its own, so that a widget given it inherits none of the
// application's.
QPalette Whole(const QPalette& from) {
    // setBrush marks each role it touches as set. Copying every group and role from a default
    // palette leaves no colour that could be resolved from elsewhere.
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
    // Light, mid, dark and shadow are all derived from the window background, so changing the
    // background moves every one of them together.
    const QColor windowText = Qt::black;
    const QColor background(239, 239, 239);
    const QColor light = background.lighter(150);
    const QColor mid = background.darker(130);
    const QColor dark = background.darker(150);
    const QColor shadow = dark.darker(135);
    const QColor disabledText(190, 190, 190);
    const QColor highlight(48, 140, 198);
    QColor placeholder = windowText;
    // Placeholder text is the window text at half opacity, an alpha of 128 out of 255.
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

// Holds the last light palette noted in this run. It stays empty until NoteApplicationPalette sees
// a light palette, and it outlives any later switch to a dark one.
std::optional<QPalette>& LastLightPalette() {
    static std::optional<QPalette> last;
    return last;
}

} // namespace

void NoteApplicationPalette() {
    const QPalette palette = QGuiApplication::palette();
    // A dark palette is never stored, so the kept palette is always light. Each light palette
    // replaces the one before it.
    if (!IsDarkPalette(palette)) LastLightPalette() = Whole(palette);
}

QStyle* LightAppearanceStyle() {
    // These are cached across calls. twin is the style made for the dark style named twinOf, and
    // QPointer becomes null once that style is deleted, here or through its parent.
    static QPointer<QStyle> twin;
    static QString twinOf;
    const QString name = QApplication::style()->name();
    const QLatin1String darkSuffix("-dark");
    // A name without the "-dark" suffix, in any case, has no twin. For example, "Adwaita-Dark"
    // loses five characters and becomes "Adwaita".
    if (!name.endsWith(darkSuffix, Qt::CaseInsensitive)) return nullptr;
    // For the same style as the last call, the cached twin is returned; it is null if it could not
    // be made or turned out dark.
    if (twinOf == name) return twin;
    // Deleting through a null QPointer does nothing, so a failed earlier twin is harmless here.
    delete twin;
    twin = QStyleFactory::create(name.chopped(darkSuffix.size()));
    twinOf = name;
    if (!twin) return nullptr;
    twin->setParent(QCoreApplication::instance()); // goes with the application
    // A twin with a dark palette of its own is no help. Deleting it nulls twin, so this call and
    // every later call for the same name return nullptr.
    if (IsDarkPalette(twin->standardPalette())) delete twin;
    return twin;
}

QPalette LightAppearancePalette() {
    if (QStyle* twin = LightAppearanceStyle()) return Whole(twin->standardPalette());
    // The order is the light twin style's palette, then the palette noted in this run, then the
    // current style's palette if it is light, and finally Qt's light palette.
    if (LastLightPalette()) return *LastLightPalette();
    const QPalette standard = QApplication::style()->standardPalette();
    return Whole(IsDarkPalette(standard) ? QtLightPalette() : standard);
}
