// Runs the built pelmora-bill as a user would and checks what it prints and returns.
#include "calculator/bill.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs pelmora-bill with args; its standard output goes to stdoutPath when one is
// given (and is then not read back), to a scratch file otherwise.
Outcome RunBill(const std::vector<std::string>& args, const std::string& stdoutPath = {})
{
    const std::string scratch = testing::TempDir() + "pelmora_bill_cli_"
        + std::to_string(getpid()) + "_";
    const std::string outPath = stdoutPath.empty() ? scratch + "out" : stdoutPath;
    const std::string errPath = scratch + "err";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> argStore = {PELMORA_BILL_PATH};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argStore) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    Outcome outcome;
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, PELMORA_BILL_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << PELMORA_BILL_PATH;
        return outcome;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (stdoutPath.empty()) {
        outcome.out = ReadFile(outPath);
        std::remove(outPath.c_str());
    }
    outcome.err = ReadFile(errPath);
    std::remove(errPath.c_str());
    return outcome;
}

TEST(PelmoraBill, PrintsTheBillForThreeAmounts)
{
    const std::vector<std::vector<std::string>> cases = {
        {"100", "15", "8"},
        {"$25", "15%", "8"},
        {"10", "8.25", "0"},
        {"-5", "15", "8"},  // a negative price is a number, not an option
        {"1,234.56", "", "0"},
        {"1e308", "100", "100"},
        {"--help", "1", "2"},  // options count only alone
        {"-h", "--version", "x"},
    };
    for (const auto& args : cases) {
        const Outcome run = RunBill(args);
        SCOPED_TRACE(args[0] + " " + args[1] + " " + args[2]);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, CalculateBill(args[0], args[1], args[2]) + EndOfLine());
        EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(RunBill({"100", "15", "8"}).out,
              "Price   $100.00\nTip     $15.00\nTax     $8.00\n===============\n"
              "Total   $123.00\n");
}

TEST(PelmoraBill, AnswersHelpAndVersion)
{
    for (const std::string option : {"--help", "-h"}) {
        const Outcome run = RunBill({option});
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_EQ(run.out.rfind("Usage: pelmora-bill PRICE TIP TAX\n", 0), 0u) << run.out;
        EXPECT_EQ(run.err, "");
    }
    const Outcome version = RunBill({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "pelmora-bill " PELMORA_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

TEST(PelmoraBill, RejectsAnyOtherCountOfArguments)
{
    const std::vector<std::vector<std::string>> cases = {
        {}, {"100"}, {"--Help"}, {"100", "15"}, {"100", "15", "8", "1"}, {"--help", "--help"},
    };
    for (const auto& args : cases) {
        const Outcome run = RunBill(args);
        EXPECT_EQ(run.exitCode, 2) << args.size() << " arguments";
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("Usage: pelmora-bill PRICE TIP TAX\n", 0), 0u) << run.err;
    }
}

TEST(PelmoraBill, ReportsAFailedWrite)
{
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full here";
    }
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"1", "2", "3"}, {"--version"}, {"--help"}}) {
        const Outcome run = RunBill(args, "/dev/full");
        EXPECT_NE(run.exitCode, 0) << args[0];
        EXPECT_NE(run.err.find("pelmora-bill: cannot write"), std::string::npos) << run.err;
    }
}

} // namespace
