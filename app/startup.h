// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The program's start-up steps, run in order by _Main on the main thread.

// Registers with the runtime, runs the early start-up, hands the late start-up to the
// framework initialisation and runs the event loop until the program quits.
void _Main();
void _EarlyStartup();
void _InitFileTypes();
void _NewAppInstance();
void _ApplicationAddMenuHandlers();
void _LateStartup();
void _MakeDefaultView();
