// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Text services: reading numbers from text, writing numbers as text, the line ending.
// Texts are UTF-8 encoded std::string values.
#include <cstdint>
#include <string>
#include <string_view>

// Reads a number from the start of any text; never fails (see text.cpp for the rules).
double Val(std::string_view text);

// Writes value by a mask of the form "0", "0.0", "0.00", ...; any other mask raises
// RuntimeException.
std::string Format(double value, std::string_view mask);

// The platform's line ending: "\r\n" on Windows, "\n" elsewhere.
std::string EndOfLine();

// Int64.ToString: the plain decimal digits of value, no grouping, no locale.
std::string Int64ToString(std::int64_t value);
