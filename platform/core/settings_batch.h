// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Settings batches: the property name/value pairs applied to a window or a control in one
// step, in the order written.
//
// A batch is a byte string of entries, each the property name in ASCII, one space, then the
// value in the encoding of the property's declared type; there is no count and no separator.
// Integers are 8 bytes little-endian signed, single bytes 1 byte, Booleans 1 byte (0 or 1),
// singles and doubles 4 and 8 bytes IEEE little-endian, colours 4 bytes in the order blue,
// green, red, alpha, texts a 4-byte little-endian byte count followed by that many UTF-8
// bytes. The reader therefore needs the property types of the receiving class.
#include "platform/core/color.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class PropertyType { Integer, Byte, Boolean, Single, Double, Color, Text };

const char* PropertyTypeName(PropertyType type);

// The decoded value of one entry; the alternative follows the declared type.
// Integer: int64_t, Byte: uint8_t, Boolean: bool, Single: float, Double: double,
// Color: Color, Text: std::string.
using PropertyValue =
    std::variant<std::int64_t, std::uint8_t, bool, float, double, Color, std::string>;

// The property names a class accepts in a batch, with their declared types.
using PropertyTable = std::map<std::string, PropertyType, std::less<>>;

class SettingsBatch {
  public:
    SettingsBatch& Integer(std::string_view name, std::int64_t value);
    SettingsBatch& Byte(std::string_view name, std::uint8_t value);
    SettingsBatch& Boolean(std::string_view name, bool value);
    SettingsBatch& Single(std::string_view name, float value);
    SettingsBatch& Double(std::string_view name, double value);
    SettingsBatch& Color(std::string_view name, ::Color value);
    SettingsBatch& Text(std::string_view name, std::string_view value);
    // Appends every entry of another batch, for settings that several controls share.
    SettingsBatch& Append(const SettingsBatch& other);

    const std::string& Bytes() const { return bytes_; }
    static SettingsBatch FromBytes(std::string bytes);

  private:
    void Name(std::string_view name);
    void Raw(const void* data, std::size_t size);
    std::string bytes_;
};

struct BatchEntry {
    std::string name;
    PropertyValue value;
    std::size_t offset = 0; // byte offset of the entry's name in the batch
};

// Reads a whole batch against a class's property table. Raises RuntimeException naming the
// receiver (subject: the window, the control and its class), the entry and the byte offset for
// an unknown property name, a value that runs past the end of the batch, a Boolean that is
// neither 0 nor 1, or a text that is not UTF-8. When an entry cannot be read because the value
// before it was written with another width than its type's, that value's entry is named.
std::vector<BatchEntry> DecodeSettingsBatch(const SettingsBatch& batch, const PropertyTable& table,
                                            std::string_view subject);

bool IsValidUtf8(std::string_view text);
