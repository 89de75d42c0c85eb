// What the study table makes of headers and cells that do not say what they
// seem to: each is refused with a message naming what is wrong.
#include "runs/study_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/problem_words.h"

namespace sdt::runs {
namespace {

struct StudyRun {
    std::string out;
    std::string error;  // the table's error, empty when none
};

StudyRun Study(const std::string& csv)
{
    table::StringSource in(csv);
    std::ostringstream out;
    StudyRun run;
    try {
        WriteStudyTable(in, out, {}, {});
    } catch (const table::TableError& e) {
        run.error = terminal::TableErrorText(e);
    } catch (const DataError& e) {
        run.error = terminal::DataErrorText(e);
    }
    run.out = out.str();
    return run;
}

TEST(StudyTable, AHeaderGivesEachSessionOnce)
{
    const std::string trials = "signal1,noise1,signal2,noise2";
    struct Case {
        std::string header;
        const char* error;
    } const cases[] = {
        {trials + ",hits1,fas1,h1,f1,hits2,fas2",
         "line 1: session 1 is given both as counts and as rates (hits1, fas1, h1, f1); keep the columns of one"},
        {trials + ",hits1,fas1,hits2,fas2,f2",
         "line 1: session 2 is given both as counts and as rates (hits2, fas2, f2); keep the columns of one"},
        {trials + ",h1,hits2,fas2", "line 1: the column h1 has no column f1 beside it"},
        {trials + ",hits1,fas1,fas2", "line 1: the column fas2 has no column hits2 beside it"},
        {trials + ",hits2,fas2", "line 1: no columns hits1 and fas1 (nor h1 and f1)"},
        {trials + ",h1,f1,hits2,fas2", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Study(c.header + "\n").error, c.error) << c.header;
}

TEST(StudyTable, ACellSaysWhatIsWrongWithIt)
{
    struct Case {
        std::string csv;
        const char* error;
    } const cases[] = {
        {"h1;f1;signal1;noise1;hits2;signal2;fas2;noise2\n0.5;0,1;10;10;5;10;2;10\n",
         "wrong_decimal_separator;\"the hit rate of session 1, \"\"0.5\"\", has the decimal separator '.', which "
         "this table does not use (--decimal . reads it)\""},
        {"h1,f1,signal1,noise1,hits2,signal2,fas2,noise2\n.,0.1,10,10,5,10,2,10\n",
         "missing_value,\"the hit rate of session 1, \"\".\"\", is a missing value\""},
        {"h1,f1,signal1,noise1,hits2,signal2,fas2,noise2\n0.5,,10,10,5,10,2,10\n",
         "missing_value,the false-alarm rate of session 1 is empty"},
        {"h1,f1,signal1,noise1,hits2,signal2,fas2,noise2\n0.5, N/A ,10,10,5,10,2,10\n",
         "missing_value,\"the false-alarm rate of session 1, \"\"N/A\"\", is a missing value\""},
        {"h1,f1,signal1,noise1,hits2,signal2,fas2,noise2\n0.5,0.1,\"1,000\",10,5,10,2,10\n",
         "not_a_count,\"the number of signal trials of session 1, \"\"1,000\"\", is not a count (a whole number from "
         "0, in digits)\""},
        {"h1,f1,signal1,noise1,hits2,signal2,fas2,noise2\n0.5,0.1,10.00,10,5,10,2,10\n", "none,,"},
        {"h1,f1,signal1,noise1,hits2,signal2,fas2,noise2\n0.5,1e-5000,10,10,5,10,2,10\n",
         "too_small,\"the false-alarm rate of session 1, \"\"1e-5000\"\", is above 0 but below the smallest number "
         "held (about 3.6e-4951)\""},
        {"h1,f1,signal1,noise1,hits2,signal2,fas2,noise2\n0.5,1.5,10,10,5,10,2,10\n",
         "rate_out_of_range,\"the false-alarm rate of session 1, \"\"1.5\"\", is not a number from 0 to 1\""},
    };
    for (const Case& c : cases) {
        const StudyRun run = Study(c.csv);
        ASSERT_EQ(run.error, "") << c.csv;
        const std::string row = run.out.substr(run.out.find("\r\n") + 2);
        EXPECT_TRUE(row.ends_with(std::string(c.error) + "\r\n")) << row;
    }
}

}  // namespace
}  // namespace sdt::runs
