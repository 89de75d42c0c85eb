// sdtreport --batch as a script runs it: exit statuses, and a large table
// whose every value must equal the single report's text for that row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/report/comparison_report.h"
#include "analysis/report/input_syntax.h"
#include "numerics/report/calculation_error.h"
#include "tests/app/run_sdtreport.h"
#include "tests/comma_locale.h"
#include "tests/expected_texts.h"
#include "tests/read_file.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixture = std::string(RUNS_FIXTURES) + "/sessions.csv";

class TempFile {
public:
    explicit TempFile(const std::string& name)
        : path_(fs::temp_directory_path() / (name + "-" + std::to_string(getpid())))
    {
    }
    ~TempFile() { fs::remove(path_); }
    std::string path() const { return path_.string(); }
    void Write(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }

private:
    fs::path path_;
};

TEST(SdtreportBatch, ExitStatuses)
{
    const ProgramRun fixture = RunSdtreport({"--batch", kFixture});
    EXPECT_EQ(fixture.out, ReadWholeFile(std::string(RUNS_FIXTURES) + "/sessions.expected.csv"));
    EXPECT_EQ(fixture.status, 1) << "some rows have errors";

    TempFile good("batch-good.csv");
    good.Write("f1,h1,f2,h2,n\n0.15,0.75,0.3,0.9,100\n");
    EXPECT_EQ(RunSdtreport({"--batch", good.path()}).status, 0);
    const ProgramRun stdinRun = RunSdtreport({"--batch", "-"}, {"LC_ALL=C.UTF-8"}, good.path());
    EXPECT_EQ(stdinRun.status, 0);
    EXPECT_EQ(stdinRun.out, RunSdtreport({"--batch"}, {"LC_ALL=C.UTF-8"}, good.path()).out);
    EXPECT_NE(stdinRun.out.find("\r\n0.15,0.75,0.3,0.9,100,1.03643338949379,"), std::string::npos);

    const ProgramRun missing = RunSdtreport({"--batch", "/no/such/file.csv"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("/no/such/file.csv"), std::string::npos);

    TempFile broken("batch-broken.csv");
    broken.Write("f1,h1,f2,h2,n\n0.15,0.75,0.3,0.9,100\n0.15,\"0.75\n");
    const ProgramRun malformed = RunSdtreport({"--batch", broken.path()});
    EXPECT_EQ(malformed.status, 2);
    EXPECT_NE(malformed.err.find("line 3: a quoted field is not closed"), std::string::npos) << malformed.err;

    TempFile noN("batch-no-n.csv");
    noN.Write("f1,h1,f2,h2\n0.15,0.75,0.3,0.9\n");
    const ProgramRun column = RunSdtreport({"--batch", noN.path()});
    EXPECT_EQ(column.status, 2);
    EXPECT_NE(column.err.find("line 1: no column named n"), std::string::npos);

    for (const char* digits : {"1", "19", "x", "5x"}) {
        EXPECT_EQ(RunSdtreport({"--batch", good.path(), "--digits", digits}).status, 2) << digits;
    }
    EXPECT_EQ(RunSdtreport({"--batch", good.path(), "--digits"}).status, 2);
    const std::vector<std::vector<std::string>> refused = {
        {"--jobs", "0"}, {"--jobs"}, {"--delimiter", "|"}, {"--decimal", ";"}, {"--delimiter", ",", "--decimal", ","}};
    for (std::vector<std::string> args : refused) {
        args.insert(args.begin(), {"--batch", good.path()});
        EXPECT_EQ(RunSdtreport(args).status, 2) << args[2];
    }
}

// What stops a read is named, not taken for an empty table.
TEST(SdtreportBatch, ReadFailuresSayWhy)
{
    const std::string directory = fs::temp_directory_path().string();
    const ProgramRun named = RunSdtreport({"--batch", directory});
    EXPECT_EQ(named.status, 2);
    EXPECT_EQ(named.err, "sdtreport: " + directory + ": line 1: reading failed: Is a directory\n");
    EXPECT_EQ(RunSdtreport({"--batch"}, {"LC_ALL=C.UTF-8"}, directory).err,
              "sdtreport: -: line 1: reading failed: Is a directory\n");

    TempFile err("batch-closed-stdin.err");
    const std::string command = std::string(SDTREPORT_PATH) + " --batch <&- 2>" + err.path();
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    EXPECT_EQ(ReadWholeFile(err.path()), "sdtreport: -: line 1: reading failed: Bad file descriptor\n");
}

TEST(SdtreportBatch, PointWhateverTheLocale)
{
    const std::string path = CommaLocalePath();
    if (path.empty()) GTEST_SKIP() << "localedef or the de_DE source is missing";
    const ProgramRun o = RunSdtreport({"--batch", kFixture}, {"LOCPATH=" + path, "LC_ALL=de_DE.UTF-8"});
    EXPECT_EQ(o.out, ReadWholeFile(std::string(RUNS_FIXTURES) + "/sessions.expected.csv"));
}

// Rows of every kind the window meets: ordinary rates, N = 0 and below,
// f = h = 0.5 twice, rates without a deviate, tiny rates, refused texts.
std::string GeneratedTable(int rows, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    auto rate = [&] {
        std::ostringstream text;
        switch (random() % 40) {
        case 0: return std::string("0");
        case 1: return std::string("1");
        case 2: return std::string("1e-30");
        case 3: return std::string("abc");
        default:
            text.precision(1 + random() % 17);
            text << (1 + random() % 998) / 1000.0;
            return text.str();
        }
    };
    std::string csv = "id,f1,h1,f2,h2,n\n";
    for (int i = 0; i < rows; ++i) {
        csv += "R" + std::to_string(i) + ",";
        if (random() % 50 == 0) {
            csv += "0.5,0.5,0.5,0.5,100\n";
            continue;
        }
        for (int k = 0; k < 4; ++k) csv += rate() + ",";
        switch (random() % 50) {
        case 0: csv += "0\n"; break;
        case 1: csv += "-3\n"; break;
        case 2: csv += "$40\n"; break;
        default: csv += std::to_string(1 + random() % 100000) + "\n"; break;
        }
    }
    return csv;
}

std::vector<std::string> Split(const std::string& line, char at)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t to; (to = line.find(at, from)) != std::string::npos; from = to + 1) {
        parts.push_back(line.substr(from, to - from));
    }
    parts.push_back(line.substr(from));
    return parts;
}

