// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The application class. It handles none of the application events: all of them take the
// runtime's default course.
#include "platform/qt/application/desktop_application.h"

class App : public DesktopApplication {
  public:
    virtual void Constructor();
};

// The one application object, created during start-up; never creates one.
// The accessor is named like its class, as the runtime's implicit instances are.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
class App* App();
#pragma GCC diagnostic pop
