// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Text services: Val, Format, EndOfLine, Int64ToString.
//
// How Val reads a text
// --------------------
// Val never fails: whatever cannot be read as a number ends the number, and a text
// without digits reads as 0 (positive zero, whatever sign came before).
//
//  1. White space is skipped: the characters with Unicode's White_Space property, in
//     UTF-8. That is the ASCII space, tab, LF, VT, FF and CR, and U+0085 (next line),
//     U+00A0 (no-break space), U+1680 (Ogham space mark), U+2000 to U+200A (the
//     typographic spaces, the thin space among them), U+2028 and U+2029 (line and
//     paragraph separators), U+202F (narrow no-break space), U+205F (medium
//     mathematical space) and U+3000 (ideographic space). Text pasted from a web page
//     or a spreadsheet often starts with one of them. The zero-width space U+200B and
//     the byte-order mark U+FEFF are not white space, and neither is a broken sequence.
//     The direction marks that text copied from a right-to-left page carries (U+200E
//     left-to-right mark, U+200F right-to-left mark, U+061C Arabic letter mark) are
//     skipped with the white space, in any order with it; after a sign or "$" they end
//     the number like any other character.
//  2. At most one sign and at most one "$", in either order, with nothing between them
//     and the number: "+5" 5, "-$5" -5, "$-5" -5, " -5" -5, "- 5" 0, "$ 5" 0, "--5" 0,
//     "-$-5" 0, "-" 0, "$" 0. The sign is applied to whatever is read, so "-0" is -0.0
//     and "-1e-999" is -0.0.
//  3. The integer digits come first. The marks "." and "," that follow are sorted out
//     by looking ahead before anything is read, so that reading never has to go back:
//     - A grouping is tried when the integer digits are 1 to 3 digits that do not start
//       with 0 and are followed by a mark M, then exactly 3 digits, not a 4th digit. The
//       groups "M ddd" are taken as long as they come.
//       M = ",": the grouping holds unless it is followed by another "," and a digit,
//         which is a group of the wrong length ("1,234,5"). "1,234" 1234, "1,234," 1234
//         (a comma not followed by a digit is punctuation), "1,234.5" 1234.5.
//       M = ".": "." alone is a decimal mark, so a dot grouping holds only when it is
//         followed by "," and a digit, and not broken first: "1.234,5" 1234.5,
//         "1.234.567,8" 1234567.8, but "1.234.567" 1.234 and "1.234" 1.234.
//     - When a grouping holds, only the other mark can be the decimal mark after it;
//       it is the "last one" of the two in any well-formed text. A mark of the
//       separator's kind after that ends the number: "1,234.5,6" 1234.5,
//       "1.234,5.6" 1234.5.
//     - Otherwise the first mark after the integer digits, "." or ",", is the decimal
//       mark, and the next mark of either kind ends the number: "12,5" 12.5,
//       "0,125" 0.125, "1,2345" 1.2345, "12,3456" 12.3456, "1234,567" 1234.567,
//       "0,123.5" 0.123 (a group never starts with 0), "12,34.5" 12.34, "1,234,5"
//       1.234, "1.2.3" 1.2, "1,,2" 1.
//     - A decimal mark needs a digit on at least one side: ".5" 0.5, ",5" 0.5, "5." 5,
//       "." 0, ".e3" 0.
//  4. Then an optional exponent: "e" or "E", an optional sign, at least one digit.
//     Otherwise the "e" is not part of the number: "7e" 7, "7e+" 7, "1e3.5" 1000,
//     "5.e3" 5000 (the exponent follows a mark without fraction digits too).
//  5. The number is converted with correct rounding (round to nearest, ties to even):
//     beyond the range of a double it is an infinity of its sign, below it 0 or a
//     subnormal as rounding gives them. Text of any length is read in time linear in
//     its length.
//
// Digits: a decimal digit of any script (Unicode's general category Nd) is that digit,
// wherever an ASCII digit may stand, and one number may mix scripts: the full-width
// "１２３" an input method types and the Arabic-Indic "١٢٣" are both 123, and so is
// "1٢３". Only the digits are read across scripts: the marks stay "." and ",", the
// exponent's letter "e" or "E" (the Arabic decimal separator U+066B ends the number).
//
// "inf", "nan", "0x1F" (0: the digit before the "x") and "1 234" (1: a space is never a
// separator) follow from the rules above.

