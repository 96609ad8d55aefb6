// pelmora-bill PRICE TIP TAX: the window's calculation from the command line.
#include "calculator/bill.h"
#include "pelmora/identity.h"
#include "platform/core/text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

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
           "  -h, --help     show this help" + eol + "  --version      show the version" + eol +
           "  --             ends the options: a negative PRICE may follow" + eol;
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

int Run(int argc, char** argv) {
    if (argc == 2) {
        const std::string_view option = argv[1];
        if (option == "--help" || option == "-h") {
            return WriteAll(stdout, Usage()) ? 0 : 1;
        }
        if (option == "--version") {
            return WriteAll(stdout, "pelmora-bill " + std::string(identity::kVersion) + EndOfLine())
                       ? 0
                       : 1;
        }
    }
    // "--" ends the options, so that what follows is read as amounts whatever it looks like.
    int first = 1;
    if (argc > 1 && std::string_view(argv[1]) == "--") first = 2;
    const int amounts = argc - first;
    if (amounts != 3) {
        if (first == 1 && argc == 2 && argv[1][0] == '-' && argv[1][1] == '-')
            return UsageError("unknown option '" + std::string(argv[1]) + "'");
        return UsageError("expected three amounts, PRICE TIP TAX, but got " +
                          std::to_string(amounts));
    }
    std::string output = CalculateBill(argv[first], argv[first + 1], argv[first + 2]);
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
