// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// What one bill costs, next to the least any implementation has to do for it.
#include "calculator/bill.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace {

struct Texts {
    std::string_view price;
    std::string_view tip;
    std::string_view tax;
};

// What users type: plain amounts, currency and percent signs, grouping, exponents and
// empty fields.
constexpr std::array<Texts, 8> kMix = {{
    {"100", "15", "8"},
    {"$25", "15%", "8"},
    {"1,234.56", "18", "7.25"},
    {"49.99", "20", "8.875"},
    {"2.5e2", "1.5e1", "8e0"},
    {"", "", ""},
    {"-$20", "10%", "0"},
    {"12,50", "12,5", "19,6"},
}};

// The same amounts as plain text from_chars reads as they are.
constexpr std::array<Texts, 8> kPlainMix = {{
    {"100", "15", "8"},
    {"25", "15", "8"},
    {"1234.56", "18", "7.25"},
    {"49.99", "20", "8.875"},
    {"2.5e2", "1.5e1", "8e0"},
    {"0", "0", "0"},
    {"-20", "10", "0"},
    {"12.50", "12.5", "19.6"},
}};

void BM_CalculateBill(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const Texts& t = kMix[i++ % kMix.size()];
        std::string text = CalculateBill(t.price, t.tip, t.tax);
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CalculateBill);

double ReadPlain(std::string_view text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void AppendAmount(std::string& out, std::string_view label, double value) {
    char buffer[400];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr;
    out.append(label).append(buffer, static_cast<std::size_t>(end - buffer));
}

// The floor: three from_chars, the four amounts, four to_chars and one string in the
// same five-line shape. No rounding rules, no signs of zero, no reading of what users
// type.
void BM_Floor(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const Texts& t = kPlainMix[i++ % kPlainMix.size()];
        const double price = ReadPlain(t.price);
        const double tip = price * (ReadPlain(t.tip) / 100.0);
        const double tax = price * (ReadPlain(t.tax) / 100.0);
        const double total = (price + tip) + tax;
        std::string text;
        text.reserve(96);
        AppendAmount(text, "Price   $", price);
        text += '\n';
        AppendAmount(text, "Tip     $", tip);
        text += '\n';
        AppendAmount(text, "Tax     $", tax);
        text.append("\n===============\n");
        AppendAmount(text, "Total   $", total);
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Floor);

} // namespace

BENCHMARK_MAIN();
