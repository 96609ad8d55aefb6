// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Feeds CalculateBill three arbitrary texts (split at the first two '\n' or NUL bytes)
// and stops at the first summary that breaks its shape or disagrees with the amounts.
#include "calculator/bill.h"
#include "platform/core/text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Printing the whole summary before aborting leaves libFuzzer a crash that it keeps as a
// reproducing input.
void Fail(const char* what, std::string_view output) {
    std::fprintf(stderr, "bill_fuzz: %s\n--- output ---\n%.*s\n", what,
                 static_cast<int>(output.size()), output.data());
    std::abort();
}

std::string_view NextField(std::string_view& input) {
    // The explicit length keeps the NUL in the set; a plain "\n\0" literal would end at its NUL.
    const std::size_t end = input.find_first_of(std::string_view("\n\0", 2));
    // With no separator left, the rest is the field and later fields are empty: "12\n15" gives
    // price "12", tip "15" and tax "".
    if (end == std::string_view::npos) {
        const std::string_view field = input;
        input = {};
        return field;
    }
    const std::string_view field = input.substr(0, end);
    input.remove_prefix(end + 1);
    return field;
}

// "-"? digits "." two digits, or one of the words for values that are not numbers.
bool IsAmount(std::string_view text) {
    if (text == "Infinity" || text == "-Infinity" || text == "NaN") {
        return true;
    }
    if (!text.empty() && text[0] == '-') {
        text.remove_prefix(1);
    }
    // This needs at least one digit before the point and exactly two after it: "0.50" passes,
    // ".50" and "1.5" fail.
    if (text.size() < 4 || text[text.size() - 3] != '.') {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != text.size() - 3 && (text[i] < '0' || text[i] > '9')) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view price = NextField(input);
    const std::string_view tip = NextField(input);
    // Tax takes everything left, further newlines and NUL bytes included.
    const std::string_view tax = input;

    const std::string output = CalculateBill(price, tip, tax);
    // Calling twice with the same texts catches results that depend on hidden state.
    if (CalculateBill(price, tip, tax) != output) {
        Fail("a second call gave another text", output);
    }

    const std::string eol = EndOfLine();
    std::vector<std::string_view> lines;
    std::string_view rest = output;
    // The runtime's line ending may be longer than one character, hence removing `eol.size()`
    // characters.
    for (std::size_t at = rest.find(eol); at != std::string_view::npos; at = rest.find(eol)) {
        lines.push_back(rest.substr(0, at));
        rest.remove_prefix(at + eol.size());
    }
    // The text after the last line ending is the fifth line, so five lines mean exactly four
    // endings, with none at the very end.
    lines.push_back(rest);
    if (lines.size() != 5) {
        Fail("not exactly four line endings", output);
    }

    // The amounts are recomputed from Val of each raw text, so the summary must agree with what
    // Val reads.
    const BillAmounts amounts = ComputeBillAmounts(Val(price), Val(tip), Val(tax));
    struct Line {
        std::string_view label;
        double amount;
    };
    const Line expected[] = {{"Price   $", amounts.Price},
                             {"Tip     $", amounts.TipAmount},
                             {"Tax     $", amounts.TaxAmount},
                             {"===============", 0.0},
                             {"Total   $", amounts.Total}};
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string_view line = lines[i];
        if (line.substr(0, expected[i].label.size()) != expected[i].label) {
            Fail("a line does not start with its label", output);
        }
        // Index 3 is the rule line, whose 0.0 amount is never used; it must equal its label
        // exactly.
        if (i == 3) {
            if (line != expected[i].label) {
                Fail("the rule line has more on it", output);
            }
            continue;
        }
        const std::string_view amount = line.substr(expected[i].label.size());
        if (amount != Format(expected[i].amount, "0.00")) {
            Fail("an amount differs from Format of the recomputed amount", output);
        }
        // This catches a negative zero and any Format result that is not digits, a point and two
        // digits, or one of the words.
        if (!IsAmount(amount) || amount == "-0.00") {
            Fail("an amount is not written as one", output);
        }
    }
    return 0;
}
