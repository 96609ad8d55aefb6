// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Reads arbitrary text with Val and checks what must hold for any text: no crash, the
// same value with white space (ASCII or not) or a direction mark before or a non-number byte
// after, the same value with its ASCII digits written in another script, no "-0.00", and
// plain decimal numbers read exactly as the C library reads them.
#include "platform/core/text.h"

#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "val_fuzz: %s for \"%.*s\"\n", what, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

bool Same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Only characters strtod and Val read alike: no ",", "$", white space or letters
// other than the exponent's.
bool IsPlain(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789.eE+-") == std::string_view::npos;
}

// The text with each ASCII digit replaced by the digit of the script whose zero is given as
// UTF-8 (the zeros chosen end in a byte that leaves room for nine more).
std::string InScript(std::string_view text, std::string_view zero) {
    std::string out;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            out += c;
            continue;
        }
        out += zero;
        out.back() = static_cast<char>(out.back() + (c - '0'));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double value = Val(text);

    if (!Same(Val(" \t" + text), value)) {
        Fail("white space in front changed the value", text);
    }
    // No-break space, thin space, ideographic space.
    if (!Same(Val("\xC2\xA0\xE2\x80\x89\xE3\x80\x80" + text), value)) {
        Fail("Unicode white space in front changed the value", text);
    }
    // Right-to-left mark, left-to-right mark, Arabic letter mark, among white space.
    if (!Same(Val("\xE2\x80\x8F \xE2\x80\x8E\xD8\x9C" + text), value)) {
        Fail("a direction mark in front changed the value", text);
    }
    // Full-width (three bytes), Arabic-Indic (two) and mathematical bold (four) digits.
    for (const char* zero : {"\xEF\xBC\x90", "\xD9\xA0", "\xF0\x9D\x9F\x8E"}) {
        if (!Same(Val(InScript(text, zero)), value)) {
            Fail("digits of another script changed the value", text);
        }
    }
    if (!Same(Val(text + '\x01'), value)) {
        Fail("a byte after the number changed the value", text);
    }
    const std::string shown = Format(value, "0.00");
    if (shown == "-0.00" || shown.empty()) {
        Fail("Format wrote a negative zero", text);
    }

    if (IsPlain(text)) {
        char* end = nullptr;
        errno = 0;
        const double expected = std::strtod(text.c_str(), &end);
        if (end == text.c_str() + text.size() && !Same(value, expected)) {
            Fail("Val and strtod disagree", text);
        }
    }
    return 0;
}