#include "platform/core/text.h"

#include "platform/core/runtime_exception.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The length in bytes of the white-space character that starts at pos, or 0 if none does.
std::size_t WhiteSpaceLength(std::string_view text, std::size_t pos) {
    if (IsAsciiSpace(text[pos])) {
        return 1;
    }
    const auto byte = [&](std::size_t i) {
        return pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0u;
    };
    switch (byte(0)) {
    case 0xC2: // U+0085, U+00A0
        return byte(1) == 0x85 || byte(1) == 0xA0 ? 2 : 0;
    case 0xE1: // U+1680
        return byte(1) == 0x9A && byte(2) == 0x80 ? 3 : 0;
    case 0xE2: // U+2000..U+200A, U+2028, U+2029, U+202F; U+205F
        if (byte(1) == 0x80) {
            const unsigned third = byte(2);
            return (third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 ||
                           third == 0xAF
                       ? 3
                       : 0;
        }
        return byte(1) == 0x81 && byte(2) == 0x9F ? 3 : 0;
    case 0xE3: // U+3000
        return byte(1) == 0x80 && byte(2) == 0x80 ? 3 : 0;
    default:
        return 0;
    }
}

// The direction marks U+200E, U+200F and U+061C, as UTF-8: the length of the one that starts
// at pos, or 0 if none does.
std::size_t DirectionMarkLength(std::string_view text, std::size_t pos) {
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with("\xE2\x80\x8E") || rest.starts_with("\xE2\x80\x8F")) {
        return 3;
    }
    return rest.starts_with("\xD8\x9C") ? 2 : 0;
}

// The zero of every run of ten decimal digits (general category Nd) beyond ASCII, as of
// Unicode 16.0. Each run holds the digits 0 to 9 in order, so a digit's value is its
// distance from the zero before it.
constexpr char32_t kDigitZeros[] = {
    0x0660,  0x06F0,  0x07C0,  0x0966,  0x09E6,  0x0A66,  0x0AE6,  0x0B66,  0x0BE6,  0x0C66,
    0x0CE6,  0x0D66,  0x0DE6,  0x0E50,  0x0ED0,  0x0F20,  0x1040,  0x1090,  0x17E0,  0x1810,
    0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,  0xA8D0,
    0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x10D40, 0x11066,
    0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0, 0x116D0, 0x116DA,
    0x11730, 0x118E0, 0x11950, 0x11BF0, 0x11C50, 0x11D50, 0x11DA0, 0x11F50, 0x16130, 0x16A60,
    0x16AC0, 0x16B50, 0x16D70, 0x1CCF0, 0x1D7CE, 0x1D7D8, 0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140,
    0x1E2F0, 0x1E4F0, 0x1E5F1, 0x1E950, 0x1FBF0,
};

// The value of a decimal digit beyond ASCII, or -1 for any other code point.
int OtherDigitValue(char32_t code) {
    const char32_t* after = std::upper_bound(std::begin(kDigitZeros), std::end(kDigitZeros), code);
    if (after == std::begin(kDigitZeros) || code - after[-1] > 9) {
        return -1;
    }
    return static_cast<int>(code - after[-1]);
}

// A decimal digit of any script as it starts at some place in a text: its value and its
// length in bytes, which is 0 where no digit starts.
struct Digit {
    int value = 0;
    std::size_t length = 0;
};

// Reads the UTF-8 sequence at pos as a digit. Broken and overlong sequences are no digit.
Digit DigitAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        return IsDigit(text[pos]) ? Digit{lead - '0', 1} : Digit{};
    }
    const std::size_t length = lead >= 0xF8   ? 0
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 0;
    if (length == 0 || text.size() - pos < length) {
        return {};
    }
    char32_t code = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        code = code << 6 | (next & 0x3Fu);
    }
    const std::size_t shortest = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    const int value = length == shortest ? OtherDigitValue(code) : -1;
    return value < 0 ? Digit{} : Digit{value, length};
}

