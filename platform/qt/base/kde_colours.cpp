// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/base/kde_colours.h"

#include "platform/qt/base/runtime_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QStyle>
#include <QVariant>

namespace {

bool IsPlasmaSession() {
    // XDG_CURRENT_DESKTOP may list several names joined by colons, as in "ubuntu:GNOME". Any entry
    // equal to KDE, in any case, counts.
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':');
    // qEnvironmentVariableIntValue gives 0 for an unset or non-numeric value, so such a session
    // fails the check for version 5 or later.
    return desktops.contains(QStringLiteral("KDE"), Qt::CaseInsensitive) &&
           qEnvironmentVariableIntValue("KDE_SESSION_VERSION") >= 5;
}

// A platform theme asked for by name (gtk3, qt6ct) brings its own colours.
bool QtReadsKdeColours() {
    const QString theme = qEnvironmentVariable("QT_QPA_PLATFORMTHEME");
    // An unset theme also counts, alongside one named kde in any case.
    return theme.isEmpty() || theme.compare(QStringLiteral("kde"), Qt::CaseInsensitive) == 0;
}

// A colour as kdeglobals writes it: "239,240,241".
bool IsKdeColour(const QVariant& value) {
    // Read as INI, "239,240,241" becomes a list of three strings. A single value, a different
    // count, or a part that is not an integer is rejected; trimming accepts "239, 240, 241".
    const QStringList parts = value.toStringList();
    if (parts.size() != 3) return false;
    for (const QString& part : parts) {
        bool number = false;
        part.trimmed().toInt(&number);
        if (!number) return false;
    }
    return true;
}

bool AnyKdeglobalsHoldsAScheme() {
    const QStringList directories =
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // Each standard configuration directory is tried in turn, and the first kdeglobals holding a
    // button colour is enough.
    for (const QString& directory : directories) {
        const QString path = QDir(directory).filePath(QStringLiteral("kdeglobals"));
        if (!QFile::exists(path)) continue;
        const QSettings kdeglobals(path, QSettings::IniFormat);
        if (IsKdeColour(kdeglobals.value(QStringLiteral("Colors:Button/BackgroundNormal"))))
            return true;
    }
    return false;
}

} // namespace

bool KdeSessionWithoutColourScheme() {
    return IsPlasmaSession() && QtReadsKdeColours() && !AnyKdeglobalsHoldsAScheme();
}

void FollowKdeColourScheme() {
    // This records whether the style's standard palette currently stands in for the theme's. It
    // starts false, matching an application with no palette set.
    static bool standingIn = false;
    if (!Runtime().darkMode) return;
    const bool wanted = KdeSessionWithoutColourScheme();
    // The palette is set only when the answer changes, so repeated calls after theme changes
    // replace nothing.
    if (wanted == standingIn) return;
    standingIn = wanted;
    // A palette with no colour set hands the application back to the theme's palette.
    QApplication::setPalette(wanted ? QApplication::style()->standardPalette() : QPalette());
}
