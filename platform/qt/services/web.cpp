// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/services/web.h"

#include "platform/core/runtime_exception.h"
#include "platform/qt/base/qt_types.h"
#include "platform/qt/services/address_launcher.h"

#include <QDesktopServices>
#include <QUrl>

#include <string>

namespace {

// Only web and mail addresses are opened: anything else (file:, javascript:, custom
// handlers) could start programs on the user's machine.
bool IsOpenable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto")) return !url.path().isEmpty();
    return false;
}

void OpenAddress(std::string_view address, const char* caller) {
    const QUrl url(ToQString(address).trimmed(), QUrl::StrictMode);
    if (!url.isValid() || !IsOpenable(url))
        throw RuntimeException(std::string(caller) +
                               ": not a web address: " + std::string(address));
    // Handed to the desktop services: where xdg-open opens addresses, the runtime's launcher
    // takes it and reports a failure itself; elsewhere the system opens it, and says only
    // whether it could. No shell is involved and nothing waits for the browser.
    if (!QDesktopServices::openUrl(url))
        ReportUnopenedAddress(url, QStringLiteral("the system found no program to open it"));
}

} // namespace

void GotoURL(std::string_view url) { OpenAddress(url, "GotoURL"); }

void ShowURL(std::string_view url) { OpenAddress(url, "ShowURL"); }
