#include "analysis/study/row.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/study/columns.h"

namespace sdt::study {
namespace {

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
const SessionInput kOrdinary = CountSession{70, 100, 20, 100};

struct RefusedCase {
    const char* name;
    RowInput input;
    InputErrorKind kind;
    int session;
    InputField field;
    const char* code;
};

const RefusedCase kRefused[] = {
    {"negative hits",
     {CountSession{-1, 10, 2, 10}, kOrdinary},
     InputErrorKind::NotACount,
     1,
     InputField::Hits,
     "not_a_count"},
    {"fractional noise trials",
     {kOrdinary, CountSession{1, 10, 2, 10.5L}},
     InputErrorKind::NotACount,
     2,
     InputField::NoiseTrials,
     "not_a_count"},
    {"false alarms not a number",
     {kOrdinary, CountSession{1, 10, kNaN, 10}},
     InputErrorKind::NotACount,
     2,
     InputField::FalseAlarms,
     "not_a_count"},
    {"count beyond 2^62",
     {CountSession{1, 1e19L, 2, 10}, kOrdinary},
     InputErrorKind::CountTooLarge,
     1,
     InputField::SignalTrials,
     "count_too_large"},
    {"no signal trials",
     {CountSession{0, 0, 2, 10}, kOrdinary},
     InputErrorKind::NoTrials,
     1,
     InputField::SignalTrials,
     "no_trials"},
    {"no noise trials for rates",
     {kOrdinary, RateSession{0.5L, 10, 0.5L, 0}},
     InputErrorKind::NoTrials,
     2,
     InputField::NoiseTrials,
     "no_trials"},
    {"hits exceed trials",
     {CountSession{11, 10, 2, 10}, kOrdinary},
     InputErrorKind::HitsExceedTrials,
     1,
     InputField::Hits,
     "hits_exceed_trials"},
    {"false alarms exceed trials",
     {kOrdinary, CountSession{1, 10, 12, 11}},
     InputErrorKind::FalseAlarmsExceedTrials,
     2,
     InputField::FalseAlarms,
     "false_alarms_exceed_trials"},
    {"hit rate above one",
     {RateSession{1.0001L, 10, 0.5L, 10}, kOrdinary},
     InputErrorKind::RateOutOfRange,
     1,
     InputField::HitRate,
     "rate_out_of_range"},
    {"false-alarm rate not a number",
     {RateSession{0.5L, 10, kNaN, 10}, kOrdinary},
     InputErrorKind::RateOutOfRange,
     1,
     InputField::FalseAlarmRate,
     "rate_out_of_range"},
    {"level of one",
     {kOrdinary, kOrdinary, Correction::None, 1},
     InputErrorKind::LevelOutOfRange,
     0,
     InputField::Level,
     "level_out_of_range"},
};

TEST(Row, RefusedInputsNameKindSessionAndField)
{
    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(c.name);
        try {
            ComputeRow(c.input);
            ADD_FAILURE() << "accepted";
        } catch (const InputError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.session(), c.session);
            EXPECT_EQ(e.field(), c.field);
            EXPECT_EQ(InputErrorCode(e.kind()), c.code);
            EXPECT_STREQ(e.what(), c.code);
        }
    }
}

TEST(Row, EdgesOfTheAcceptedCounts)
{
    // All hits, no false alarms, and the largest count: refused only by the
    // missing correction's problem, not by validation.
    EXPECT_NO_THROW(ComputeRow({CountSession{10, 10, 0, 10}, CountSession{kMaxCount, kMaxCount, 0, 1}}));
    EXPECT_NO_THROW(ComputeRow({RateSession{0, 1, 1, 1}, kOrdinary}));
}

// Without a correction a rate of 0 or 1 leaves exactly the values that need
// its deviate empty and says which cell and which correction would help.
TEST(Row, RateAtBoundWithoutCorrection)
{
    const Row row = ComputeRow({CountSession{10, 10, 3, 10}, kOrdinary, Correction::None});
    ASSERT_EQ(row.problems.size(), 1u);
    const RowProblem& problem = row.problems[0];
    EXPECT_EQ(RowProblemCode(problem.kind), "rate_at_bound");
    EXPECT_EQ(problem.session, 1);
    EXPECT_EQ(problem.cell, RateCell::HitRate);
    EXPECT_TRUE(problem.atOne);
    EXPECT_EQ(problem.remedy, Correction::Half);

    const SessionIndices& s1 = row.sessions[0];
    EXPECT_EQ(s1.h, 1);
    EXPECT_FALSE(s1.dprime || s1.seDprime || s1.c || s1.seC || s1.lnBeta || s1.seLnBeta || s1.beta);
    // Lambda needs only the false-alarm deviate; A' and B'' no deviate at all.
    ASSERT_TRUE(s1.lambda && s1.seLambda && s1.aPrime && s1.bDoublePrime);
    EXPECT_NEAR(*s1.aPrime, 1 - (0 + 0.3L * 0.7L) / (4 * 1 * 0.7L), 1e-18L);
    EXPECT_NEAR(*s1.bDoublePrime, -1, 1e-18L);  // (0 - f(1 - f)) / (0 + f(1 - f))
    // The other session is whole, and the comparison needing both is empty
    // except where both are there.
    EXPECT_TRUE(row.sessions[1].dprime && row.sessions[1].beta);
    EXPECT_FALSE(row.dprime.diff || row.dprime.z || row.c.p1 || row.lnBeta.hi);
    EXPECT_TRUE(row.lambda.diff && row.lambda.z && row.lambda.p2 && row.lambda.lo);
}

