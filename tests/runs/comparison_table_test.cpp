#include "runs/comparison_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/problem_words.h"
#include "table/csv.h"
#include "tests/expected_texts.h"
#include "tests/read_file.h"

namespace sdt::runs {
namespace {

std::string Fixture(const char* name) { return ReadWholeFile(std::string(RUNS_FIXTURES) + "/" + name); }

struct BatchRun {
    std::string out;
    bool allSucceeded;
};

BatchRun Batch(const std::string& csv, int digits = kDefaultDigits)
{
    table::StringSource in(csv);
    std::ostringstream out;
    Options options;
    options.digits = digits;
    const bool ok = WriteComparisonTable(in, out, options).AllComplete();
    return {out.str(), ok};
}

// Pass-through columns with quotes, commas and a line break; a refused cell;
// N = 0; two f = h = 0.5 sessions; blanks and a hexadecimal count.
TEST(BatchComparison, FixtureByteForByte)
{
    const BatchRun run = Batch(Fixture("sessions.csv"));
    EXPECT_EQ(run.out, Fixture("sessions.expected.csv"));
    EXPECT_FALSE(run.allSucceeded);
}

TEST(BatchComparison, ColumnsInAnyOrderAndDigits)
{
    const BatchRun run = Batch("n,h2,f2,h1,f1\n100,0.9,0.3,0.75,0.15\n", 5);
    EXPECT_TRUE(run.allSucceeded);
    EXPECT_EQ(run.out,
              "f1,h1,f2,h2,n,lambda1,se_lambda1,dprime1,se_dprime1,logb1,se_logb1,lambda2,"
              "se_lambda2,dprime2,se_dprime2,logb2,se_logb2,lambda_z,lambda_p,dprime_z,dprime_p,"
              "logb_z,logb_p,error\r\n"
              "0.15,0.75,0.3,0.9,100,1.0364,0.15315,1.7109,0.20499,0.30963,0.18341,0.5244,0.1318,"
              "1.806,0.21585,-0.68369,0.22971,2.5342,0.0056356,-0.31923,0.37478,3.3791,0.00036355,"
              "\r\n");
}

TEST(BatchComparison, EveryRowKeepsItsPlace)
{
    const BatchRun run = Batch(
        "\xEF\xBB\xBF"
        "f1,h1,f2,h2,n\r\n"
        "0.15,0.75,0.3,0.9,-5\r\n"
        "\r\n"
        "0.15,1,0.3,0.9,100\r\n"
        "0.15,0.75,0.3,0.9,1e2\r\n"
        "0.15,0.75,0.3,0.9,100");
    std::istringstream lines(run.out);
    std::string header, negative, noDeviate, refused, last;
    std::getline(lines, header);
    std::getline(lines, negative);
    std::getline(lines, noDeviate);
    std::getline(lines, refused);
    std::getline(lines, last);
    EXPECT_TRUE(header.starts_with("f1,h1,"));
    EXPECT_TRUE(negative.ends_with(std::string(",") + expected::kInvalidOperation + "\r")) << negative;
    EXPECT_TRUE(noDeviate.starts_with("0.15,1,0.3,0.9,100,1.03643338949379,0.15314517801813,,"));
    EXPECT_TRUE(noDeviate.ends_with(std::string(",") + expected::kNoDeviate + "\r"));
    EXPECT_TRUE(refused.starts_with("0.15,0.75,0.3,0.9,,"));
    EXPECT_TRUE(refused.ends_with(std::string(",") + expected::kInvalidInput + " (n)\r"));
    EXPECT_TRUE(last.ends_with("0.000363553774318213,\r"));
    EXPECT_FALSE(run.allSucceeded);
}

TEST(BatchComparison, UnreadableInputSaysWhichLine)
{
    struct Case {
        const char* csv;
        const char* message;
    };
    const Case cases[] = {
        {"", "line 1: the input has no header row"},
        {"f1,h1,f2,h2\n",
         "line 1: no column named n (the header, ','-separated, has the columns \"f1\", "
         "\"h1\", \"f2\", \"h2\")"},
        {"f1,h1,f2,h2,n,f1\n", "line 1: the column f1 appears twice"},
        {"f1,h1,f2,h2,n\n0.1,0.2,0.3,0.4,5\n0.1,0.2,0.3,0.4\n", "line 3: the row has 4 fields, the header 5"},
        {"f1,h1,f2,h2,n\n0.1,0.2,0.3,0.4,\"5\n", "line 2: a quoted field is not closed"},
        {"f1,h1,f2,h2,n\n0.1,0.2,0.3,0.4,5\"\n", "line 2: a quote inside an unquoted field"},
        {"f1,h1,f2,h2,n\n0.1,0.2,0.3,0.4,\"5\"x\n", "line 2: text after the closing quote of a field"},
        {"f1,h1,f2,h2,n\n0.1,0.2\r0.3,0.4,5\n", "line 2: a carriage return outside quotes"},
    };
    for (const Case& c : cases) {
        try {
            Batch(c.csv);
            ADD_FAILURE() << "accepted: " << c.csv;
        } catch (const table::TableError& e) {
            EXPECT_EQ(terminal::TableErrorText(e), c.message);
        }
    }
}

}  // namespace
}  // namespace sdt::runs
