// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/windows/desktop_title_bars.h"

#include <QVariant>
#ifdef PELMORA_DESKTOP_PORTAL
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#endif

namespace {

constexpr unsigned kPrefersDark = 1;
constexpr unsigned kNoPreference = 0;
// A portal that is there answers at once; one being started is given a moment, not a stall.
constexpr int kPortalTimeoutMs = 1000;

// The settings as the desktop portal hands them out, which also reads GNOME's own settings
// where GNOME runs. Once the portal fails to answer it is not asked again.
class PortalSettings {
  public:
#ifdef PELMORA_DESKTOP_PORTAL
    std::optional<QVariant> Read(const QString& group, const QString& key) {
        if (unreachable_) return std::nullopt;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            unreachable_ = true;
            return std::nullopt;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"),
            QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
        call << group << key;
        const QDBusMessage reply = bus.call(call, QDBus::Block, kPortalTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            // An unknown setting is an answer; anything else means there is no portal.
            unreachable_ = !reply.errorName().endsWith(QLatin1String("NotFound"));
            return std::nullopt;
        }
        // The value comes wrapped in a variant, by older portals in two.
        QVariant value = reply.arguments().constFirst();
        while (value.canConvert<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        return value;
    }

  private:
    bool unreachable_ = false;
#else
    std::optional<QVariant> Read(const QString&, const QString&) { return std::nullopt; }
#endif
};

std::optional<QString> Text(const std::optional<QVariant>& value) {
    if (!value || !value->canConvert<QString>()) return std::nullopt;
    return value->toString();
}

DesktopSettingsRead ReadDesktopSettings() {
    PortalSettings portal;
    DesktopSettingsRead read;
    if (const std::optional<QVariant> scheme = portal.Read(
            QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme")))
        if (scheme->canConvert<unsigned>()) read.colorScheme = scheme->toUInt();
    if (read.colorScheme.value_or(kNoPreference) == kNoPreference)
        read.gnomeColorScheme = Text(portal.Read(QStringLiteral("org.gnome.desktop.interface"),
                                                 QStringLiteral("color-scheme")));
    read.buttonLayout = Text(portal.Read(QStringLiteral("org.gnome.desktop.wm.preferences"),
                                         QStringLiteral("button-layout")));
    read.gtkTheme = qEnvironmentVariable("GTK_THEME");
    return read;
}

std::optional<DesktopTitleBars>& Forced() {
    static std::optional<DesktopTitleBars> forced;
    return forced;
}

bool PrefersDark(const DesktopSettingsRead& read) {
    if (read.colorScheme && *read.colorScheme != kNoPreference)
        return *read.colorScheme == kPrefersDark;
    if (read.gnomeColorScheme && *read.gnomeColorScheme != QLatin1String("default"))
        return *read.gnomeColorScheme == QLatin1String("prefer-dark");
    return read.gtkTheme.endsWith(QLatin1String(":dark"), Qt::CaseInsensitive);
}

} // namespace

DesktopTitleBars TitleBarsFrom(const DesktopSettingsRead& read) {
    DesktopTitleBars bars;
    bars.dark = PrefersDark(read);
    if (read.buttonLayout) bars.layout = ParseButtonLayout(*read.buttonLayout);
    return bars;
}

const DesktopTitleBars& DesktopTitleBarsNow() {
    if (const std::optional<DesktopTitleBars>& forced = Forced()) return *forced;
    static const DesktopTitleBars desktop = TitleBarsFrom(ReadDesktopSettings());
    return desktop;
}

void ForceDesktopTitleBars(std::optional<DesktopTitleBars> bars) { Forced() = std::move(bars); }
