// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "calculator/bill.h"
#include "platform/core/text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// This is the total expected when three amounts near the largest double overflow when added.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The five lines are joined by EndOfLine with none after the total, matching FormatBillResults,
// which stops right after the total's digits.
std::string Summary(const std::string& price, const std::string& tip, const std::string& tax,
                    const std::string& total) {
    const std::string eol = EndOfLine();
    return "Price   $" + price + eol + "Tip     $" + tip + eol + "Tax     $" + tax + eol +
           "===============" + eol + "Total   $" + total;
}

struct BillCase {
    double price;
    double tip;
    double tax;
    BillAmounts expected;
    // These are the texts expected in FormatBillResults for price, tip, tax and total, in that
    // order.
    std::vector<std::string> shown; // price, tip, tax, total
};

const std::vector<BillCase>& KnownBills() {
    // The vector is built once and shared by the amount test and the formatting test. In the 1 /
    // 0.4 / 0.4 case the tip and tax each show 0.00, yet the total 1.008 shows 1.01, so the total
    // is rounded from the sum and not from the shown parts. For 1e308 the sum 3e308 overflows to
    // infinity and shows as "Infinity".
    static const std::vector<BillCase> cases = {
        {100, 15, 8, {100, 15, 8, 123}, {"100.00", "15.00", "8.00", "123.00"}},
        // The tip is 10 * (8.25 / 100), a hair above 0.825, so it shows as 0.83; the
        // total rounds to the double just under 10.825 and shows as 10.82.
        {10, 8.25, 0, {10, 0.8250000000000001, 0, 10.825}, {"10.00", "0.83", "0.00", "10.82"}},
        {0.1,
         5,
         10,
         {0.1, 0.005000000000000001, 0.010000000000000002, 0.11500000000000002},
         {"0.10", "0.01", "0.01", "0.12"}},
        {1, 0.4, 0.4, {1, 0.004, 0.004, 1.008}, {"1.00", "0.00", "0.00", "1.01"}},
        {0, 15, 8, {0, 0, 0, 0}, {"0.00", "0.00", "0.00", "0.00"}},
        {0, 0, 0, {0, 0, 0, 0}, {"0.00", "0.00", "0.00", "0.00"}},
        {-20, 15, 8, {-20, -3, -1.6, -24.6}, {"-20.00", "-3.00", "-1.60", "-24.60"}},
        {20, -10, 8, {20, -2, 1.6, 19.6}, {"20.00", "-2.00", "1.60", "19.60"}},
        {1e308,
         100,
         100,
         {1e308, 1e308, 1e308, kInf},
         {Format(1e308, "0.00"), Format(1e308, "0.00"), Format(1e308, "0.00"), "Infinity"}},
    };
    return cases;
}

// Doubles are compared exactly, not within a tolerance, because which way a half cent rounds
// depends on the last bit.
TEST(ComputeBillAmounts, GivesTheKnownAmountsExactly) {
    for (const BillCase& c : KnownBills()) {
        const BillAmounts a = ComputeBillAmounts(c.price, c.tip, c.tax);
        SCOPED_TRACE(testing::Message() << c.price << " / " << c.tip << " / " << c.tax);
        EXPECT_EQ(a.Price, c.expected.Price);
        EXPECT_EQ(a.TipAmount, c.expected.TipAmount);
        EXPECT_EQ(a.TaxAmount, c.expected.TaxAmount);
        EXPECT_EQ(a.Total, c.expected.Total);
    }
}

TEST(ComputeBillAmounts, DividesThePercentageBeforeMultiplying) {
    // The other order lands just under 0.825 and would show 0.82.
    const double otherOrder = (10 * 8.25) / 100.0;
    EXPECT_LT(otherOrder, 0.8250000000000001);
    // The other order would show 0.82 where ComputeBillAmounts leads to 0.83.
    EXPECT_EQ(Format(otherOrder, "0.00"), "0.82");
    EXPECT_EQ(ComputeBillAmounts(10, 8.25, 0).TipAmount, 0.8250000000000001);
}

TEST(FormatBillResults, WritesTheFiveLines) {
    for (const BillCase& c : KnownBills()) {
        const std::vector<std::string>& s = c.shown;
        EXPECT_EQ(FormatBillResults(ComputeBillAmounts(c.price, c.tip, c.tax)),
                  Summary(s[0], s[1], s[2], s[3]));
    }
}

TEST(FormatBillResults, EndsWithTheTotalAfterExactlyFourLineEndings) {
    const std::string text = FormatBillResults(ComputeBillAmounts(100, 15, 8));
    const std::string eol = EndOfLine();
    int endings = 0;
    // After each match the search starts past the whole ending, so a "\r\n" counts once.
    for (std::size_t at = text.find(eol); at != std::string::npos;
         at = text.find(eol, at + eol.size())) {
        ++endings;
    }
    EXPECT_EQ(endings, 4);
    // A final '0' from "123.00" shows that no line ending follows the total.
    EXPECT_EQ(text.back(), '0');
    // A carriage return appears exactly when the line ending is not a bare "\n".
    EXPECT_EQ(text.find('\r') == std::string::npos, eol == "\n");
}

TEST(CalculateBill, ReadsTheTextsWithVal) {
    struct TextCase {
        const char* price;
        const char* tip;
        const char* tax;
        std::string expected;
    };
    const std::vector<TextCase> cases = {
        {"100", "15", "8", Summary("100.00", "15.00", "8.00", "123.00")},
        {"$25", "15%", "8", Summary("25.00", "3.75", "2.00", "30.75")},
        {"1,234.56", "0", "0", Summary("1234.56", "0.00", "0.00", "1234.56")},
        {"1.234,56", "", "", Summary("1234.56", "0.00", "0.00", "1234.56")},
        {"", "", "", Summary("0.00", "0.00", "0.00", "0.00")},
        {"abc", "x", "-", Summary("0.00", "0.00", "0.00", "0.00")},
        {"  10 ", " 8.25", "0 ", Summary("10.00", "0.83", "0.00", "10.82")},
        {"-$20", "15", "8", Summary("-20.00", "-3.00", "-1.60", "-24.60")},
        {"1e999", "1", "1", Summary("Infinity", "Infinity", "Infinity", "Infinity")},
        {"-0", "15", "8", Summary("0.00", "0.00", "0.00", "0.00")},
    };
    for (const TextCase& c : cases) {
        // Text that cannot be read, including "", "abc" and a lone "-", counts as 0. "1,234.56"
        // and "1.234,56" both read as 1234.56, "-0" shows as 0.00 rather than -0.00, and "1e999"
        // turns every line into Infinity.
        EXPECT_EQ(CalculateBill(c.price, c.tip, c.tax), c.expected)
            << c.price << " / " << c.tip << " / " << c.tax;
    }
}

} // namespace
