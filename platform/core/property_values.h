// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The settings a window or a control was given, by name: what the last batch entry or setter
// of each said.
#include "platform/core/settings_batch.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class PropertyValues {
  public:
    // nullptr for a setting never given.
    const PropertyValue* Find(std::string_view name) const;
    void Set(std::string_view name, PropertyValue value);
    // A Boolean or integer setting, or the fallback where it was never given.
    bool Flag(std::string_view name, bool fallback) const;
    std::int64_t Number(std::string_view name, std::int64_t fallback) const;

  private:
    std::map<std::string, PropertyValue, std::less<>> values_;
};
