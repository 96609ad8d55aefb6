// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Soak test of the real main window: ten thousand "Calculate" presses with generated field
// texts (empty, huge, broken UTF-8, NULs, emoji, right-to-left, extreme exponents, every
// separator pattern), each checked against the pure computation on what the fields hold.
#include "calculator/bill.h"
#include "calculator/win_main.h"
#include "tests/gui_test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint64_t kDefaultSeed = 0x5EED'BE11'2026'0001ULL;
constexpr int kPresses = 10'000;

// Every separator pattern of the number-reading rules, with signs, "$" and "%".
const std::string_view kSeparatorPatterns[] = {
    "1,234.56",  "1.234,56", "12,50",      "1,234",       "1,234,5", "1.2.3",  "$-5",
    "-$5",       "15%",      "12,345,678", "1.234.567,8", "0,125",   "1,234,", "1,234.5,6",
    "1.234,5.6", "0,123.5",  "12,34.5",    "1,,2",        ".5",      ",5",     "5.",
    ".",         "-",        "$",          "- 5",         "$ 5",     "--5",    "-$-5",
};

const std::string_view kExponents[] = {
    "1e308", "1e309", "-1e999", "4.9e-324", "1e-400",  "2.2250738585072014e-308", "7e",
    "7e+",   "1e3.5", "5.e3",   "-0",       "-1e-999", "1.7976931348623157e308",  "0x1F",
    "inf",   "nan",
};

// Byte sequences that are not UTF-8: stray continuation bytes, truncated sequences, overlong
// forms, surrogates, code points past U+10FFFF, and bytes that never occur.
const std::string_view kInvalidUtf8[] = {
    "\xFF",
    "12\xC3",
    "\xC0\xAF"
    "5",
    "\xED\xA0\x80"
    "7",
    "\xF8\x88\x80\x80\x80",
    "9\x80\x80.5",
    "\xF4\x90\x80\x80",
    "\xE2\x82",
    "1,\xFE"
    "234",
    "$\xC1\xBF"
    "3",
};

const std::string kWithNul[] = {
    std::string("\0", 1),
    std::string("1\0"
                "5",
                3),
    std::string("12.5\0", 5),
    std::string("\0"
                "100",
                4),
    std::string("$\0"
                "-5",
                4),
};

// Emoji (with joiners and flags), right-to-left scripts and marks, digits that are not ASCII.
const std::string_view kUnicode[] = {
    "\xF0\x9F\x92\xB8 12", // money with wings
    "12 \xF0\x9F\x92\xB0", // money bag
    "\xE2\x80\xAE"
    "12.50",                              // right-to-left override
    "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 5", // Hebrew word
    "\xD9\xA3\xD9\xA4\xD9\xA5",           // Arabic-Indic digits
    "\xE2\x80\x8F"
    "15%",                                  // right-to-left mark
    "\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93", // full-width digits
    "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA",     // flag
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 8", // family
    "\xD8\xA7\xD9\x84\xD8\xB3\xD8\xB9\xD8\xB1 9,5",                               // Arabic word
    "\xE2\x80\xAD"
    "1,234\xE2\x80\xAC", // left-to-right override and pop
};

// Short texts typed key by key. The test's key events carry Latin-1 characters only.
const std::string_view kTyped[] = {
    "100",    "15",       "8",    "1,234.56", "1.234,56", "$-5",     "-$5",   "15%", "1e309",
    "-1e999", "4.9e-324", "  42", "abc",      "12,50",    "1,234,5", "1.2.3", "7e",  "0.125",
};

// Makes the texts for one press: short ones of every kind, glued together at random.
class TextGenerator {
  public:
    explicit TextGenerator(std::uint64_t seed) : random_(seed) {}

    std::string Short() {
        switch (Below(10)) {
        case 0:
            return "";
        case 1:
            return std::string(Pick(kSeparatorPatterns));
        case 2:
            return std::string(Pick(kExponents));
        case 3:
            return std::string(Pick(kInvalidUtf8));
        case 4:
            return Pick(kWithNul);
        case 5:
            return std::string(Pick(kUnicode));
        case 6:
            return Number();
        case 7:
            return RandomBytes(Below(17));
        default: {
            std::string glued;
            for (std::size_t pieces = 1 + Below(4); pieces > 0; --pieces)
                glued += Piece();
            return glued;
        }
        }
    }

