// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// When the runtime stands in for the colour scheme of a Plasma session: only in Plasma, only
// where Qt reads Plasma's colours itself, and only while no kdeglobals holds a scheme.
#include "platform/qt/base/kde_colours.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sets environment variables for as long as it lives, then restores them.
class Environment {
  public:
    // Restores in the reverse order of Set, so a variable set twice in one lifetime ends with the
    // value it had before the first Set.
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->wasSet)
                qputenv(it->name.c_str(), it->value);
            else
                qunsetenv(it->name.c_str());
        }
    }
    // Records the previous value and whether the variable existed before changing it; a null value
    // unsets the variable instead of setting it to empty.
    void Set(const std::string& name, const QByteArray& value) {
        saved_.push_back({name, qgetenv(name.c_str()), qEnvironmentVariableIsSet(name.c_str())});
        if (value.isNull())
            qunsetenv(name.c_str());
        else
            qputenv(name.c_str(), value);
    }

  private:
    // The value alone cannot tell an unset variable from one set to an empty value, so wasSet
    // keeps that apart for the restore.
    struct Saved {
        std::string name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> saved_;
};

// ASSERT_TRUE in a void helper returns only from this helper, so a failed open is reported and the
// calling row goes on with no file written.
void Write(const QString& directory, const char* text) {
    QFile file(QDir(directory).filePath(QStringLiteral("kdeglobals")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(KdeColours, TheStandInIsForFreshPlasmaProfilesOnly) {
    struct Row {
        const char* what;
        const char* desktop;
        const char* sessionVersion;
        const char* platformTheme;
        const char* userKdeglobals;   // nullptr: none written
        const char* systemKdeglobals; // in the configuration directories below the user's
        bool expected;
    };
    // A Colors group whose keys are empty, as in noScheme, is expected to count as no scheme, so
    // that row expects true.
    const char* scheme = "[Colors:Button]\nBackgroundNormal=252,252,252\n";
    const char* noScheme = "[General]\nwidgetStyle=Fusion\n[Colors:Button]\nBackgroundNormal=\n";
    const Row rows[] = {
        {"Plasma 5, no kdeglobals", "KDE", "5", "", nullptr, nullptr, true},
        {"Plasma 6, a kdeglobals without colours", "KDE", "6", "", noScheme, nullptr, true},
        {"the desktop named in a list", "foo:kde", "5", "", nullptr, nullptr, true},
        {"Qt's KDE theme asked for by name", "KDE", "5", "kde", nullptr, nullptr, true},
        {"the user's scheme", "KDE", "5", "", scheme, nullptr, false},
        {"the system's scheme", "KDE", "5", "", nullptr, scheme, false},
        {"GNOME", "GNOME", "", "", nullptr, nullptr, false},
        {"KDE named without a Plasma session", "KDE", "", "", nullptr, nullptr, false},
        {"KDE 4", "KDE", "4", "", nullptr, nullptr, false},
        {"another platform theme", "KDE", "5", "qt6ct", nullptr, nullptr, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets new, empty directories for the user's and the system's configuration, so
        // no row sees another row's kdeglobals; the environment is declared after them and so is
        // restored before they are removed.
        QTemporaryDir user, system;
        Environment environment;
        environment.Set("XDG_CURRENT_DESKTOP", row.desktop);
        // An empty field in a row becomes nullptr, so the variable is unset rather than set to an
        // empty string.
        environment.Set("KDE_SESSION_VERSION", *row.sessionVersion ? row.sessionVersion : nullptr);
        environment.Set("QT_QPA_PLATFORMTHEME", *row.platformTheme ? row.platformTheme : nullptr);
        environment.Set("XDG_CONFIG_HOME", QFile::encodeName(user.path()));
        environment.Set("XDG_CONFIG_DIRS", QFile::encodeName(system.path()));
        if (row.userKdeglobals) Write(user.path(), row.userKdeglobals);
        if (row.systemKdeglobals) Write(system.path(), row.systemKdeglobals);
        EXPECT_EQ(KdeSessionWithoutColourScheme(), row.expected);
    }
}