// A' and B'' are 0/0 there: their own problems say so, after the rates'.
TEST(Row, BothRatesAtTheSameBoundLeaveAPrimeAndBDoublePrimeEmpty)
{
    const Row row = ComputeRow({CountSession{0, 10, 0, 10}, kOrdinary, Correction::None});
    ASSERT_EQ(row.problems.size(), 4u);
    EXPECT_EQ(row.problems[1].cell, RateCell::FalseAlarmRate);
    EXPECT_FALSE(row.problems[1].atOne);
    for (std::size_t i : {2u, 3u}) {
        EXPECT_EQ(row.problems[i].kind, RowProblemKind::Undefined);
        EXPECT_EQ(row.problems[i].session, 1);
    }
    EXPECT_EQ(row.problems[2].value, "A'");
    EXPECT_EQ(row.problems[3].value, "B''");
    EXPECT_FALSE(row.sessions[0].aPrime || row.sessions[0].bDoublePrime || row.sessions[0].lambda);
}

// Every value left empty has a problem that says why, so that a row with an
// empty value never passes as complete.
TEST(Row, EveryEmptyValueIsAProblem)
{
    struct Case {
        const char* name;
        RowInput input;
        RowProblemKind kind;
        int session;
        const char* value;
    };
    const Case cases[] = {
        {"beta beyond the largest number",
         {RateSession{0.5L, 50, 1e-4950L, 50}, kOrdinary},
         RowProblemKind::OutOfRange,
         1,
         "beta"},
        {"equal sessions at one half",
         {CountSession{25, 50, 25, 50}, CountSession{25, 50, 25, 50}},
         RowProblemKind::Undefined,
         0,
         "ln beta test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Row row = ComputeRow(c.input);
        ASSERT_EQ(row.problems.size(), 1u);
        EXPECT_EQ(row.problems[0].kind, c.kind);
        EXPECT_EQ(row.problems[0].session, c.session);
        EXPECT_EQ(row.problems[0].value, c.value);
    }
    EXPECT_EQ(RowProblemCode(RowProblemKind::OutOfRange), "out_of_range");
    EXPECT_EQ(RowProblemCode(RowProblemKind::Undefined), "undefined");
}

TEST(Row, CorrectionsMoveWhatTheySay)
{
    const SessionInput counts = CountSession{10, 10, 3, 10};
    const Row half = ComputeRow({counts, counts, Correction::Half});
    EXPECT_TRUE(half.problems.empty());
    EXPECT_EQ(half.sessions[0].h, 9.5L / 10);
    EXPECT_EQ(half.sessions[0].f, 3.0L / 10);  // a rate inside (0, 1) stays
    const Row loglinear = ComputeRow({counts, counts, Correction::LogLinear});
    EXPECT_EQ(loglinear.sessions[0].h, 10.5L / 11);
    EXPECT_EQ(loglinear.sessions[0].f, 3.5L / 11);
    // Rates given as numbers are moved the same way.
    const Row rates = ComputeRow({RateSession{1, 10, 0.3L, 10}, kOrdinary, Correction::Half});
    EXPECT_EQ(rates.sessions[0].h, 9.5L / 10);
    EXPECT_EQ(rates.sessions[0].f, 0.3L);
}

TEST(Row, IdenticalSessionsCompareToZeroWithSymmetricInterval)
{
    const Row row = ComputeRow({kOrdinary, kOrdinary, Correction::LogLinear, 0.9L});
    for (const IndexComparison* c : {&row.dprime, &row.c, &row.lambda, &row.lnBeta}) {
        EXPECT_EQ(*c->diff, 0);
        EXPECT_EQ(*c->z, 0);
        EXPECT_EQ(*c->p1, 0.5L);
        EXPECT_EQ(*c->p2, 1);
        EXPECT_EQ(*c->lo, -*c->hi);
    }
}

TEST(Columns, NamesInOutputOrder)
{
    std::vector<std::string> expected;
    for (const char* s : {"1", "2"}) {
        for (const char* name : {"h", "f", "dprime", "se_dprime", "c", "se_c", "lambda", "se_lambda", "lnbeta",
                                 "se_lnbeta", "beta", "aprime", "bdoubleprime"}) {
            expected.push_back(std::string(name) + s);
        }
    }
    for (const char* index : {"dprime", "c", "lambda", "lnbeta"}) {
        for (const char* part : {"diff", "z", "p_one_sided", "p_two_sided", "lo", "hi"}) {
            expected.push_back(std::string(index) + "_" + part);
        }
    }
    std::vector<std::string> actual;
    for (const Column& column : Columns()) {
        actual.emplace_back(column.name);
        EXPECT_FALSE(column.label.empty()) << column.name;
    }
    EXPECT_EQ(actual, expected);
}

TEST(Columns, EachColumnReadsItsOwnValue)
{
    const Row row = ComputeRow({CountSession{82, 100, 46, 100}, kOrdinary, Correction::LogLinear});
    const auto columns = Columns();
    EXPECT_EQ(*columns[0].value(row), row.sessions[0].h);
    EXPECT_EQ(*columns[14].value(row), row.sessions[1].f);
    EXPECT_EQ(*columns[23].value(row), *row.sessions[1].beta);
    EXPECT_EQ(*columns[26].value(row), *row.dprime.diff);
    EXPECT_EQ(*columns[37].value(row), *row.c.hi);
    EXPECT_EQ(*columns[49].value(row), *row.lnBeta.hi);
}

}  // namespace
}  // namespace sdt::study
