// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "app/app.h"

void App::Constructor() {}

class App* App() {
    return dynamic_cast<class App*>(_GetAppObject());
}
