// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/core/runtime_exception.h"
#include "platform/core/text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kDenormMin = std::numeric_limits<double>::denorm_min();
constexpr double kMax = std::numeric_limits<double>::max();

// Compares bit patterns, so that -0.0 and 0.0 are told apart.
::testing::AssertionResult SameDouble(double actual, double expected) {
    if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << std::hexfloat << actual << " is not " << expected;
}

struct ValCase {
    std::string text;
    double expected;
};

void CheckVal(const std::vector<ValCase>& cases) {
    for (const ValCase& c : cases) {
        EXPECT_TRUE(SameDouble(Val(c.text), c.expected)) << "Val(\"" << c.text << "\")";
    }
}

TEST(Val, ReadsTheDocumentedExamples) {
    CheckVal({
        {"", 0.0},
        {"  42", 42.0},
        {"15%", 15.0},
        {"$25", 25.0},
        {"-$2.50", -2.5},
        {"$-5", -5.0},
        {"12.5", 12.5},
        {"12,50", 12.5},
        {"12,5", 12.5},
        {"0,125", 0.125},
        {"1,234", 1234.0},
        {"12,345,678", 12345678.0},
        {"1,234.56", 1234.56},
        {"1.234,56", 1234.56},
        {"1,234,5", 1.234},
        {"1.2.3", 1.2},
        {"1e3", 1000.0},
        {"7e", 7.0},
        {"abc", 0.0},
        {"$", 0.0},
        {"-", 0.0},
        {".", 0.0},
        {"inf", 0.0},
        {"nan", 0.0},
        {"0x1F", 0.0},
        {"1e999", kInf},
        {"-1e999", -kInf},
    });
}

TEST(Val, SignDollarAndWhiteSpace) {
    CheckVal({
        {"+5", 5.0},
        {"-5", -5.0},
        {" -5", -5.0},
        {"-$5", -5.0},
        {"+$5", 5.0},
        {"$+5", 5.0},
        {"\t\r\n\v\f 7", 7.0},
        {"- 5", 0.0},
        {"$ 5", 0.0},
        {"--5", 0.0},
        {"+-5", 0.0},
        {"$$5", 0.0},
        {"-$-5", 0.0},
        {"5$", 5.0},
    });
    // No digits gives plain zero; a sign before digits stays on a zero that is read.
    EXPECT_TRUE(SameDouble(Val("-abc"), 0.0));
    EXPECT_TRUE(SameDouble(Val("-"), 0.0));
    EXPECT_TRUE(SameDouble(Val("-0"), -0.0));
    EXPECT_TRUE(SameDouble(Val("-0.00"), -0.0));
}

// Every character with Unicode's White_Space property, as UTF-8.
const std::vector<std::string> kWhiteSpace = {
    " ",
    "\t",
    "\n",
    "\v",
    "\f",
    "\r",
    "\xC2\x85",     // U+0085 next line
    "\xC2\xA0",     // U+00A0 no-break space
    "\xE1\x9A\x80", // U+1680 Ogham space mark
    "\xE2\x80\x80", // U+2000 en quad
    "\xE2\x80\x81", // U+2001 em quad
    "\xE2\x80\x82", // U+2002 en space
    "\xE2\x80\x83", // U+2003 em space
    "\xE2\x80\x84", // U+2004 three-per-em space
    "\xE2\x80\x85", // U+2005 four-per-em space
    "\xE2\x80\x86", // U+2006 six-per-em space
    "\xE2\x80\x87", // U+2007 figure space
    "\xE2\x80\x88", // U+2008 punctuation space
    "\xE2\x80\x89", // U+2009 thin space
    "\xE2\x80\x8A", // U+200A hair space
    "\xE2\x80\xA8", // U+2028 line separator
    "\xE2\x80\xA9", // U+2029 paragraph separator
    "\xE2\x80\xAF", // U+202F narrow no-break space
    "\xE2\x81\x9F", // U+205F medium mathematical space
    "\xE3\x80\x80", // U+3000 ideographic space
};