constexpr bool IsNumberMark(char c) {
    return c == '.' || c == ',' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// The number is read from ASCII text. Where the characters that may make it up, from pos on,
// hold digits of other scripts, they are copied into ascii with those digits as ASCII ones,
// pos becomes 0 and ascii is returned; otherwise, nearly always, the text itself. The copy
// ends where the number must end, at a character that is neither a digit nor a mark, so the
// number reads from it as it would from the whole text.
std::string_view WithAsciiDigits(std::string_view text, std::size_t& pos, std::string& ascii) {
    std::size_t end = pos;
    bool other = false;
    while (end < text.size()) {
        if (IsDigit(text[end]) || IsNumberMark(text[end])) {
            ++end;
            continue;
        }
        const Digit digit = DigitAt(text, end);
        if (digit.length == 0) {
            break;
        }
        other = true;
        end += digit.length;
    }
    if (!other) {
        return text;
    }
    ascii.reserve(end - pos);
    for (std::size_t i = pos; i < end;) {
        const Digit digit =
            static_cast<unsigned char>(text[i]) >= 0x80 ? DigitAt(text, i) : Digit{};
        if (digit.length != 0) {
            ascii += static_cast<char>('0' + digit.value);
            i += digit.length;
        } else {
            ascii += text[i++];
        }
    }
    pos = 0;
    return ascii;
}

// A decimal value's rounding to a double is settled by its first 768 significant
// digits and whether anything non-zero follows: every halfway point between two
// doubles has at most 767 of them. So long mantissas keep this many digits and stand
// for the rest with one non-zero "sticky" digit, which sits on the same side of every
// halfway point as the real tail does.
constexpr std::size_t kKeptDigits = 800;

// The explicit exponent stops growing once it passes this while it is read. Leading
// zeros ("0.000…1e400000") shift the decimal exponent back by at most the text's
// length, so the clamp has to lie beyond any text length that fits in memory plus the
// ~330 decades of a double; 10^15 does, and 10 times it still fits an int64.
constexpr std::int64_t kExponentClamp = 1'000'000'000'000'000;

// Where the parts of a number lie in the text. The integer part may hold separators,
// which are skipped when its digits are collected.
struct NumberParts {
    std::size_t intBegin = 0;
    std::size_t intEnd = 0;
    std::size_t fracBegin = 0;
    std::size_t fracEnd = 0;
    std::int64_t exponent = 0;
    bool hasDigits = false;
};

// True when text[pos] is mark followed by exactly three digits and no fourth one.
bool IsGroupAt(std::string_view text, std::size_t pos, char mark) {
    if (pos + 4 > text.size() || text[pos] != mark) {
        return false;
    }
    if (!IsDigit(text[pos + 1]) || !IsDigit(text[pos + 2]) || !IsDigit(text[pos + 3])) {
        return false;
    }
    return pos + 4 == text.size() || !IsDigit(text[pos + 4]);
}

bool IsMarkThenDigit(std::string_view text, std::size_t pos, char mark) {
    return pos + 1 < text.size() && text[pos] == mark && IsDigit(text[pos + 1]);
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    return pos;
}

// Reads the mantissa and exponent starting at pos (after sign and "$").
NumberParts ScanNumber(std::string_view text, std::size_t pos) {
    NumberParts parts;
    parts.intBegin = pos;
    const std::size_t firstGroupEnd = SkipDigits(text, pos);
    std::size_t end = firstGroupEnd;

    // The decimal mark that may follow the integer part: 0 means either.
    char decimalMark = 0;
    const std::size_t firstGroupLength = firstGroupEnd - pos;
    if (firstGroupLength >= 1 && firstGroupLength <= 3 && text[pos] != '0' &&
        firstGroupEnd < text.size()) {
        const char mark = text[firstGroupEnd];
        if (mark == ',' || mark == '.') {
            std::size_t groupsEnd = firstGroupEnd;
            while (IsGroupAt(text, groupsEnd, mark)) {
                groupsEnd += 4;
            }
            const char other = mark == ',' ? '.' : ',';
            const bool grouped = groupsEnd != firstGroupEnd &&
                                 !IsMarkThenDigit(text, groupsEnd, mark) &&
                                 (mark == ',' || IsMarkThenDigit(text, groupsEnd, other));
            if (grouped) {
                end = groupsEnd;
                decimalMark = other;
            }
        }
    }
    parts.intEnd = end;
    parts.fracBegin = end;
    parts.fracEnd = end;
    bool hasDigits = end != pos;

    if (end < text.size()) {
        const char c = text[end];
        const bool isDecimal = decimalMark == 0 ? (c == '.' || c == ',') : c == decimalMark;
        if (isDecimal) {
            const std::size_t fracEnd = SkipDigits(text, end + 1);
            if (hasDigits || fracEnd != end + 1) {
                parts.fracBegin = end + 1;
                parts.fracEnd = fracEnd;
                hasDigits = true;
                end = fracEnd;
            }
        }
    }
    parts.hasDigits = hasDigits;
    if (!hasDigits) {
        return parts;
    }

    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t p = end + 1;
        bool negativeExponent = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
            negativeExponent = text[p] == '-';
            ++p;
        }
        if (p < text.size() && IsDigit(text[p])) {
            std::int64_t exponent = 0;
            for (; p < text.size() && IsDigit(text[p]); ++p) {
                if (exponent < kExponentClamp) {
                    exponent = exponent * 10 + (text[p] - '0');
                }
            }
            parts.exponent = negativeExponent ? -exponent : exponent;
        }
    }
    return parts;
}

