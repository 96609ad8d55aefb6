// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Helpers for in-process window tests: pumping the event loop, reading the native widgets.
#include "platform/qt/base/runtime_testing.h"

#include <QWidget>

// Lets queued events (deferred deletions, posted events) run.
void ProcessEvents();

// Makes WINDOW the active window, which the offscreen platform requires before it gives a
// widget the keyboard focus; false if it did not become active.
bool MakeActiveWindow(QWidget* window);
