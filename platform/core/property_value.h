// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Reading a decoded settings value as the kind of value a setting needs, whatever width the
// batch gave it (FontUnit is one byte on some classes and eight on others).
#include "platform/core/settings_batch.h"

#include <cstdint>
#include <string>

std::int64_t IntegerValue(const PropertyValue& value);
bool BooleanValue(const PropertyValue& value);
double RealValue(const PropertyValue& value);
const std::string& TextValue(const PropertyValue& value);