    // A text of about `size` bytes of one of several kinds.
    std::string Long(std::size_t size, int kind) {
        std::string text;
        text.reserve(size + 8);
        switch (kind % 5) {
        case 0: // one enormous integer: an infinity
            text.assign(size, '9');
            break;
        case 1: // a US grouping that never ends
            text = "1";
            while (text.size() < size)
                text += ",234";
            text += ".56";
            break;
        case 2: // a tiny fraction: zeros, then one digit
            text = "0.";
            text.append(size, '0');
            text += "1e300";
            break;
        case 3: // right-to-left text and emoji, over and over
            while (text.size() < size)
                text += kUnicode[Below(std::size(kUnicode))];
            break;
        default: // anything at all, broken UTF-8 and NULs included
            text = RandomBytes(size);
            break;
        }
        return text;
    }

    bool Chance(std::size_t outOf) { return Below(outOf) == 0; }
    std::size_t Below(std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
    }
    template <typename T, std::size_t N> const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }

  private:
    std::string Piece() {
        switch (Below(7)) {
        case 0:
            return std::string(Pick(kSeparatorPatterns));
        case 1:
            return std::string(Pick(kExponents));
        case 2:
            return std::string(Pick(kInvalidUtf8));
        case 3:
            return Pick(kWithNul);
        case 4:
            return std::string(Pick(kUnicode));
        case 5:
            return std::string(Below(3), " \t"[Below(2)]);
        default:
            return Number();
        }
    }

    // A number as people write it, sometimes with a sign, "$", fraction, exponent or "%".
    std::string Number() {
        std::string text;
        if (Chance(4)) text += "-+"[Below(2)];
        if (Chance(4)) text += '$';
        for (std::size_t digits = 1 + Below(20); digits > 0; --digits)
            text += static_cast<char>('0' + Below(10));
        if (Chance(2)) {
            text += ".,"[Below(2)];
            for (std::size_t digits = Below(6); digits > 0; --digits)
                text += static_cast<char>('0' + Below(10));
        }
        if (Chance(5)) text += "e" + std::string(Chance(2) ? "-" : "") + std::to_string(Below(500));
        if (Chance(5)) text += '%';
        return text;
    }

    std::string RandomBytes(std::size_t size) {
        std::string bytes(size, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(Below(256));
        return bytes;
    }

    std::mt19937_64 random_;
};

// What a field keeps of a valid text: a field with no limit of the program's own holds the
// toolkit's 32,767 characters (UTF-16 code units), and a longer text is cut there.
std::string CutToFieldLimit(const std::string& text) {
    QString kept = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    kept.truncate(32767);
    return kept.toStdString();
}

// The text for a failure message: control and non-ASCII bytes escaped, long texts cut.
std::string Shorten(std::string_view text, std::size_t limit = 48) {
    std::ostringstream out;
    out << '"';
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
            out << static_cast<char>(byte);
        } else {
            static const char* const hex = "0123456789ABCDEF";
            out << "\\x" << hex[byte >> 4] << hex[byte & 15];
        }
    }
    out << '"';
    if (text.size() > limit) out << "... (" << text.size() << " bytes)";
    return out.str();
}

bool IsUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8() ==
           QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// What is wrong with the results area after a press, or "" when nothing is.
std::string CheckResults(const std::string& shown, const std::string& expected) {
    if (shown != expected)
        return "results area " + Shorten(shown, 160) + " is not CalculateBill's " +
               Shorten(expected, 160);
    std::vector<std::string> lines;
    std::istringstream in(shown);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (std::count(shown.begin(), shown.end(), '\n') != 4 || lines.size() != 5)
        return "results area does not hold exactly five lines: " + Shorten(shown, 160);
    const std::array<std::string_view, 5> labels = {"Price   $", "Tip     $", "Tax     $",
                                                    "===============", "Total   $"};
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (!lines[i].starts_with(labels[i]) || (i == 3 && lines[i] != labels[i]))
            return "line " + std::to_string(i + 1) + " is " + Shorten(lines[i]);
    return "";
}

std::uint64_t Seed() {
    if (const char* text = std::getenv("PELMORA_SOAK_SEED")) return std::strtoull(text, nullptr, 0);
    return kDefaultSeed;
}

QWidget* Native(DesktopControl* control) { return NativeWidget(*control); }