// The values of the single report for one row, by output column
// (f1 h1 f2 h2 n, then the 18 results); empty where the report has no line.
std::vector<std::string> ReportValues(const std::vector<std::string>& cells)
{
    std::vector<std::string> lines;
    try {
        long double rates[4];
        for (int i = 0; i < 4; ++i) rates[i] = sdt::report::ParseRate(cells[i], U'.');
        const std::int32_t n = sdt::report::ParseTrialCount(cells[4]);
        sdt::report::WriteComparisonReport(
            {rates[0], rates[1]}, {rates[2], rates[3]}, n, [&](const std::string& line) { lines.push_back(line); },
            U'.');
    } catch (const sdt::report::InputRefused&) {
        return {};
    } catch (const sdt::report::CalculationError&) {
    }
    auto after = [&](int number) {
        return number <= int(lines.size()) ? lines[number - 1].substr(lines[number - 1].find("= ") + 2) : std::string();
    };
    std::vector<std::string> values = {after(4), after(5), after(14), after(15), after(1)};
    for (int number = 6; number <= 11; ++number) values.push_back(after(number));
    for (int number = 16; number <= 21; ++number) values.push_back(after(number));
    for (int number : {24, 27, 30}) {
        const std::string test = after(number);  // "z    p = p"
        const auto gap = test.find("    p = ");
        values.push_back(test.empty() ? "" : test.substr(0, gap));
        values.push_back(test.empty() ? "" : test.substr(gap + 8));
    }
    return values;
}

TEST(SdtreportBatch, HundredThousandRowsMatchTheSingleReports)
{
    constexpr int kRows = 100000;
    TempFile table("batch-large.csv");
    const std::string csv = GeneratedTable(kRows, 20261215);
    table.Write(csv);
    const ProgramRun o = RunSdtreport({"--batch", table.path(), "--digits", "5"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "");
    for (const char* jobs : {"1", "3"}) {
        const ProgramRun again = RunSdtreport({"--batch", table.path(), "--digits", "5", "--jobs", jobs});
        EXPECT_TRUE(again.out == o.out && again.status == 1) << "--jobs " << jobs;
    }

    const std::vector<std::string> in = Split(csv, '\n');
    const std::vector<std::string> out = Split(o.out, '\n');
    ASSERT_EQ(out.size(), in.size()) << "one output row for each input row";
    int stopped = 0, refused = 0;
    for (int row = 1; row <= kRows; ++row) {
        const std::vector<std::string> input = Split(in[row], ',');
        std::string line = out[row];
        ASSERT_TRUE(line.ends_with('\r'));
        line.pop_back();
        const std::vector<std::string> output = Split(line, ',');
        ASSERT_EQ(output.size(), 25u) << line;
        ASSERT_EQ(output[0], input[0]);
        const std::vector<std::string> expected = ReportValues({input.begin() + 1, input.begin() + 6});
        const std::string& error = output[24];
        if (expected.empty()) {
            ++refused;
            ASSERT_TRUE(error.starts_with(expected::kInvalidInput)) << line;
            for (int column = 6; column < 24; ++column) ASSERT_EQ(output[column], "") << line;
            continue;
        }
        if (!error.empty()) ++stopped;
        for (int column = 1; column < 24; ++column) {
            const std::string& want = expected[column - 1];
            // The rates and N are read before anything is computed.
            if (want.empty() && column <= 5) continue;
            ASSERT_EQ(output[column], want) << "row " << row << ", column " << column << ": " << line;
        }
    }
    EXPECT_GT(stopped, 1000);
    EXPECT_GT(refused, 1000);
}

}  // namespace
