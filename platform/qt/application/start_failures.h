// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Why a start failed, told in one line: no display to reach, a display that refused the
// connection, a platform plugin that would not load, or no memory left; never an abort or a
// core dump. Runtime-internal.
#include <functional>
#include <memory>

class QApplication;

// On desktop Linux a window needs an X11 or Wayland display: raises DisplayUnavailable, with how
// to fix it, where none is set.
void RequireDisplay();

// Makes the native application object with its start watched (see start_failures.cpp).
std::unique_ptr<QApplication>
StartWatched(const std::function<std::unique_ptr<QApplication>()>& make);
