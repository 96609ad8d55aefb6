// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/core/property_values.h"

#include "platform/core/property_value.h"

#include <utility>

// The map's std::less<> comparator lets a string_view be looked up without building a std::string.
const PropertyValue* PropertyValues::Find(std::string_view name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? nullptr : &found->second;
}

// Looks the name up first, so a name already present has its value replaced in place, and only a
// new name costs a string copy. The last Set of a name wins.
void PropertyValues::Set(std::string_view name, PropertyValue value) {
    const auto found = values_.find(name);
    if (found != values_.end())
        found->second = std::move(value);
    else
        values_.emplace(std::string(name), std::move(value));
}

// A setting that is present but of a non-numeric kind, such as a text, throws from BooleanValue
// rather than returning the fallback.
bool PropertyValues::Flag(std::string_view name, bool fallback) const {
    const PropertyValue* value = Find(name);
    return value ? BooleanValue(*value) : fallback;
}

std::int64_t PropertyValues::Number(std::string_view name, std::int64_t fallback) const {
    const PropertyValue* value = Find(name);
    return value ? IntegerValue(*value) : fallback;
}
