// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Settings batches on their own, without Qt: the byte encoding of every value type and the
// reader's diagnostics for bad batches. What a bad batch does to a control or a window is in
// settings_batch_test.cpp.
#include "platform/core/runtime_exception.h"
#include "platform/core/settings_batch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// Expects a message to contain a part, and shows the whole message when it does not.
#define EXPECT_CONTAINS(text, part)                                                                \
    EXPECT_NE(std::string(text).find(part), std::string::npos) << "in: " << std::string(text)

namespace {

// Each int is cast to one char, so values such as 0xFE become single raw bytes. This lets cases
// write exact encodings and malformed batches.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// The message of the RuntimeException that decoding raises, or "" when it decodes.
std::string DecodeError(const SettingsBatch& batch, const PropertyTable& table,
                        std::string_view className) {
    // Only RuntimeException is caught; any other exception leaves this helper and fails the test.
    try {
        DecodeSettingsBatch(batch, table, className);
    } catch (const RuntimeException& e) {
        return e.what();
    }
    // An empty result means the batch decoded. Callers compare message.empty() with whether the
    // input should be valid.
    return {};
}

// Every value type has at least one property here. Min and Max are both Integer so that both int64
// extremes can be checked, and Empty is Text so that a zero-length string can be checked.
const PropertyTable kProbeTable = {
    {"Min", PropertyType::Integer},  {"Max", PropertyType::Integer},
    {"Left", PropertyType::Integer}, {"Width", PropertyType::Integer},
    {"Unit", PropertyType::Byte},    {"Yes", PropertyType::Boolean},
    {"No", PropertyType::Boolean},   {"Visible", PropertyType::Boolean},
    {"Size", PropertyType::Single},  {"Spacing", PropertyType::Double},
    {"Color", PropertyType::Color},  {"Title", PropertyType::Text},
    {"Empty", PropertyType::Text},
};

} // namespace

// The batch covers both int64 extremes, byte 255, both Booleans, a non-integral single and double,
// a colour with four distinct channels, multi-byte UTF-8 text and an empty text.
TEST(SettingsBatchCodec, EveryValueTypeRoundTrips) {
    const std::string text =
        "Trinkgeld 15 % \xF0\x9F\x92\xB6 f\xC3\xBCr \xE2\x82\xAC"; // emoji, ü, €
    const SettingsBatch batch = SettingsBatch()
                                    .Integer("Min", std::numeric_limits<std::int64_t>::min())
                                    .Integer("Max", std::numeric_limits<std::int64_t>::max())
                                    .Byte("Unit", 255)
                                    .Boolean("Yes", true)
                                    .Boolean("No", false)
                                    .Single("Size", 15.25f)
                                    .Double("Spacing", -0.1)
                                    .Color("Color", Color::RGBA(0x11, 0x22, 0x33, 0x44))
                                    .Text("Title", text)
                                    .Text("Empty", "");
    const std::vector<std::pair<std::string, PropertyValue>> expected = {
        {"Min", std::numeric_limits<std::int64_t>::min()},
        {"Max", std::numeric_limits<std::int64_t>::max()},
        {"Unit", std::uint8_t{255}},
        {"Yes", true},
        {"No", false},
        {"Size", 15.25f},
        {"Spacing", -0.1},
        {"Color", Color::RGBA(0x11, 0x22, 0x33, 0x44)},
        {"Title", text},
        {"Empty", std::string()},
    };

    // Entries come back in the order they were written, so they are checked index by index against
    // expected.
    const auto entries = DecodeSettingsBatch(batch, kProbeTable, "Probe");
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(entries[i].name, expected[i].first);
        EXPECT_TRUE(entries[i].value == expected[i].second);
        // The offset points at the entry's name.
        EXPECT_EQ(batch.Bytes().substr(entries[i].offset, entries[i].name.size() + 1),
                  entries[i].name + " ");
    }
    // An empty batch decodes to no entries and does not throw.
    EXPECT_TRUE(DecodeSettingsBatch(SettingsBatch(), kProbeTable, "Probe").empty());
}