TEST(Val, SkipsUnicodeWhiteSpaceBeforeTheNumber) {
    std::vector<ValCase> cases;
    for (const std::string& space : kWhiteSpace) {
        cases.push_back({space + "42", 42.0});
        cases.push_back({space + space + "-$1.5" + space, -1.5}); // after it, it ends the number
        cases.push_back({"7" + space + "5", 7.0});                // never a separator
        cases.push_back({"-" + space + "5", 0.0});                // nor after a sign or "$"
        cases.push_back({"$" + space + "5", 0.0});
    }
    CheckVal(cases);
    // A paste from a spreadsheet: no-break space, figure space, ideographic space, tab.
    EXPECT_TRUE(SameDouble(Val("\xC2\xA0\xE2\x80\x87\xE3\x80\x80\t1.234,56\xC2\xA0"), 1234.56));
}

TEST(Val, TakesNoOtherCharacterForWhiteSpace) {
    const std::vector<std::string> notWhiteSpace = {
        "\xE2\x80\x8B", // U+200B zero-width space
        "\xE2\x80\x8C", // U+200C zero-width non-joiner
        "\xE2\x81\xA0", // U+2060 word joiner
        "\xEF\xBB\xBF", // U+FEFF byte-order mark
        "\xE1\xA0\x8E", // U+180E Mongolian vowel separator, white space no longer
        "\x1C",         // the ASCII information separators
        "\x1F",
        "\xA0", // a lone continuation byte
        "\xC2", // sequences cut short
        "\xE2\x80",
        "\xE3\x80",
        "\xE2\x80\xC2\xA0", // a sequence cut short by white space
        "\xE2\x80\x8D",     // U+200D zero-width joiner
        "\xE2\x80\xAB",     // U+202B right-to-left embedding, not a mark
        "\xE2\x81\xA7",     // U+2067 right-to-left isolate
        "\xE2\x80\x8E\xCC", // a mark, then a sequence cut short
    };
    std::vector<ValCase> cases;
    for (const std::string& text : notWhiteSpace) {
        cases.push_back({text, 0.0});
        cases.push_back({text + "5", 0.0});
        cases.push_back({" " + text + "5", 0.0});
    }
    CheckVal(cases);
}

// The left-to-right mark, the right-to-left mark and the Arabic letter mark.
const std::vector<std::string> kDirectionMarks = {"\xE2\x80\x8E", "\xE2\x80\x8F", "\xD8\x9C"};

TEST(Val, SkipsDirectionMarksWithTheWhiteSpace) {
    std::vector<ValCase> cases;
    for (const std::string& mark : kDirectionMarks) {
        cases.push_back({mark + "42", 42.0});
        cases.push_back({mark + "-$2.50", -2.5});
        cases.push_back({" " + mark + "\xC2\xA0" + mark + mark + " 1,234.56", 1234.56});
        cases.push_back({mark + "\xD9\xA1\xD9\xA2", 12.0}); // then Arabic-Indic digits
        cases.push_back({"-" + mark + "5", 0.0});           // only before the sign and "$"
        cases.push_back({"$" + mark + "5", 0.0});
        cases.push_back({"7" + mark + "5", 7.0}); // and it ends a number
        cases.push_back({"1" + mark + ",234", 1.0});
        cases.push_back({mark, 0.0});
    }
    CheckVal(cases);
}

