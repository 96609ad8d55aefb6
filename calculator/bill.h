// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The bill computation: reads the three amounts the user typed and writes the
// five-line summary shown in the results field and by pelmora-bill.
#include <string>
#include <string_view>

struct BillAmounts {
    double Price;
    double TipAmount;
    double TaxAmount;
    double Total;
};

// Tip and tax are percentages of the price.
BillAmounts ComputeBillAmounts(double price, double tipPercent, double taxPercent);

// "Price   $…", "Tip     $…", "Tax     $…", 15 "=", "Total   $…", joined by EndOfLine(),
// with no line ending after the total.
std::string FormatBillResults(const BillAmounts& amounts);

// Val of each text (as given, untrimmed), then the computation and the summary.
std::string CalculateBill(std::string_view priceText, std::string_view tipText,
                          std::string_view taxText);
