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
#include "platform/qt/clipboard.h"
#include "platform/qt/controls.h"
#include "platform/qt/desktop_application.h"
#include "platform/qt/desktop_control.h"
#include "platform/qt/desktop_window.h"
#include "platform/qt/picture.h"
#include "platform/qt/web.h"