// UTF-8 of a code point, for the tables below.
std::string Utf8(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// The digits of a text written in the script whose zero is given.
std::string InScript(std::string_view text, char32_t zero) {
    std::string out;
    for (const char c : text) {
        out +=
            c >= '0' && c <= '9' ? Utf8(zero + static_cast<char32_t>(c - '0')) : std::string(1, c);
    }
    return out;
}

// Zeros of some scripts, of two, three and four bytes in UTF-8, first and last in Unicode.
const std::vector<char32_t> kSomeZeros = {
    0x0660,  // Arabic-Indic
    0x06F0,  // Extended Arabic-Indic (Persian, Urdu)
    0x0966,  // Devanagari
    0x0E50,  // Thai
    0xFF10,  // full-width, from East Asian input methods
    0x11F50, // Kawi (Unicode 15)
    0x1D7CE, // mathematical bold
    0x1E5F1, // Ol Onal (Unicode 16), a run that does not start at a multiple of 16
    0x1FBF0, // segmented, the last run
};

TEST(Val, ReadsDecimalDigitsOfEveryScript) {
    CheckVal({
        {"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93", 123.0}, // "１２３"
        {"\xD9\xA1\xD9\xA2\xD9\xA3", 123.0},             // "١٢٣"
        {"\xDB\xB1\xDB\xB2\xDB\xB3", 123.0},             // "۱۲۳"
        {"\xE0\xA5\xA7\xE0\xA5\xA8\xE0\xA5\xA9", 123.0}, // "१२३"
        {"1\xD9\xA2\xEF\xBC\x93", 123.0},                // scripts mixed in one number
        {"-$\xEF\xBC\x92\xEF\xBC\x95", -25.0},
        {"\xEF\xBC\x91\xEF\xBC\x95%", 15.0},
        {"\xD9\xA9\xD9\xAA", 9.0},                  // "٩٪": the Arabic percent sign ends it
        {"\xD9\xA1\xD9\xA2\xD9\xAB\xD9\xA5", 12.0}, // the Arabic decimal separator too
        {"1e\xD9\xA3", 1000.0},
        {"\xE2\x82\x81", 0.0},      // subscript one: a number, not a decimal digit
        {"\xC2\xB2", 0.0},          // superscript two
        {"\xE2\x91\xA0", 0.0},      // circled one
        {"\xE2\x85\xAB", 0.0},      // Roman numeral twelve
        {"\xE4\xB8\x89", 0.0},      // the CJK ideograph three
        {"\xEF\xBC\x8D\x35", 0.0},  // a full-width minus is no sign
        {"5\xEF\xBC\x8E\x35", 5.0}, // nor a full-width full stop a decimal mark
        // Just outside runs of ten: before Arabic-Indic zero, after full-width nine.
        {"\xD9\x9F", 0.0},
        {"7\xEF\xBC\x9A", 7.0},
        // Broken and overlong sequences are no digits: an overlong Arabic-Indic one, a
        // full-width one cut short, a lone continuation byte.
        {"\xE0\x99\xA1", 0.0},
        {"5\xEF\xBC", 5.0},
        {"5\xEF\xBC"
         "5",
         5.0},
        {"5\x91", 5.0},
        {"\xF0\x9D\x9F\x8F"
         "5",
         15.0}, // mathematical bold one, four bytes
    });
    // Separators, the exponent and rounding work alike whatever the digits' script.
    std::vector<ValCase> cases;
    for (const char32_t zero : kSomeZeros) {
        for (const char* text : {"0", "9", "1,234", "12,5", "1.234,56", "1,234,5", "0,125",
                                 "2.5e-3", "9007199254740993", "1.7976931348623159e308"}) {
            cases.push_back({InScript(text, zero), Val(text)});
        }
    }
    CheckVal(cases);
    // A long number read through the copy made for other scripts' digits.
    const std::string fullWidthZeros = InScript(std::string(1 << 18, '0'), 0xFF10);
    CheckVal({
        {"0." + fullWidthZeros +
             "\xEF\xBC\x91"
             "e262145",
         1.0},
        {"\xEF\xBC\x91" + fullWidthZeros + "e-262144 and more", 1.0},
    });
}

// Random numbers in random scripts read as their ASCII spelling does.
TEST(Val, ReadsAnyScriptsDigitsAsAsciiOnes) {
    std::mt19937_64 random(1212);
    std::uniform_int_distribution<std::size_t> pick(0, 99);
    const std::string alphabet = "0123456789012345678901234567890123456789.,.,eE+-";
    for (int i = 0; i < 5000; ++i) {
        std::string ascii;
        std::string mixed;
        for (std::size_t n = pick(random) % 16; n > 0; --n) {
            const char c = alphabet[pick(random) % alphabet.size()];
            ascii += c;
            mixed += InScript(std::string(1, c), kSomeZeros[pick(random) % kSomeZeros.size()]);
        }
        ASSERT_TRUE(SameDouble(Val(mixed), Val(ascii))) << "Val(\"" << mixed << "\")";
    }
}

TEST(Val, SortsOutDecimalMarksAndSeparators) {
    CheckVal({
        {".5", 0.5},
        {",5", 0.5},
        {"5.", 5.0},
        {"5,", 5.0},
        {"-.5", -0.5},
        {"1,2345", 1.2345},
        {"12,3456", 12.3456},
        {"1234,567", 1234.567},
        {"012,345", 12.345},
        {"0012,5", 12.5},
        {"00012", 12.0},
        {"1,234,567.89", 1234567.89},
        {"1.234.567,8", 1234567.8},
        {"1.234,567", 1234.567},
        {"1,234.567", 1234.567},
        {"1,234.5,6", 1234.5},
        {"1.234,5.6", 1234.5},
        {"1,234.567.8", 1234.567},
        {"1,234,567,89", 1.234},
        {"1.234.567", 1.234},
        {"1.234", 1.234},
        {"1.234,", 1.234},
        {"1,234,", 1234.0},
        {"1,234, and more", 1234.0},
        {"0,123.5", 0.123},
        {"12,34.5", 12.34},
        {"1234,567.8", 1234.567},
        {"1,,2", 1.0},
        {"1..2", 1.0},
        {"1 234", 1.0},
        {"$1,234.56 total", 1234.56},
    });
}

TEST(Val, ReadsAnExponentOnlyWithDigits) {
    CheckVal({
        {"1E-2", 0.01},
        {"1e+2", 100.0},
        {"2.5e1", 25.0},
        {"7e+", 7.0},
        {"7e-x", 7.0},
        {"7ex", 7.0},
        {"1e3.5", 1000.0},
        {"5.e3", 5000.0},
        {".e3", 0.0},
        {"e3", 0.0},
        {"1,234e2", 123400.0},
        {"1,5e2", 150.0},
        {"1e0003", 1000.0},
    });
}

TEST(Val, RoundsCorrectlyAtTheEdgesOfTheRange) {
    CheckVal({
        {"1.7976931348623157e308", kMax},
        // Below the halfway point to 2^1024 it still rounds down to the largest double.
        {"1.7976931348623158e308", kMax},
        {"1.7976931348623159e308", kInf},
        {"-1.7976931348623159e308", -kInf},
        {"1e309", kInf},
        {"4.9406564584124654e-324", kDenormMin},
        {"2.4703282292062328e-324", kDenormMin},
        {"2.4703282292062327e-324", 0.0},
        {"-2.4703282292062327e-324", -0.0},
        {"1e-320", 0x0.00000000007e8p-1022},
        {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
        {"2.2250738585072014e-308", 0x1p-1022},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"0.1", 0.1},
        {"0.30000000000000004", 0.30000000000000004},
        {"9007199254740993", 9007199254740992.0},
        {"9007199254740995", 9007199254740996.0},
    });
}

TEST(Val, LongMantissasKeepRoundingExact) {
    // 1 + 2^-53 lies exactly between 1 and the next double and rounds to even (1);
    // anything above it, however far down the digits, rounds up.
    const std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
    const double above = std::nextafter(1.0, 2.0);
    EXPECT_TRUE(SameDouble(Val(halfway), 1.0));
    EXPECT_TRUE(SameDouble(Val(halfway + std::string(2000, '0')), 1.0));
    EXPECT_TRUE(SameDouble(Val(halfway + std::string(2000, '0') + "1"), above));
    EXPECT_TRUE(SameDouble(Val(halfway + std::string(2000, '0') + "1e0"), above));
    // The same just below the halfway point.
    const std::string below = "1.00000000000000011102230246251565404236316680908203124";
    EXPECT_TRUE(SameDouble(Val(below + std::string(2000, '9')), 1.0));
    // Grouped integer digits count like plain ones.
    std::string grouped = "1";
    for (int i = 0; i < 400; ++i) {
        grouped += ",000";
    }
    EXPECT_TRUE(SameDouble(Val(grouped), 1e300 * 1e300));
    EXPECT_TRUE(SameDouble(Val(grouped + "e-1000"), 1e200));
}

TEST(Val, CopesWithEnormousTexts) {
    const std::string megabyte(1 << 20, '0');
    const std::string nines(1 << 20, '9');
    CheckVal({
        {nines, kInf},
        {"-" + nines, -kInf},
        {"0." + megabyte + "1", 0.0},
        {"0." + megabyte + "1e1048577", 1.0},
        {"0." + megabyte + "15e1048578", 15.0},
        {"1" + megabyte + "e-1048576", 1.0},
        {megabyte + "3", 3.0},
        {"3." + megabyte, 3.0},
        {"3." + nines + "e-1048576", 0.0},
        {std::string(1 << 20, ' ') + "5", 5.0},
        {"1e99999999999999999999", kInf},
        {"1e-99999999999999999999", 0.0},
        {"0e99999999999999999999", 0.0},
        {"-1e99999999999999999999999999999999999999", -kInf},
        {"0." + megabyte + "1e99999999999999999999", kInf},
        {"1" + megabyte + "e-99999999999999999999", 0.0},
    });
}

// Plain texts are read like the C library reads them in the "C" locale, which gets
// the rounding right independently of Val.
TEST(Val, AgreesWithTheCLibraryOnPlainNumbers) {
    std::mt19937_64 random(20261201);
    std::uniform_int_distribution<int> length(1, 25);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-340, 320);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        if (i % 3 == 0) {
            text += '-';
        }
        const int intDigits = length(random) - 1;
        const int fracDigits = length(random) - 1;
        for (int k = 0; k < intDigits; ++k) {
            text += static_cast<char>('0' + digit(random));
        }
        text += '.';
        for (int k = 0; k < fracDigits; ++k) {
            text += static_cast<char>('0' + digit(random));
        }
        if (intDigits + fracDigits == 0) {
            text += '0';
        }
        if (i % 2 == 0) {
            text += 'e' + std::to_string(exponent(random));
        }
        const double expected = std::strtod(text.c_str(), nullptr);
        ASSERT_TRUE(SameDouble(Val(text), expected)) << "Val(\"" << text << "\")";
    }
}

