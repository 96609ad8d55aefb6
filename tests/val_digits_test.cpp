// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Val's decimal digits against Qt's own Unicode tables, an independent source of the same data.
#include "platform/core/text.h"

#include <QChar>
#include <QString>

#include <gtest/gtest.h>

namespace {

std::string Utf8(char32_t code) { return QString::fromUcs4(&code, 1).toStdString(); }

// Every character that Qt's Unicode version has assigned is a digit to Val exactly when Qt
// calls it a decimal digit, and of the same value. Characters assigned after Qt's version are
// left out: Val may know digits that Qt does not yet.
TEST(ValDigits, AgreeWithQtsUnicodeTables) {
    int digits = 0;
    for (char32_t code = 0x80; code <= 0x10FFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        if (QChar::unicodeVersion(code) == QChar::Unicode_Unassigned) continue;
        const bool decimal = QChar::category(code) == QChar::Number_DecimalDigit;
        // After a 1, so that a zero tells itself from no digit.
        const double expected = decimal ? 10 + QChar::digitValue(code) : 1;
        ASSERT_EQ(Val("1" + Utf8(code)), expected) << std::hex << "U+" << static_cast<int>(code);
        digits += decimal;
    }
    EXPECT_GE(digits, 640); // Unicode 14 has 650 beyond ASCII: the tables were really read
}

} // namespace