void Press(DesktopControl* button) { QTest::mouseClick(Native(button), Qt::LeftButton); }

TEST(SoakTest, TenThousandCalculatePressesMatchTheComputationOnTheFieldTexts) {
    class winMain* window = winMain();
    const std::array<DesktopTextField*, 3> fields = {window->txtPrice(), window->txtTip(),
                                                     window->txtTax()};
    const std::uint64_t seed = Seed();
    TextGenerator generator(seed);

    // A handful of presses carry a long text, up to a megabyte, in one field.
    const std::map<int, std::size_t> longAt = {
        {137, 4 << 10},   {2'024, 64 << 10},  {4'711, 256 << 10},
        {6'666, 1 << 20}, {8'191, 512 << 10}, {9'998, 1 << 20},
    };

    std::map<std::string, int> kindsSeen; // guards against a generator that stops varying
    for (int press = 0; press < kPresses; ++press) {
        std::array<std::string, 3> set;
        for (std::string& text : set)
            text = generator.Short();
        const auto longOne = longAt.find(press);
        const bool hasLong = longOne != longAt.end();
        if (hasLong) set[press % 3] = generator.Long(longOne->second, press);

        // Most texts are set through the fields; some are typed, as the user types them.
        int typedField = -1;
        if (press % 50 == 7) {
            typedField = press / 50 % 3;
            set[typedField] = std::string(generator.Pick(kTyped));
        }
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (static_cast<int>(i) == typedField) {
                auto* edit = static_cast<QLineEdit*>(Native(fields[i]));
                edit->clear();
                QTest::keyClicks(edit, QString::fromLatin1(set[i].data(),
                                                           static_cast<qsizetype>(set[i].size())));
            } else {
                fields[i]->Text(set[i]);
            }
        }

        std::array<std::string, 3> held;
        for (std::size_t i = 0; i < fields.size(); ++i)
            held[i] = fields[i]->Text();
        Press(window->btnCalculate());
        const std::string shown = window->txtResults()->Text();

        const auto context = [&] {
            std::ostringstream out;
            out << "seed " << seed << " (PELMORA_SOAK_SEED), press " << press
                << (typedField >= 0 ? " (one field typed)" : "") << "\n  set:  price "
                << Shorten(set[0]) << ", tip " << Shorten(set[1]) << ", tax " << Shorten(set[2])
                << "\n  held: price " << Shorten(held[0]) << ", tip " << Shorten(held[1])
                << ", tax " << Shorten(held[2]);
            return out.str();
        };

        std::string problem = CheckResults(shown, CalculateBill(held[0], held[1], held[2]));
        for (std::size_t i = 0; i < fields.size() && problem.empty(); ++i) {
            // A field gives back what it was given, or its U+FFFD repair of broken UTF-8;
            // it never hands out bytes that are not UTF-8.
            if (!IsUtf8(held[i]))
                problem = "field " + std::to_string(i) + " holds broken UTF-8";
            else if (IsUtf8(set[i]) && held[i] != CutToFieldLimit(set[i]))
                problem = "field " + std::to_string(i) + " changed valid text";
            else if (fields[i]->Text() != held[i])
                problem = "pressing Calculate changed field " + std::to_string(i);
        }
        if (problem.empty() && (press % 10 == 0 || hasLong)) {
            QGuiApplication::clipboard()->setText("stale");
            Press(window->btnCopyToClipboard());
            const QString copied = QGuiApplication::clipboard()->text();
            if (copied.toStdString() != shown)
                problem = "Copy put " + Shorten(copied.toStdString(), 160) + " on the clipboard";
        }
        if (!problem.empty()) {
            ADD_FAILURE() << problem << "\n" << context();
            return;
        }

        ++kindsSeen[shown.find("Infinity") != std::string::npos ? "infinite"
                    : shown.find("NaN") != std::string::npos    ? "not a number"
                    : shown == CalculateBill("", "", "")        ? "zero"
                                                                : "finite"];
        // Let paints, deferred deletions and other posted events run as a live loop would.
        if (press % 4 == 0 || hasLong) ProcessEvents();
    }
    for (const char* kind : {"infinite", "not a number", "zero", "finite"})
        EXPECT_GT(kindsSeen[kind], 0) << kind << " results never came up; seed " << seed;
}

} // namespace
