#include "calculator/bill.h"

#include "platform/text.h"

#include <cstring>

BillAmounts ComputeBillAmounts(double price, double tipPercent, double taxPercent)
{
    // The percentages become fractions first and the price is multiplied by them:
    // with price 10 and tip 8.25 this gives 0.8250000000000001 (shown "0.83"), where
    // (10 * 8.25) / 100 would give just under 0.825 (shown "0.82"). Every step is a
    // separately rounded double operation; the target is built without contraction
    // into fused multiply-adds so no compiler or CPU changes a cent.
    const double tipFraction = tipPercent / 100.0;
    const double taxFraction = taxPercent / 100.0;
    BillAmounts amounts{};
    amounts.Price = price;
    amounts.TipAmount = price * tipFraction;
    amounts.TaxAmount = price * taxFraction;
    amounts.Total = (price + amounts.TipAmount) + amounts.TaxAmount;
    return amounts;
}

namespace {

// Labels and the rule are copied with their sizes known here, which the compiler turns
// into a few moves instead of a library call each.
template <std::size_t N>
char* Put(char* out, const char (&fixed)[N])
{
    std::memcpy(out, fixed, N - 1);
    return out + (N - 1);
}

char* Put(char* out, const std::string& text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

} // namespace

std::string FormatBillResults(const BillAmounts& amounts)
{
    const std::string eol = EndOfLine();
    const std::string price = Format(amounts.Price, "0.00");
    const std::string tip = Format(amounts.TipAmount, "0.00");
    const std::string tax = Format(amounts.TaxAmount, "0.00");
    const std::string total = Format(amounts.Total, "0.00");

    // Sized once and filled in place: the text is five short lines, and growing it
    // piece by piece would cost more than the arithmetic.
    constexpr std::size_t kLabelSize = 9;
    constexpr std::size_t kRuleSize = 15;
    const std::size_t size = 4 * kLabelSize + kRuleSize + 4 * eol.size() + price.size()
        + tip.size() + tax.size() + total.size();
    std::string text(size, '\0');
    char* out = text.data();
    out = Put(Put(Put(out, "Price   $"), price), eol);
    out = Put(Put(Put(out, "Tip     $"), tip), eol);
    out = Put(Put(Put(out, "Tax     $"), tax), eol);
    out = Put(Put(out, "==============="), eol);
    Put(Put(out, "Total   $"), total);
    return text;
}

std::string CalculateBill(std::string_view priceText, std::string_view tipText,
                          std::string_view taxText)
{
    const double price = Val(priceText);
    const double tip = Val(tipText);
    const double tax = Val(taxText);
    return FormatBillResults(ComputeBillAmounts(price, tip, tax));
}
