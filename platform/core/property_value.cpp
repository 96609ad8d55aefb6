// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/core/property_value.h"

#include "platform/core/runtime_exception.h"

// Accepts the three integer-like alternatives, so a one-byte or eight-byte FontUnit reads the
// same, and a Boolean reads as 1 or 0. Real, colour and text values throw instead of being
// converted.
std::int64_t IntegerValue(const PropertyValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return *i;
    if (const auto* b = std::get_if<std::uint8_t>(&value)) return *b;
    if (const auto* f = std::get_if<bool>(&value)) return *f ? 1 : 0;
    throw RuntimeException("an integer value was expected");
}

// A stored Boolean is returned as it is. Any other value goes through IntegerValue, so a Byte
// holding 2 reads as true and a text throws.
bool BooleanValue(const PropertyValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    return IntegerValue(value) != 0;
}

// A float widens to double exactly. Integers are converted to double, which rounds magnitudes
// above 2^53.
double RealValue(const PropertyValue& value) {
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* f = std::get_if<float>(&value)) return *f;
    return static_cast<double>(IntegerValue(value));
}

// Returns a reference into the variant, so it stays valid only while value lives and still holds
// that string.
const std::string& TextValue(const PropertyValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    throw RuntimeException("a text value was expected");
}
