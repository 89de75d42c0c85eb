// The comparison report in a terminal: the same syntax, numbers and lines as
// the window, for scripts and for checking results without a display.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "analysis/comparison_report.h"
#include "analysis/decimal_separator.h"
#include "numerics/calculation_error.h"
#include "numerics/solvers.h"
#include "ui/error_text.h"
#include "ui/input_syntax.h"

namespace {

constexpr int kExitCalculationStopped = 1;
constexpr int kExitBadInput = 2;

const char* const kArgumentNames[] = {"F1", "H1", "F2", "H2", "N"};

void PrintUsage(std::FILE* to)
{
    std::fputs(
        "Usage: sdtreport F1 H1 F2 H2 N\n"
        "\n"
        "Compares two observation sessions by signal detection theory and prints\n"
        "the thirty-line report: F1, H1 are the false-alarm and hit rates of\n"
        "session 1, F2, H2 those of session 2, and N the trial count.\n"
        "Rates use the locale's decimal separator (LC_ALL / LC_NUMERIC); N may be\n"
        "decimal or hexadecimal ($FF, 0xFF).\n"
        "\n"
        "Exit status: 0 the full report; 1 the calculation stopped (the lines so far\n"
        "are printed, the reason goes to standard error); 2 an argument was refused.\n",
        to);
}

void ReportBadBracket(const char* message) { std::fprintf(stderr, "%s\n", message); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        PrintUsage(stdout);
        return 0;
    }
    if (argc != 6) {
        PrintUsage(stderr);
        return kExitBadInput;
    }
    std::setlocale(LC_ALL, "");
    sdt::SetDecimalSeparator(sdt::LocaleDecimalSeparator());
    sdt::SetBadBracketHandler(ReportBadBracket);

    long double rates[4];
    std::int32_t n = 0;
    int argument = 0;
    try {
        for (; argument < 4; ++argument) rates[argument] = sdt::ParseRate(argv[argument + 1]);
        n = sdt::ParseTrialCount(argv[5]);
    } catch (const sdt::InputRefused& refused) {
        std::fprintf(stderr, "%s %s: \"%s\"\n", refused.what(), kArgumentNames[argument],
                     argv[argument + 1]);
        return kExitBadInput;
    }

    try {
        sdt::WriteComparisonReport({rates[0], rates[1]}, {rates[2], rates[3]}, n,
                                   [](const std::string& line) {
                                       std::fwrite(line.data(), 1, line.size(), stdout);
                                       std::fputc('\n', stdout);
                                   });
    } catch (const sdt::CalculationError& stopped) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", sdt::ErrorReportText(stopped.what()).c_str());
        return kExitCalculationStopped;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::perror("sdtreport: standard output");
        return kExitCalculationStopped;
    }
    return 0;
}