// Collects the significant digits (leading zeros dropped) after the "0." already in
// the buffer, and counts the decimal exponent E with value = 0.DDDD × 10^E, before the
// explicit exponent is added. No digits collected means the value is zero.
class DigitCollector {
  public:
    explicit DigitCollector(char* out) : out_(out) {}

    void Add(char digit, bool inInteger) {
        if (count_ == 0) {
            if (digit == '0') {
                if (!inInteger) {
                    --decimalExponent_;
                }
                return;
            }
        }
        if (inInteger) {
            ++decimalExponent_;
        }
        if (count_ < kKeptDigits) {
            out_[count_++] = digit;
        } else if (digit != '0') {
            sticky_ = true;
        }
    }

    std::size_t Finish() {
        if (sticky_) {
            out_[count_++] = '1';
        }
        return count_;
    }

    std::int64_t DecimalExponent() const { return decimalExponent_; }

  private:
    char* out_;
    std::size_t count_ = 0;
    std::int64_t decimalExponent_ = 0;
    bool sticky_ = false;
};

// Most amounts have a few digits and a small exponent. Then the digits as an integer
// and the power of ten are both exact doubles, and one correctly rounded multiplication
// or division gives the correctly rounded result. That holds only where double
// arithmetic is done in double precision (not on the x87 unit).
std::optional<double> QuickConvert(const char* digits, std::size_t count, std::int64_t exponent) {
#if FLT_EVAL_METHOD == 0
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::int64_t kLargestExactPower = 22;
    constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;
    if (count > 16) {
        return std::nullopt;
    }
    // value = mantissa × 10^scale
    const std::int64_t scale = exponent - static_cast<std::int64_t>(count);
    if (scale < -kLargestExactPower || scale > kLargestExactPower) {
        return std::nullopt;
    }
    std::uint64_t mantissa = 0;
    for (std::size_t i = 0; i < count; ++i) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(digits[i] - '0');
    }
    if (mantissa > kLargestExactInteger) {
        return std::nullopt;
    }
    const auto m = static_cast<double>(mantissa);
    return scale < 0 ? m / kPowersOfTen[-scale] : m * kPowersOfTen[scale];
#else
    static_cast<void>(digits);
    static_cast<void>(count);
    static_cast<void>(exponent);
    return std::nullopt;
#endif
}