struct FormatCase {
    double value;
    std::string mask;
    std::string expected;
};

TEST(Format, RoundsTheExactBinaryValue) {
    const std::vector<FormatCase> cases = {
        {0.8250000000000001, "0.00", "0.83"},
        {std::nextafter(0.825, 0.0), "0.00", "0.82"},
        {0.825, "0.00", "0.82"}, // the double is 0.82499999999999995…
        {0.015, "0.00", "0.01"}, // 0.01499999999999999944…
        {1.005, "0.00", "1.00"}, // 1.00499999999999989…
        {0.005, "0.00", "0.01"}, // 0.00500000000000000010…
        {-0.005, "0.00", "-0.01"},
        {123.0, "0.00", "123.00"},
        {0.1, "0.00", "0.10"},
        {2.675, "0", "3"},
        {1234.5678, "0.0", "1234.6"},
        {1.0005, "0.000", "1.000"},
        {1e-7, "0.0000000", "0.0000001"},
        {1e21, "0", "1000000000000000000000"},
        {-1e21, "0.0", "-1000000000000000000000.0"},
        {123.456, "0.000000", "123.456000"},
        {kMax, "0",
         "17976931348623157081452742373170435679807056752584499659891747680315726"
         "07800285387605895586327668781715404589535143824642343213268894641827684"
         "67546703537516986049910576551282076245490090389328944075868508455133942"
         "30458323690322294816580855933212334827479782620414472316873817718091929"
         "9881250404026184124858368"},
        {1e308, "0.00",
         "10000000000000000109790636294404554174049230967731184633681068290315758"
         "54049114915371633289784946888990612496697211725156115902837431400883283"
         "07009198146046031271664502933027185697489699588559043338384466165001178"
         "42689762621294517762809119578670745812278397017178441510529180289320787"
         "3272974885715430223118336.00"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Format(c.value, c.mask), c.expected) << std::hexfloat << c.value;
    }
}

