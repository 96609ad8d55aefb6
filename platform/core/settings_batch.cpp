// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/core/settings_batch.h"

#include "platform/core/runtime_exception.h"

#include <bit>
#include <cstring>
#include <optional>

// The writer copies host bytes through Raw and the reader memcpy's them back, so both match the
// documented layout only on a little-endian host.
static_assert(std::endian::native == std::endian::little,
              "settings batches are written and read in little-endian byte order");

// Used in error messages. "?" covers a value outside the enumerators.
const char* PropertyTypeName(PropertyType type) {
    switch (type) {
    case PropertyType::Integer:
        return "Integer";
    case PropertyType::Byte:
        return "Byte";
    case PropertyType::Boolean:
        return "Boolean";
    case PropertyType::Single:
        return "Single";
    case PropertyType::Double:
        return "Double";
    case PropertyType::Color:
        return "Color";
    case PropertyType::Text:
        return "Text";
    }
    return "?";
}

// The reader ends a name at the first space, so this single space is the only delimiter between a
// name and its value.
void SettingsBatch::Name(std::string_view name) {
    bytes_.append(name);
    bytes_.push_back(' ');
}

void SettingsBatch::Raw(const void* data, std::size_t size) {
    bytes_.append(static_cast<const char*>(data), size);
}

// Writes 8 bytes in host order: 5 becomes 05 00 00 00 00 00 00 00.
SettingsBatch& SettingsBatch::Integer(std::string_view name, std::int64_t value) {
    Name(name);
    Raw(&value, sizeof value);
    return *this;
}

SettingsBatch& SettingsBatch::Byte(std::string_view name, std::uint8_t value) {
    Name(name);
    Raw(&value, 1);
    return *this;
}

// Always exactly 0 or 1, the only bytes the reader accepts for a Boolean.
SettingsBatch& SettingsBatch::Boolean(std::string_view name, bool value) {
    Name(name);
    const std::uint8_t b = value ? 1 : 0;
    Raw(&b, 1);
    return *this;
}

SettingsBatch& SettingsBatch::Single(std::string_view name, float value) {
    Name(name);
    Raw(&value, sizeof value);
    return *this;
}

SettingsBatch& SettingsBatch::Double(std::string_view name, double value) {
    Name(name);
    Raw(&value, sizeof value);
    return *this;
}

// The bytes are reordered explicitly instead of copying value. Color(0x112233) is written as 33 22
// 11 00, and the alpha byte is 0 because that constructor masks it off.
SettingsBatch& SettingsBatch::Color(std::string_view name, ::Color value) {
    Name(name);
    const std::uint8_t bgra[4] = {value.Blue(), value.Green(), value.Red(), value.Alpha()};
    Raw(bgra, 4);
    return *this;
}

// The count is the byte length, not the character count: "Hi" becomes 02 00 00 00 'H' 'i'.
SettingsBatch& SettingsBatch::Text(std::string_view name, std::string_view value) {
    Name(name);
    const auto count = static_cast<std::uint32_t>(value.size());
    Raw(&count, sizeof count);
    bytes_.append(value);
    return *this;
}

// Entries carry no count or separator, so concatenating two batches gives a batch holding both. A
// name given in both is decoded twice, in order.
SettingsBatch& SettingsBatch::Append(const SettingsBatch& other) {
    bytes_.append(other.bytes_);
    return *this;
}

// Nothing is checked here. A malformed byte string only fails once DecodeSettingsBatch reads it.
SettingsBatch SettingsBatch::FromBytes(std::string bytes) {
    SettingsBatch batch;
    batch.bytes_ = std::move(bytes);
    return batch;
}

// Lead bytes C0, C1 and F5 to FF, and stray continuation bytes, fall into the else branch.
// Starting two-byte leads at C2 excludes overlong two-byte forms. Example: C3 A9 gives cp = (0x03
// << 6) | 0x29 = 0xE9, which is accepted. ED A0 80 gives 0xD800, a surrogate, which is rejected.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07u;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is invalid.
        if (n - i < len) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

namespace {

// Reads entries strictly forward in one pass. It remembers the last entry it read so that a later
// failure can be traced back to that entry's width.
class BatchReader {
  public:
    BatchReader(std::string_view bytes, std::string_view className)
        : bytes_(bytes), className_(className) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }

