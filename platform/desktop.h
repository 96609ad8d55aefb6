// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Everything a program sees of the desktop runtime and its control pack.
#include "platform/core/color.h"
#include "platform/core/control_batch.h"
#include "platform/core/delegate.h"
#include "platform/core/runtime_exception.h"
#include "platform/core/settings_batch.h"
#include "platform/core/text.h"
#include "platform/custom_buttons/desktop_custom_button.h"
#include "platform/qt/application/desktop_application.h"
#include "platform/qt/builtin/controls.h"
#include "platform/qt/controls/desktop_control.h"
#include "platform/qt/services/clipboard.h"
#include "platform/qt/services/picture.h"
#include "platform/qt/services/web.h"
#include "platform/qt/windows/desktop_window.h"
