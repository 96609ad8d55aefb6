// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "calculator/bill.h"

#include "platform/core/text.h"

BillAmounts ComputeBillAmounts(double price, double tipPercent, double taxPercent) {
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

std::string FormatBillResults(const BillAmounts& amounts) {
    const std::string eol = EndOfLine();
    struct Line {
        std::string_view label;
        std::string amount;
    };
    const Line lines[] = {
        {"Price   $", Format(amounts.Price, "0.00")},
        {"Tip     $", Format(amounts.TipAmount, "0.00")},
        {"Tax     $", Format(amounts.TaxAmount, "0.00")},
        {"===============", ""},
        {"Total   $", Format(amounts.Total, "0.00")},
    };
    std::string text;
    for (const Line& line : lines) {
        if (!text.empty()) text += eol; // none after the total
        text += line.label;
        text += line.amount;
    }
    return text;
}

std::string CalculateBill(std::string_view priceText, std::string_view tipText,
                          std::string_view taxText) {
    const double price = Val(priceText);
    const double tip = Val(tipText);
    const double tax = Val(taxText);
    return FormatBillResults(ComputeBillAmounts(price, tip, tax));
}
