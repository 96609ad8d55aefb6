// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The runtime's own controls, one header and one source for each kind.
#include "platform/qt/builtin/bevel_button.h"
#include "platform/qt/builtin/image_viewer.h"
#include "platform/qt/builtin/label.h"
#include "platform/qt/builtin/push_button.h"
#include "platform/qt/builtin/text_area.h"
#include "platform/qt/builtin/text_field.h"