    BatchEntry Next(const PropertyTable& table) {
        BatchEntry entry;
        // The offset is recorded before the name is read, so every error points at the start of
        // the entry.
        entry.offset = pos_;
        PropertyTable::const_iterator declared;
        // Only name errors and unknown names are caught here, including the Fail a line below.
        // Before rethrowing, the previous entry gets a chance to be blamed with a sharper message,
        // which replaces this one. Errors while reading the value are not retried.
        try {
            entry.name = ReadName();
            declared = table.find(entry.name);
            if (declared == table.end()) Fail(entry, "unknown property");
        } catch (const RuntimeException&) {
            BlameTheWidthOfTheLastValue(table);
            throw;
        }
        const PropertyType type = declared->second;
        const std::size_t valueStart = pos_;
        entry.value = ReadValue(entry, type);
        // The name is a view of the table's own key, which stays valid because the same table is
        // passed for the whole decode.
        last_ = LastEntry{declared->first, entry.offset, valueStart, type};
        return entry;
    }

  private:
    struct LastEntry {
        std::string_view name; // the table's own copy
        std::size_t offset = 0;
        std::size_t valueStart = 0;
        PropertyType type = PropertyType::Integer;
    };

    // Text has no fixed width, so BlameTheWidthOfTheLastValue gives up after a Text entry.
    static std::size_t WidthOf(PropertyType type) {
        switch (type) {
        case PropertyType::Byte:
        case PropertyType::Boolean:
            return 1;
        case PropertyType::Single:
        case PropertyType::Color:
            return 4;
        case PropertyType::Integer:
        case PropertyType::Double:
            return 8;
        case PropertyType::Text:
            return 0;
        }
        return 0;
    }

