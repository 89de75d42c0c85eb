// The comparison report in a terminal: the same syntax, numbers and lines as
// the window, for scripts and for checking results without a display.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "analysis/comparison_report.h"
#include "analysis/decimal_separator.h"
#include "batch/batch_comparison.h"
#include "numerics/calculation_error.h"
#include "numerics/solvers.h"
#include "ui/error_text.h"
#include "ui/input_syntax.h"

namespace {

// PrintUsage spells out these values for scripts, so the text and the constants must change
// together.
constexpr int kExitCalculationStopped = 1;
constexpr int kExitBadInput = 2;

// In the order of the command line: entry i names argv[i + 1].
const char* const kArgumentNames[] = {"F1", "H1", "F2", "H2", "N"};

// Goes to stdout when asked for by --help and to stderr after a mistake, so that errors never mix
// with results. The range of --digits is repeated in RunBatch's check and its message.
void PrintUsage(std::FILE* to)
{
    std::fputs(
        "Usage: sdtreport F1 H1 F2 H2 N\n"
        "       sdtreport --batch [FILE] [--digits P]\n"
        "\n"
        "Compares two observation sessions by signal detection theory and prints\n"
        "the thirty-line report: F1, H1 are the false-alarm and hit rates of\n"
        "session 1, F2, H2 those of session 2, and N the trial count.\n"
        "Rates use the locale's decimal separator (LC_ALL / LC_NUMERIC); N may be\n"
        "decimal or hexadecimal ($FF, 0xFF).\n"
        "Exit status: 0 the full report; 1 the calculation stopped (the lines so far\n"
        "are printed, the reason goes to standard error); 2 an argument was refused.\n"
        "\n"
        "--batch reads a CSV table (RFC 4180, with a header row) from FILE, or from\n"
        "standard input when FILE is absent or \"-\". It needs the columns f1, h1,\n"
        "f2, h2 and n in any order; other columns are passed through in front of the\n"
        "results. Numbers are read and written with \".\" as the decimal separator,\n"
        "whatever the locale, as CSV files expect. Each row gives one output row:\n"
        "the rates and N as read, Lambda, d' and LogB with their standard errors for\n"
        "both sessions, the three z tests with their p values, and an error column.\n"
        "A row that is refused or stops keeps its place, with what was computed.\n"
        "--digits P: significant digits of computed values, 2 to 18 (default 15).\n"
        "Exit status: 0 every row succeeded; 1 some row has an error; 2 the input\n"
        "cannot be read (the message says which line) or the output not written.\n",
        to);
}

// Returns the status, so that RunBatch can report a fault and leave in one statement.
int BatchUsageError(const char* problem)
{
    std::fprintf(stderr, "sdtreport: %s\n", problem);
    PrintUsage(stderr);
    return kExitBadInput;
}

// Handles --batch, with its own arguments starting at argv[2]. Anything other than --digits is
// taken as the file name, and a second name is refused. If --digits is repeated, the last value
// counts.
int RunBatch(int argc, char** argv)
{
    int digits = sdt::kDefaultBatchDigits;
    const char* file = nullptr;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--digits") {
            // Steps on to the value, so the loop does not take it for a file name; reaching argc
            // means that nothing follows.
            if (++i == argc) return BatchUsageError("--digits needs a number");
            char* end = nullptr;
            errno = 0;
            const long value = std::strtol(argv[i], &end, 10);
            // strtol leaves errno alone on success, hence the reset above. Each test catches a
            // different fault: errno a number too large for long, *end trailing text as in "12x",
            // and end == argv[i] text with no number, such as an empty argument.
            if (errno || *end || end == argv[i] || value < 2 || value > 18) {
                return BatchUsageError("--digits takes a whole number from 2 to 18");
            }
            digits = static_cast<int>(value);
        } else if (!file) {
            file = argv[i];
        } else {
            return BatchUsageError("--batch reads one file");
        }
    }

    std::ios::sync_with_stdio(false);
    std::ifstream opened;
    if (file && std::strcmp(file, "-") != 0) {
        opened.open(file, std::ios::binary);
        if (!opened) {
            std::fprintf(stderr, "sdtreport: cannot read %s: %s\n", file, std::strerror(errno));
            return kExitBadInput;
        }
    }
    // The cast gives both branches one type. Standard input serves when no file was named or the
    // name is "-".
    std::istream& in = opened.is_open() ? static_cast<std::istream&>(opened) : std::cin;
    bool allSucceeded = false;
    try {
        allSucceeded = sdt::WriteBatchComparison(in, std::cout, digits);
    } catch (const sdt::BatchInputError& unreadable) {
        // Rows finished before the unreadable line are sent out ahead of the message.
        std::cout.flush();
        std::fprintf(stderr, "sdtreport: %s: %s\n", file ? file : "-", unreadable.what());
        return kExitBadInput;
    }
    // Tells a failed read from the ordinary end of the input; without it a table cut short could
    // pass for a complete one.
    if (in.bad()) {
        std::fprintf(stderr, "sdtreport: reading %s failed\n", file ? file : "-");
        return kExitBadInput;
    }
    // Checked before the rows' own outcome, since rows that were never written cannot count as
    // success.
    if (!std::cout.flush()) {
        std::fprintf(stderr, "sdtreport: writing the results failed\n");
        return kExitBadInput;
    }
    return allSucceeded ? 0 : kExitCalculationStopped;
}

// Only prints: it returns to its caller and leaves the exit status alone.
void ReportBadBracket(const char* message) { std::fprintf(stderr, "%s\n", message); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        PrintUsage(stdout);
        return 0;
    }
    // Branches off before setlocale, so batch mode stays in the "C" locale that a program starts
    // in, in keeping with its "." decimals.
    if (argc >= 2 && std::strcmp(argv[1], "--batch") == 0) return RunBatch(argc, argv);
    if (argc != 6) {
        PrintUsage(stderr);
        return kExitBadInput;
    }
    // Adopts the user's locale first, so that the separator taken from it is in place before any
    // rate is parsed.
    std::setlocale(LC_ALL, "");
    sdt::SetDecimalSeparator(sdt::LocaleDecimalSeparator());
    sdt::SetBadBracketHandler(ReportBadBracket);

    long double rates[4];
    std::int32_t n = 0;
    // Declared outside the try so that the catch can tell which argument was refused. A bad H1
    // leaves it at 1, giving "H1" and argv[2]; once the loop ends it is 4, which matches N and
    // argv[5].
    int argument = 0;
    try {
        for (; argument < 4; ++argument) rates[argument] = sdt::ParseRate(argv[argument + 1]);
        n = sdt::ParseTrialCount(argv[5]);
    } catch (const sdt::InputRefused& refused) {
        std::fprintf(stderr, "%s %s: \"%s\"\n", refused.what(), kArgumentNames[argument],
                     argv[argument + 1]);
        return kExitBadInput;
    }

    // Each line is printed as soon as it is made, so a calculation that stops keeps the lines
    // before it.
    try {
        sdt::WriteComparisonReport({rates[0], rates[1]}, {rates[2], rates[3]}, n,
                                   [](const std::string& line) {
                                       std::fwrite(line.data(), 1, line.size(), stdout);
                                       std::fputc('\n', stdout);
                                   });
    } catch (const sdt::CalculationError& stopped) {
        // Puts the partial report out before the reason, which goes to the other stream.
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", sdt::ErrorReportText(stopped.what()).c_str());
        return kExitCalculationStopped;
    }
    // ferror covers a line that failed to write earlier, even if this last flush succeeds.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::perror("sdtreport: standard output");
        return kExitCalculationStopped;
    }
    return 0;
}