// Each entry is its name, one space, then the value bytes, with nothing between entries. For
// example, integer 0x0102030405060708 is written low byte first as 8 down to 1. An opaque
// Color(0xF0A050) gets alpha byte 0.
TEST(SettingsBatchCodec, WritesTheDocumentedBytes) {
    const struct {
        const char* what;
        SettingsBatch batch;
        std::string bytes;
    } cases[] = {
        {"integer, little-endian", SettingsBatch().Integer("I", 0x0102030405060708),
         "I " + Bytes({8, 7, 6, 5, 4, 3, 2, 1})},
        {"negative integer", SettingsBatch().Integer("I", -2),
         "I " + Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"byte", SettingsBatch().Byte("B", 0x7F), "B " + Bytes({0x7F})},
        {"Booleans", SettingsBatch().Boolean("T", true).Boolean("F", false),
         "T " + Bytes({1}) + "F " + Bytes({0})},
        {"single", SettingsBatch().Single("S", 1.0f), "S " + Bytes({0, 0, 0x80, 0x3F})},
        {"double", SettingsBatch().Double("D", 1.0), "D " + Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {"colour blue, green, red, alpha",
         SettingsBatch().Color("C", Color::RGBA(0x11, 0x22, 0x33, 0x44)),
         "C " + Bytes({0x33, 0x22, 0x11, 0x44})},
        {"opaque colour", SettingsBatch().Color("C", Color(0xF0A050)),
         "C " + Bytes({0x50, 0xA0, 0xF0, 0x00})},
        {"text: byte count, then UTF-8", SettingsBatch().Text("T", "\xE2\x82\xAC"),
         "T " + Bytes({3, 0, 0, 0, 0xE2, 0x82, 0xAC})},
        {"appended batches", SettingsBatch().Byte("A", 1).Append(SettingsBatch().Byte("B", 2)),
         "A " + Bytes({1}) + "B " + Bytes({2})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bytes must match exactly, including the order and count of every byte.
        EXPECT_EQ(c.batch.Bytes(), c.bytes);
    }
}

// The reported offset is where the bad entry's name starts. With the width prefix, "Width " is 6
// bytes plus 8 value bytes, so the second entry starts at 14. Cases without the prefix report 0.
// "text count cut short" has only two of the four count bytes, and "Height" ends the batch with no
// space after it.
TEST(SettingsBatchCodec, BadBatchesNameTheClassTheEntryAndTheOffset) {
    const std::string width = "Width " + Bytes({1, 0, 0, 0, 0, 0, 0, 0}); // 14 bytes
    const struct {
        const char* what;
        std::string bytes;
        const char* entry;
        std::size_t offset;
        const char* reason;
    } cases[] = {
        {"unknown property", width + "Colour " + Bytes({1, 0, 0, 0, 0, 0, 0, 0}), "'Colour'", 14,
         "unknown property"},
        {"integer past the end", width + "Left " + Bytes({1, 2, 3}), "'Left'", 14, "past the end"},
        {"colour past the end", "Color " + Bytes({1, 2}), "'Color'", 0, "past the end"},
        {"Boolean byte 2", width + "Visible " + Bytes({2}), "'Visible'", 14, "0 or 1"},
        {"invalid UTF-8", width + "Title " + Bytes({2, 0, 0, 0, 0xC3, 0x28}), "'Title'", 14,
         "not valid UTF-8"},
        {"text count past the end", "Title " + Bytes({100, 0, 0, 0}) + "abc", "'Title'", 0,
         "past the end"},
        {"text count cut short", width + "Title " + Bytes({5, 0}), "'Title'", 14, "past the end"},
        {"name without a space", width + "Height", "'Height'", 14, "not followed by a space"},
        {"empty name", " " + Bytes({1}), "(no name)", 0, "empty property name"},
        {"name with a control byte", width + "Wi" + Bytes({0x01}) + "dth ", "(no name)", 14,
         "not printable ASCII"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // FromBytes takes raw bytes, so cases can hold batches that the builder methods would
        // never write.
        const std::string message =
            DecodeError(SettingsBatch::FromBytes(c.bytes), kProbeTable, "ProbeClass");
        // Each of the four parts is checked on its own, so the test does not fix their order
        // within the message.
        EXPECT_CONTAINS(message, "ProbeClass");
        EXPECT_CONTAINS(message, c.entry);
        EXPECT_CONTAINS(message, "byte offset " + std::to_string(c.offset));
        EXPECT_CONTAINS(message, c.reason);
    }
}

// Each string is checked both by IsValidUtf8 and through a Text entry, so the decoder must agree
// with the helper. The NUL case is built with an explicit length of 3, because a string literal
// alone would stop at the zero byte.
TEST(SettingsBatchCodec, AcceptsOnlyWellFormedUtf8) {
    const struct {
        const char* what;
        std::string text;
        bool valid;
    } cases[] = {
        {"ASCII", "Total 12.50", true},
        {"two-byte", "\xC3\xA4", true},
        {"three-byte", "\xE2\x82\xAC", true},
        {"four-byte emoji", "\xF0\x9F\x92\xB6", true},
        {"largest code point", "\xF4\x8F\xBF\xBF", true},
        {"NUL inside", std::string("a\0b", 3), true},
        {"lone continuation byte", "\x80", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three-byte", "\xE0\x80\xAF", false},
        {"overlong four-byte", "\xF0\x80\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut short", "\xE2\x82", false},
        {"bad continuation", "\xC3\x28", false},
        {"0xFF", "\xFF", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsValidUtf8(c.text), c.valid);
        const std::string message =
            DecodeError(SettingsBatch().Text("Title", c.text), kProbeTable, "P");
        // The message is printed on failure so that the decoder's reason is shown.
        EXPECT_EQ(message.empty(), c.valid) << message;
    }
}
