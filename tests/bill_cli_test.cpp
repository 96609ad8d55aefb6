// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Runs the built pelmora-bill as a user would and checks what it prints and returns.
#include "calculator/bill.h"
#include "pelmora/identity.h"
#include "platform/core/text.h"
#include "tests/child_process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

// exitCode stays -1 when the child could not be started, so exit-code expectations fail instead of
// passing by accident.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs pelmora-bill with args; its standard output goes to stdoutPath when one is
// given (and is then not read back).
Outcome RunBill(const std::vector<std::string>& args, const std::string& stdoutPath = {}) {
    ChildRequest request;
    request.program = PELMORA_BILL_PATH;
    request.args = args;
    // The child gets this process's environment as CurrentEnvironment reports it, so both see the
    // same settings.
    request.environment = CurrentEnvironment();
    request.stdoutPath = stdoutPath;
    const ChildOutcome child = RunChild(request);
    Outcome outcome;
    // A launch problem is recorded as a test failure, but the test carries on with the default
    // Outcome rather than aborting.
    if (!child.problem.empty()) {
        ADD_FAILURE() << child.problem;
        return outcome;
    }
    // A child ended by a signal is given 128 plus the signal number, the way shells report it; for
    // example, signal 9 gives 137. An expectation of 0 then still fails, and the exit code never
    // looks like a clean exit.
    outcome.exitCode = child.Exited() ? child.status : 128 + child.signal;
    outcome.out = child.out;
    outcome.err = child.err;
    return outcome;
}

// Each case runs the built program and expects exactly what CalculateBill returns for the same
// three texts, plus one EndOfLine. The command line and the library must therefore agree even on
// odd inputs such as an empty tip or 1e308.
TEST(PelmoraBill, PrintsTheBillForThreeAmounts) {
    // Each leading "-" here is followed by a digit, ".", "$" or nothing, so it must be read as an
    // amount and never rejected as an unknown option. The empty string is passed as a real, empty
    // argument.
    const std::vector<std::vector<std::string>> cases = {
        {"100", "15", "8"},
        {"$25", "15%", "8"},
        {"10", "8.25", "0"},
        {"-5", "15", "8"}, // a negative price is a number, not an option
        {"1,234.56", "", "0"},
        {"1e308", "100", "100"},
        // A "-" before a digit, ".", "$" or nothing more is an amount, not an option.
        {"-.5", "-$1", "-"},
        {"100", "-15", "-8e0"},
    };
    for (const auto& args : cases) {
        const Outcome run = RunBill(args);
        // The trace is set after the run, but it still labels every expectation below with the
        // three arguments.
        SCOPED_TRACE(args[0] + " " + args[1] + " " + args[2]);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, CalculateBill(args[0], args[1], args[2]) + EndOfLine());
        EXPECT_EQ(run.err, "");
    }
    // This pins the exact layout: eight-column labels, a 15-character rule of "=", and "\n" after
    // every line including the total.
    EXPECT_EQ(RunBill({"100", "15", "8"}).out,
              "Price   $100.00\nTip     $15.00\nTax     $8.00\n===============\n"
              "Total   $123.00\n");
}