double ToDouble(std::string_view text, const NumberParts& parts) {
    // "0." + kept digits + sticky digit + "e" + sign and up to 20 exponent digits.
    char buffer[2 + kKeptDigits + 1 + 1 + 21];
    buffer[0] = '0';
    buffer[1] = '.';
    DigitCollector collector(buffer + 2);
    for (std::size_t i = parts.intBegin; i < parts.intEnd; ++i) {
        if (IsDigit(text[i])) {
            collector.Add(text[i], true);
        }
    }
    for (std::size_t i = parts.fracBegin; i < parts.fracEnd; ++i) {
        collector.Add(text[i], false);
    }
    std::size_t count = collector.Finish();
    // Trailing zeros change nothing in 0.D × 10^E and would only lengthen the work.
    while (count > 0 && buffer[1 + count] == '0') {
        --count;
    }
    if (count == 0) {
        return 0.0;
    }
    const std::int64_t exponent = collector.DecimalExponent() + parts.exponent;
    // 0.D × 10^E lies in [10^(E-1), 10^E): past 10^309 it overflows, and below
    // 10^-324 it is under half the smallest subnormal (about 4.9e-324) and rounds to 0.
    if (exponent > 310) {
        return std::numeric_limits<double>::infinity();
    }
    if (exponent < -324) {
        return 0.0;
    }
    if (const std::optional<double> quick = QuickConvert(buffer + 2, count, exponent)) {
        return *quick;
    }
    char* p = buffer + 2 + count;
    *p++ = 'e';
    p = std::to_chars(p, buffer + sizeof buffer, exponent).ptr;

    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(buffer, p, value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports this, leaving value alone, only when the correctly rounded
        // result is an infinity or zero; subnormal results come back as values.
        return exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

// Returns the number of zeros after the point in a mask "0", "0.0", "0.00", ...
std::size_t MaskDecimals(std::string_view mask) {
    bool valid = !mask.empty() && mask[0] == '0';
    if (valid && mask.size() > 1) {
        valid = mask.size() > 2 && mask[1] == '.';
        for (std::size_t i = 2; valid && i < mask.size(); ++i) {
            valid = mask[i] == '0';
        }
    }
    if (!valid) {
        throw RuntimeException("Format: unsupported mask \"" + std::string(mask) + "\"");
    }
    return mask.size() > 1 ? mask.size() - 2 : 0;
}

// to_chars rounds halfway cases to even, but amounts round halves away from zero. A
// double is exactly halfway between two n-decimal values when its lowest set bit is
// worth 2^-(n+1): then it has exactly n+1 decimals and the last one is 5.
bool IsHalfway(double magnitude, std::size_t decimals) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int lowBit = -1074;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        lowBit = biased - 1075;
    }
    if (mantissa == 0) {
        return false;
    }
    lowBit += std::countr_zero(mantissa);
    return lowBit < 0 && static_cast<std::size_t>(-lowBit) == decimals + 1;
}

// Adds one unit in the last place to the digits in [begin, end), skipping the point;
// returns true when the carry runs off the front ("9.99" → "0.00" plus a carry).
bool IncrementDigits(char* begin, char* end) {
    for (char* p = end; p != begin;) {
        --p;
        if (*p == '.') {
            continue;
        }
        if (*p != '9') {
            ++*p;
            return false;
        }
        *p = '0';
    }
    return true;
}

// Writes |value| rounded to decimals places into buffer, which must hold
// 309 + 2 + decimals + 1 characters; returns the end.
char* WriteFixed(char* buffer, char* bufferEnd, double magnitude, std::size_t decimals) {
    if (!IsHalfway(magnitude, decimals)) {
        return std::to_chars(buffer, bufferEnd, magnitude, std::chars_format::fixed,
                             static_cast<int>(decimals))
            .ptr;
    }
    // Exact: the value has decimals + 1 places. Drop the final 5 and round up. The
    // written text starts at buffer + 1 so a carry has room in front.
    char* end = std::to_chars(buffer + 1, bufferEnd, magnitude, std::chars_format::fixed,
                              static_cast<int>(decimals + 1))
                    .ptr;
    --end;
    if (decimals == 0) {
        --end;
    }
    if (IncrementDigits(buffer + 1, end)) {
        buffer[0] = '1';
        return end;
    }
    for (char* p = buffer + 1; p != end; ++p) {
        p[-1] = *p;
    }
    return end - 1;
}

// Amounts under 2^50 with at most three places are rounded in integer arithmetic,
// which is exact and several times faster than the general conversion. The double is
// mantissa × 2^-shift exactly; times 10^places that stays below 2^63, its integer part
// is a shift away, and the bits shifted out say whether it lies at or past one half.
constexpr double kSmallLimit = 0x1p50;
constexpr std::size_t kSmallDecimals = 3;

