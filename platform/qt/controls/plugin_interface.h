// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// What the runtime offers the controls of a plug-in control pack, and all a pack may include of
// it: the control base and its native side, the declaration of a control class, and the
// runtime's Qt types for texts and colours, its fonts and the light or dark appearance. A pack's
// public headers need only desktop_control.h.
#include "platform/qt/base/appearance.h"
#include "platform/qt/base/class_registry.h"
#include "platform/qt/base/fonts.h"
#include "platform/qt/base/qt_types.h"
#include "platform/qt/controls/control_native.h"
#include "platform/qt/controls/desktop_control.h"