    // Whether a known property name and its space start at pos, or the batch ends there.
    bool EntryStartsAt(std::size_t pos, const PropertyTable& table) const {
        // The end of the batch counts as a place where an entry may start.
        if (pos == bytes_.size()) return true;
        const std::size_t space = bytes_.find(' ', pos);
        if (space == std::string_view::npos || space == pos) return false;
        const std::string_view name = bytes_.substr(pos, space - pos);
        for (const char c : name)
            if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E)
                return false;
        return table.contains(name);
    }

    // An entry that cannot be read often follows a value written with the wrong width: the
    // value took the bytes its type declares, and the reading went astray after it. When a
    // value of another common width (1, 4 or 8 bytes) would have ended where an entry starts,
    // or where the batch ends, the entry with that value is the one to blame.
    void BlameTheWidthOfTheLastValue(const PropertyTable& table) const {
        // The first entry has no predecessor to blame.
        if (!last_) return;
        const std::size_t declared = WidthOf(last_->type);
        if (declared == 0) return;
        // Example: Left is declared Integer but written with 4 bytes, then "Top " follows. The
        // reader took 8 bytes for Left, so the next name read fails. Width 4 then lands on "Top ",
        // so Left is named. Widths are tried in the order 1, 4, 8, and the first match throws.
        for (const std::size_t width : {std::size_t{1}, std::size_t{4}, std::size_t{8}}) {
            const std::size_t end = last_->valueStart + width;
            if (width == declared || end > bytes_.size() || !EntryStartsAt(end, table)) continue;
            BatchEntry entry;
            entry.name = std::string(last_->name);
            entry.offset = last_->offset;
            const std::string type = PropertyTypeName(last_->type);
            // Chooses the article by the type name's first letter, for example "an Integer" but "a
            // Boolean".
            const bool vowel = type.find_first_of("AEIOU") == 0;
            Fail(entry, std::string("the value has the wrong width: ") + (vowel ? "an " : "a ") +
                            type + " takes " + std::to_string(declared) +
                            (declared == 1 ? " byte" : " bytes") + ", but the next entry starts " +
                            std::to_string(width) + (width == 1 ? " byte" : " bytes") +
                            " after the name");
        }
    }

    [[noreturn]] void Fail(const BatchEntry& entry, const std::string& what) const {
        std::string shown = entry.name.empty() ? std::string("(no name)") : entry.name;
        throw RuntimeException(std::string(className_) + ": bad settings batch entry '" + shown +
                               "' at byte offset " + std::to_string(entry.offset) + ": " + what);
    }

    // Fails before the name is complete, so the entry's name shows as "(no name)".
    std::string ReadName() {
        const std::size_t start = pos_;
        while (pos_ < bytes_.size() && bytes_[pos_] != ' ') {
            const auto c = static_cast<unsigned char>(bytes_[pos_]);
            if (c < 0x21 || c > 0x7E) {
                BatchEntry bad;
                bad.offset = start;
                Fail(bad, "property name is not printable ASCII");
            }
            ++pos_;
        }
        std::string name(bytes_.substr(start, pos_ - start));
        // Reaching the end of the batch without a space means the value is missing.
        if (pos_ >= bytes_.size()) {
            BatchEntry bad;
            bad.name = name;
            bad.offset = start;
            Fail(bad, "the name is not followed by a space and a value");
        }
        if (name.empty()) {
            BatchEntry bad;
            bad.offset = start;
            Fail(bad, "empty property name");
        }
        ++pos_; // the space
        return name;
    }

    // Written as a subtraction from the remaining size, so a Text count near 2^32 cannot wrap the
    // sum. pos_ never passes the end.
    std::string_view Take(const BatchEntry& entry, std::size_t size, const char* what) {
        if (bytes_.size() - pos_ < size)
            Fail(entry, std::string(what) + " runs past the end of the batch");
        const auto taken = bytes_.substr(pos_, size);
        pos_ += size;
        return taken;
    }

    template <typename T> T TakeScalar(const BatchEntry& entry, PropertyType type) {
        T value;
        // memcpy because the value bytes follow a name of any length and so have no alignment.
        std::memcpy(&value, Take(entry, sizeof(T), PropertyTypeName(type)).data(), sizeof(T));
        return value;
    }

    PropertyValue ReadValue(const BatchEntry& entry, PropertyType type) {
        switch (type) {
        case PropertyType::Integer:
            return TakeScalar<std::int64_t>(entry, type);
        case PropertyType::Byte:
            return TakeScalar<std::uint8_t>(entry, type);
        case PropertyType::Boolean: {
            const auto b = TakeScalar<std::uint8_t>(entry, type);
            // Stricter than BooleanValue: only 0 and 1 are accepted here.
            if (b > 1) Fail(entry, "a Boolean must be 0 or 1, not " + std::to_string(b));
            return b == 1;
        }
        case PropertyType::Single:
            return TakeScalar<float>(entry, type);
        case PropertyType::Double:
            return TakeScalar<double>(entry, type);
        case PropertyType::Color: {
            const auto bgra = Take(entry, 4, "Color");
            auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bgra[i]); };
            // Reverses the writer's order: 33 22 11 00 becomes RGBA(0x11, 0x22, 0x33, 0), value
            // 0x00112233.
            return Color::RGBA(byte(2), byte(1), byte(0), byte(3));
        }
        case PropertyType::Text: {
            // The count is read first. The UTF-8 check runs on the whole text only after Take has
            // confirmed all its bytes are present.
            const auto count = TakeScalar<std::uint32_t>(entry, type);
            const auto text = Take(entry, count, "Text");
            if (!IsValidUtf8(text)) Fail(entry, "the text is not valid UTF-8");
            return std::string(text);
        }
        }
        // Reached only for a type outside the enumerators.
        Fail(entry, "unknown property type");
    }

    std::string_view bytes_;
    std::string_view className_;
    std::size_t pos_ = 0;
    std::optional<LastEntry> last_;
};

} // namespace

// An exception from any entry discards the entries already read. Reserving size / 12 entries gives
// a 120-byte batch room for 10.
std::vector<BatchEntry> DecodeSettingsBatch(const SettingsBatch& batch, const PropertyTable& table,
                                            std::string_view className) {
    BatchReader reader(batch.Bytes(), className);
    std::vector<BatchEntry> entries;
    // Most entries take a short name, a space and a few bytes; over-reserving costs less than
    // moving every entry as the list grows.
    entries.reserve(batch.Bytes().size() / 12);
    // A well-formed batch ends exactly after the last value, so the loop stops with no bytes left
    // over.
    while (!reader.AtEnd())
        entries.push_back(reader.Next(table));
    return entries;
}