TEST(Format, RoundsExactTiesAwayFromZero) {
    const std::vector<FormatCase> cases = {
        {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"},
        {0.375, "0.00", "0.38"},
        {0.5, "0", "1"},
        {-0.5, "0", "-1"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {9.5, "0", "10"},
        {99.5, "0", "100"},
        {0.25, "0.0", "0.3"},
        {0.75, "0.0", "0.8"},
        {9.9375, "0.000", "9.938"},
        {123456789.125, "0.00", "123456789.13"},
        {-123456789.125, "0.00", "-123456789.13"},
        // Either side of 2^50, where amounts stop being rounded in integer arithmetic.
        {562949953421312.25, "0.0", "562949953421312.3"},
        {1125899906842623.5, "0", "1125899906842624"},
        {1125899906842624.5, "0", "1125899906842625"},
        {-1125899906842624.5, "0", "-1125899906842625"},
        // Not a tie at this precision: only the exact n+1st place decides.
        {0.125, "0.0", "0.1"},
        {0.0625, "0.00", "0.06"},
        // 2^-70 has 70 places ending in 5: the long-mask path rounds it up too.
        {0x1p-70, "0." + std::string(69, '0'),
         "0.000000000000000000000847032947254300339068322500679641962051391601563"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Format(c.value, c.mask), c.expected) << c.value << " by " << c.mask;
    }
}

TEST(Format, WritesZeroWithoutSignAndSpecialValuesAsWords) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<FormatCase> cases = {
        {0.0, "0.00", "0.00"},         {-0.0, "0.00", "0.00"},         {-0.0, "0", "0"},
        {-0.001, "0.00", "0.00"},      {-0.004999, "0.00", "0.00"},    {-0.4, "0", "0"},
        {-kDenormMin, "0.00", "0.00"}, {kDenormMin, "0.000", "0.000"}, {kInf, "0.00", "Infinity"},
        {-kInf, "0.00", "-Infinity"},  {kInf, "0", "Infinity"},        {nan, "0.00", "NaN"},
        {-nan, "0.00", "NaN"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Format(c.value, c.mask), c.expected) << c.value << " by " << c.mask;
    }
}

TEST(Format, WritesEveryPlaceOfALongMask) {
    // The smallest subnormal is exact at 1074 places; a longer mask pads with zeros.
    const std::string text = Format(kDenormMin, "0." + std::string(1100, '0'));
    ASSERT_EQ(text.size(), 2u + 1100u);
    EXPECT_EQ(text.substr(0, 2 + 323), "0." + std::string(323, '0'));
    EXPECT_EQ(text.substr(2 + 323, 6), "494065");
    EXPECT_EQ(text.substr(2 + 1073, 1), "5");
    EXPECT_EQ(text.substr(2 + 1074), std::string(26, '0'));
}

TEST(Format, RejectsOtherMasks) {
    for (const std::string mask : {"", "0.", "00", ".00", "1.00", "#.##", "0,00", "0.0a", " 0.00",
                                   "0.00 ", "0.00%", "###,##0.00", "-0.00"}) {
        try {
            Format(1.0, mask);
            ADD_FAILURE() << "mask \"" << mask << "\" was accepted";
        } catch (const RuntimeException& e) {
            EXPECT_NE(std::string(e.what()).find('"' + mask + '"'), std::string::npos) << e.what();
        }
    }
    // A bad mask is a programming error even when the value is special.
    EXPECT_THROW(Format(std::numeric_limits<double>::quiet_NaN(), "x"), RuntimeException);
}

// An independent rounding: the exact expansion (every double has at most 1074 places)
// is cut by hand, halves going away from zero.
std::string RoundByHand(double value, int places) {
    char buffer[1500];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::fixed, 1074)
                          .ptr;
    std::string exact(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t point = exact.find('.');
    std::string kept = exact.substr(0, point) + exact.substr(point + 1, places);
    const std::string rest = exact.substr(point + 1 + places);
    if (rest[0] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') {
            kept[--i] = '0';
        }
        if (i == 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[i - 1];
        }
    }
    std::string text = kept.substr(0, kept.size() - places);
    if (places > 0) {
        text += '.' + kept.substr(kept.size() - places);
    }
    if (std::signbit(value) && text.find_first_not_of("0.") != std::string::npos) {
        text.insert(text.begin(), '-');
    }
    return text;
}

