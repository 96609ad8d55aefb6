// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// "Calculate" on the real main window while the process runs in a locale whose decimal mark is
// a comma (de_DE.UTF-8, built from the system's locale sources): reading and writing amounts
// must not follow the C library's or Qt's locale, so the results are those of the C locale.
#include "calculator/win_main.h"
#include "tests/gui_test_support.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Texts {
    const char* price;
    const char* tip;
    const char* tax;
};

// Every kind of mark: plain, grouped either way, comma fractions, signs, exponents.
const Texts kCases[] = {
    {"1234.5", "15", "8"},      {"1.234,56", "15", "7,5"}, {"1,234.56", "12,5", "8"},
    {"12,50", "20%", "0,5"},    {"$-5", "15", "8"},        {"1e3", "1,5", "2.5"},
    {"1,234,5", "1.2.3", "7e"}, {"0,125", "100", "0"},     {"99.995", "0", "0"},
};

class DecimalCommaLocaleTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/pelmora-locale-XXXXXX";
        if (!mkdtemp(pattern)) return;
        localeDir = pattern;
        if (!fs::exists("/usr/share/i18n/locales/de_DE")) return;
        const std::string command = "localedef -i de_DE -f UTF-8 '" +
                                    (localeDir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        (void)status; // 1 means warnings only; the files tell whether it worked
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        if (!localeDir.empty()) fs::remove_all(localeDir, ignored);
    }

    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
    }

    static std::string Press(class winMain* window, const Texts& texts) {
        window->txtPrice()->Text(texts.price);
        window->txtTip()->Text(texts.tip);
        window->txtTax()->Text(texts.tax);
        QTest::mouseClick(NativeWidget(*window->btnCalculate()), Qt::LeftButton);
        return window->txtResults()->Text();
    }

    static inline fs::path localeDir;
};

TEST_F(DecimalCommaLocaleTest, ResultsAreThoseOfTheCLocale) {
    if (!fs::exists(localeDir / "de_DE.UTF-8" / "LC_NUMERIC"))
        GTEST_SKIP() << "cannot build de_DE.UTF-8: localedef or the Debian package `locales` "
                        "(/usr/share/i18n/locales/de_DE) is missing";
    class winMain* window = winMain();

    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    QLocale::setDefault(QLocale::c());
    std::vector<std::string> inC;
    for (const Texts& texts : kCases)
        inC.push_back(Press(window, texts));
    ASSERT_EQ(inC[0], "Price   $1234.50\n"
                      "Tip     $185.17\n"
                      "Tax     $98.76\n"
                      "===============\n"
                      "Total   $1518.43");

    // What QApplication does with LANG or LC_ALL set to the German locale.
    ASSERT_EQ(setenv("LOCPATH", localeDir.c_str(), 1), 0);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    unsetenv("LOCPATH");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", 1234.5);
    ASSERT_STREQ(printed, "1234,50") << "the C library writes with the locale's comma";
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5) << "the C library reads with the locale's comma";
    ASSERT_EQ(QLocale().toString(1.5), "1,5");

    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const Texts& texts = kCases[i];
        EXPECT_EQ(Press(window, texts), inC[i]) << "price \"" << texts.price << "\", tip \""
                                                << texts.tip << "\", tax \"" << texts.tax << "\"";
    }

    // Typed, too: the field's own handling of keys in that locale changes nothing.
    auto* price = static_cast<QLineEdit*>(NativeWidget(*window->txtPrice()));
    price->clear();
    QTest::keyClicks(price, "1234.5");
    window->txtTip()->Text("15");
    window->txtTax()->Text("8");
    QTest::mouseClick(NativeWidget(*window->btnCalculate()), Qt::LeftButton);
    EXPECT_EQ(window->txtResults()->Text(), inC[0]);
}

} // namespace
