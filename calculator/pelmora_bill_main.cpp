// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// pelmora-bill PRICE TIP TAX: the window's calculation from the command line.
#include "calculator/bill.h"
#include "pelmora/identity.h"
#include "platform/core/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr int kExitUsage = 2;

std::string Usage() {
    const std::string eol = EndOfLine();
    return "Usage: pelmora-bill PRICE TIP TAX" + eol +
           "Prints the price, the tip and the tax (TIP and TAX in percent of the price)" + eol +
           "and the total, as the Pelmora window shows them. Amounts are read like the" + eol +
           "window's fields: \"$25\", \"15%\" and \"1,234.56\" are all numbers." + eol +
           "A \"-\" before a digit, \".\" or \"$\" is a minus sign: -5 is an amount." + eol +
           "  -h, --help     show this help" + eol + "  --version      show the version" + eol +
           "  --             ends the options: everything after it is an amount" + eol;
}

// Writes everything at once and makes sure it reached its destination: a full disk or
// a closed pipe must not look like success.
bool WriteAll(std::FILE* stream, std::string_view text) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    const bool flushed = std::fflush(stream) == 0;
    if (written && flushed && !std::ferror(stream)) {
        return true;
    }
    const int error = errno;
    std::fprintf(stderr, "pelmora-bill: cannot write the output: %s\n",
                 error != 0 ? std::strerror(error) : "write error");
    return false;
}

// Says in one line what was wrong, then how the command is used.
int UsageError(const std::string& what) {
    WriteAll(stderr, "pelmora-bill: " + what + EndOfLine() + Usage());
    return kExitUsage;
}

// Before "--", an argument is an option when it starts with "--" and has more after it, or
// with "-" and a letter; "-5", "-.5" and "-$5" are amounts, and so is a "-" alone.
bool IsOption(std::string_view argument) {
    if (argument.size() < 2 || argument[0] != '-') return false;
    const char next = argument[1];
    return next == '-' || (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
}

struct CommandLine {
    std::vector<std::string_view> amounts;
    std::vector<std::string_view> options;
};

CommandLine Split(int argc, char** argv) {
    CommandLine line;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && IsOption(argument)) {
            line.options.push_back(argument);
        } else {
            line.amounts.push_back(argument);
        }
    }
    return line;
}

bool Has(const std::vector<std::string_view>& options, std::string_view wanted) {
    return std::find(options.begin(), options.end(), wanted) != options.end();
}

// Help wins wherever it is asked for; then an unknown option is an error; then the
// version; only a line with no options is a bill.
int Run(int argc, char** argv) {
    const CommandLine line = Split(argc, argv);
    if (Has(line.options, "--help") || Has(line.options, "-h")) {
        return WriteAll(stdout, Usage()) ? 0 : 1;
    }
    for (const std::string_view option : line.options) {
        if (option != "--version")
            return UsageError("unknown option '" + std::string(option) + "'");
    }
    if (!line.options.empty()) {
        return WriteAll(stdout, "pelmora-bill " + std::string(identity::kVersion) + EndOfLine())
                   ? 0
                   : 1;
    }
    if (line.amounts.size() != 3) {
        return UsageError("expected three amounts, PRICE TIP TAX, but got " +
                          std::to_string(line.amounts.size()));
    }
    std::string output = CalculateBill(line.amounts[0], line.amounts[1], line.amounts[2]);
    output += EndOfLine();
    return WriteAll(stdout, output) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The text already carries "\r\n"; a text-mode stream would double the "\r".
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pelmora-bill: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "pelmora-bill: unexpected failure\n");
    }
    return 1;
}