// Help and version both exit 0 and print only to standard output.
TEST(PelmoraBill, AnswersHelpAndVersion) {
    const std::string usage = "Usage: pelmora-bill PRICE TIP TAX\n";
    const std::string version = std::string("pelmora-bill ") + identity::kVersion + "\n";
    struct Case {
        std::vector<std::string> args;
        std::string startOfOutput;
    };
    // Help wins wherever it stands before "--", over amounts, the version and unknown
    // options alike; the version needs no other option.
    const std::vector<Case> cases = {
        {{"--help"}, usage},
        {{"-h"}, usage},
        {{"-h", "1", "2"}, usage},
        {{"1", "2", "3", "--help"}, usage},
        {{"-5", "-h", "8"}, usage},
        {{"-x", "-h"}, usage},
        {{"--version", "--help"}, usage},
        {{"--help", "--", "-x"}, usage},
        {{"--help", "--help"}, usage},
        {{"--version"}, version},
        {{"100", "--version", "15", "8"}, version},
    };
    for (const Case& c : cases) {
        const Outcome run = RunBill(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(run.exitCode, 0);
        // rfind with position 0 only matches at the start, so this is a prefix check and text
        // after the first line is allowed.
        EXPECT_EQ(run.out.rfind(c.startOfOutput, 0), 0u) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

// Every bad command line exits 2, prints nothing on standard output, and starts standard error
// with the reason line followed by the usage line.
TEST(PelmoraBill, SaysWhatWasWrongBeforeTheUsage) {
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    // "-e5" counts as an option because "e" is not a digit, "." or "$". "-hx" is unknown rather
    // than help. An unknown option beats "--version". The "--" separator itself is never counted
    // as an amount, so {"-", "--", "-x"} gives 2.
    const std::vector<Case> cases = {
        {{}, "expected three amounts, PRICE TIP TAX, but got 0"},
        {{"100"}, "expected three amounts, PRICE TIP TAX, but got 1"},
        {{"--Help"}, "unknown option '--Help'"},
        {{"-x", "1", "2"}, "unknown option '-x'"},
        {{"1", "2", "3", "-H"}, "unknown option '-H'"},
        {{"-e5", "1", "2"}, "unknown option '-e5'"},
        {{"-hx", "1", "2"}, "unknown option '-hx'"},
        {{"--version", "--verbose"}, "unknown option '--verbose'"},
        {{"-", "--", "-x"}, "expected three amounts, PRICE TIP TAX, but got 2"},
        {{"100", "15"}, "expected three amounts, PRICE TIP TAX, but got 2"},
        {{"100", "15", "8", "1"}, "expected three amounts, PRICE TIP TAX, but got 4"},
        {{"--", "-5", "15"}, "expected three amounts, PRICE TIP TAX, but got 2"},
        {{"--"}, "expected three amounts, PRICE TIP TAX, but got 0"},
    };
    for (const Case& c : cases) {
        const Outcome run = RunBill(c.args);
        // The reason is streamed into the failure so that a wrong exit code names its case.
        EXPECT_EQ(run.exitCode, 2) << c.reason;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(
            run.err.rfind("pelmora-bill: " + c.reason + "\nUsage: pelmora-bill PRICE TIP TAX\n", 0),
            0u)
            << run.err;
    }
}

TEST(PelmoraBill, TakesAmountsAfterTheEndOfOptions) {
    // A negative price reads the same with and without "--" before it.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--", "-5", "10", "0"}, {"-5", "10", "0"}}) {
        const Outcome run = RunBill(args);
        EXPECT_EQ(run.exitCode, 0) << args[0];
        // A tip of 10% on -5 gives -0.50, and the total is -5 - 0.50 + 0 = -5.50. The minus sign
        // is printed after the "$".
        EXPECT_EQ(run.out, "Price   $-5.00\nTip     $-0.50\nTax     $0.00\n===============\n"
                           "Total   $-5.50\n");
    }
    // After "--" even the options are amounts, and "--" may come after the first amount.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--", "--version", "15", "8"},
             {"--", "-h", "15", "8"},
             {"0", "--", "-x", "-h"},
         }) {
        // "--version", "-h" and "0" all read as the price here, and each reads as 0, so every run
        // starts with "Price   $0.00".
        const Outcome run = RunBill(args);
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out.rfind("Price   $0.00\n", 0), 0u) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

TEST(PelmoraBill, SkipsUnicodeSpacesBeforeAmounts) {
    // As copied from a web page or a spreadsheet.
    const std::string noBreak = "\xC2\xA0";
    // The spaces are kept as raw UTF-8 bytes so that the program receives them exactly as pasted.
    const std::string thin = "\xE2\x80\x89";
    const std::string narrowNoBreak = "\xE2\x80\xAF";
    const std::string ideographic = "\xE3\x80\x80";
    // Spaces before an amount are skipped with or without "--", and a trailing no-break space
    // after "10" is accepted too. On 42, a 10% tip is 4.20 and a 5% tax is 2.10, for a total of
    // 48.30.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--", noBreak + "42", thin + "10", ideographic + "5"},
             {noBreak + "42", "10" + noBreak, narrowNoBreak + "5%"},
         }) {
        const Outcome run = RunBill(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, "Price   $42.00\nTip     $4.20\nTax     $2.10\n===============\n"
                           "Total   $48.30\n");
    }
}

TEST(PelmoraBill, ReadsDigitsOfOtherScriptsAndSkipsDirectionMarks) {
    const std::string rightToLeft = "\xE2\x80\x8F";
    const std::string arabicLetterMark = "\xD8\x9C";
    // Full-width 42, Arabic-Indic 10 after a mark, Extended Arabic-Indic 5 after another.
    const Outcome run = RunBill({"\xEF\xBC\x94\xEF\xBC\x92", rightToLeft + "\xD9\xA1\xD9\xA0",
                                 arabicLetterMark + "-\xDB\xB5%"});
    EXPECT_EQ(run.exitCode, 0);
    // The "-" after the mark makes the tax -5%, which is -2.10. The total is 42 + 4.20 - 2.10 =
    // 44.10.
    EXPECT_EQ(run.out, "Price   $42.00\nTip     $4.20\nTax     $-2.10\n===============\n"
                       "Total   $44.10\n");
}

TEST(PelmoraBill, ReportsAFailedWrite) {
    // Writes to /dev/full always fail, so the test is skipped where that device cannot be opened
    // for writing.
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full here";
    }
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"1", "2", "3"}, {"--version"}, {"--help"}}) {
        // Standard output goes to /dev/full and is not read back. The normal bill, the version and
        // the help must each report the failed write on standard error and exit nonzero.
        const Outcome run = RunBill(args, "/dev/full");
        EXPECT_NE(run.exitCode, 0) << args[0];
        EXPECT_NE(run.err.find("pelmora-bill: cannot write"), std::string::npos) << run.err;
    }
}

} // namespace
