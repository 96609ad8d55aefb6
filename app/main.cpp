// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "app/startup.h"
#include "platform/qt/application/desktop_application.h"

// The arguments and the environment go to the runtime unchanged; the program reads neither.
int main(int argc, char** argv, char** envp) {
    RuntimeInit(argc, argv, envp);
    _Main();
    return RuntimeExit();
}