char* WriteSmallFixed(char* out, double magnitude, std::size_t decimals) {
    static constexpr std::uint64_t kPowersOfTen[kSmallDecimals + 1] = {1, 10, 100, 1000};
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int shift = 1074;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        shift = 1075 - biased; // at least 3 below 2^50
    }
    const std::uint64_t unit = kPowersOfTen[decimals];
    const std::uint64_t scaled = mantissa * unit;
    std::uint64_t rounded = 0; // a shift of 64 or more leaves less than 2^-1
    if (shift < 64) {
        rounded = scaled >> shift;
        const std::uint64_t rest = scaled - (rounded << shift);
        if (rest >= std::uint64_t{1} << (shift - 1)) {
            ++rounded; // a half goes away from zero
        }
    }
    char* p = std::to_chars(out, out + 20, rounded / unit).ptr;
    if (decimals > 0) {
        *p++ = '.';
        std::uint64_t fraction = rounded % unit;
        for (std::size_t i = decimals; i > 0; --i) {
            p[i - 1] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        p += decimals;
    }
    return p;
}

std::string FormatFinite(double value, std::size_t decimals, char* buffer, char* bufferEnd) {
    buffer[0] = '-';
    char* const digits = buffer + 1;
    const double magnitude = std::fabs(value);
    char* const end = magnitude < kSmallLimit && decimals <= kSmallDecimals
                          ? WriteSmallFixed(digits, magnitude, decimals)
                          : WriteFixed(digits, bufferEnd, magnitude, decimals);
    // Whatever rounds to zero is written without a sign, -0.0 included.
    bool negative = std::signbit(value);
    if (negative) {
        negative = false;
        for (const char* p = digits; p != end && !negative; ++p) {
            negative = *p != '0' && *p != '.';
        }
    }
    const char* const begin = negative ? buffer : digits;
    return std::string(begin, static_cast<std::size_t>(end - begin));
}

} // namespace

double Val(std::string_view input) {
    std::size_t pos = 0;
    while (pos < input.size()) {
        std::size_t length = WhiteSpaceLength(input, pos);
        if (length == 0) {
            length = DirectionMarkLength(input, pos);
        }
        if (length == 0) {
            break;
        }
        pos += length;
    }
    bool negative = false;
    std::string ascii;
    std::string_view text = input;
    auto readSign = [&] {
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negative = text[pos] == '-';
            ++pos;
            return true;
        }
        return false;
    };
    auto readDollar = [&] {
        if (pos < text.size() && text[pos] == '$') {
            ++pos;
            return true;
        }
        return false;
    };
    if (readSign()) {
        readDollar();
    } else if (readDollar()) {
        readSign();
    }

    text = WithAsciiDigits(text, pos, ascii);
    const NumberParts parts = ScanNumber(text, pos);
    if (!parts.hasDigits) {
        return 0.0;
    }
    const double magnitude = ToDouble(text, parts);
    return negative ? -magnitude : magnitude;
}

std::string Format(double value, std::string_view mask) {
    const std::size_t decimals = MaskDecimals(mask);
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    if (decimals > static_cast<std::size_t>(std::numeric_limits<int>::max() - 1)) {
        throw RuntimeException("Format: mask \"" + std::string(mask.substr(0, 8)) +
                               "...\" has too many places");
    }
    // Sign, up to 309 integer digits, point, decimals, and one spare for a carry.
    constexpr std::size_t kFixedPart = 1 + 309 + 1 + 1;
    constexpr std::size_t kStackDecimals = 64;
    if (decimals <= kStackDecimals) {
        char buffer[kFixedPart + kStackDecimals + 1];
        return FormatFinite(value, decimals, buffer, buffer + sizeof buffer);
    }
    std::string buffer(kFixedPart + decimals + 1, '\0');
    return FormatFinite(value, decimals, buffer.data(), buffer.data() + buffer.size());
}

std::string EndOfLine() {
#ifdef _WIN32
    return "\r\n";
#else
    return "\n";
#endif
}

std::string Int64ToString(std::int64_t value) {
    char buffer[24];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, static_cast<std::size_t>(end - buffer));
}
