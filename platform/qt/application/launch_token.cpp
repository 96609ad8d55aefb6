// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/application/launch_token.h"

#include <QByteArray>
#include <QtGlobal>

void TakeLaunchToken() {
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    // An XDG_ACTIVATION_TOKEN already set is kept, and an empty DESKTOP_STARTUP_ID copies nothing
    // over.
    if (!startupId.isEmpty() && qEnvironmentVariableIsEmpty("XDG_ACTIVATION_TOKEN"))
        qputenv("XDG_ACTIVATION_TOKEN", startupId);
}
