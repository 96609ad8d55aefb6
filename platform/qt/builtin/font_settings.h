// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The settings the runtime's own controls share: their font, with FontUnit a single byte, and
// the alignment of their text. Runtime-internal.
#include "platform/core/settings_batch.h"

#include <Qt>

#include <cstdint>

// A class's own settings with the font settings of the runtime's own controls, where FontUnit
// is a single byte, merged with the settings every control accepts.
PropertyTable WithFont(PropertyTable own);

// Text alignment: 0 default (left), 1 left, 2 centre, 3 right.
Qt::Alignment HorizontalAlignment(std::int64_t value);