TEST(Format, AgreesWithRoundingByHand) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_int_distribution<int> cents(-100000, 100000);
    std::uniform_int_distribution<int> eighths(-8000, 8000);
    const char* masks[] = {"0", "0.0", "0.00", "0.000"};
    for (int i = 0; i < 20000; ++i) {
        double value = 0.0;
        switch (i % 3) {
        case 0:
            value = cents(random) / 100.0 * 1.15;
            break;
        case 1:
            value = eighths(random) / 8.0 / 125.0;
            break; // many exact ties
        default:
            value = std::bit_cast<double>(bits(random));
            if (!std::isfinite(value) || std::fabs(value) > 1e30) {
                value = std::ldexp(1.0 + (i % 7) / 8.0, i % 60 - 40);
            }
        }
        for (int places = 0; places < 4; ++places) {
            ASSERT_EQ(Format(value, masks[places]), RoundByHand(value, places))
                << std::hexfloat << value;
        }
    }
}

TEST(EndOfLine, IsThePlatformLineEnding) {
#ifdef _WIN32
    EXPECT_EQ(EndOfLine(), "\r\n");
#else
    EXPECT_EQ(EndOfLine(), "\n");
#endif
}

TEST(Int64ToString, WritesPlainDecimalDigits) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"},
        {7, "7"},
        {-1, "-1"},
        {1000000, "1000000"},
        {-1234567890123, "-1234567890123"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Int64ToString(value), expected);
    }
}

} // namespace
