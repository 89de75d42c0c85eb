// The window's tables as a paper prints them; the exports keep the CSV's texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "study_window/readable.h"

namespace sdt::study_window {
namespace {

// ShownNumber gets a cell's text along with its number, and the column's name picks the rule: p
// values, degrees of freedom, counts, or rounding to the digits asked for. The same number can so
// be shown differently in two columns.
TEST(ReadableNumbers, RoundedAsAPaperPrintsThem)
{
    // The digits are significant ones and keep their trailing zeros, so -0.5 at 4 gives -0.5000.
    // They never cut the whole part: 12345.6 at 4 gives 12346. A p value ignores them and takes
    // three decimals without the leading zero, so 0.0341 at 2 gives .034, and 1 is shown as >
    // .999. A cell that is no number has nullopt and keeps its text.
    struct Case {
        const char* text;
        std::optional<long double> number;
        const char* column;
        int digits;
        const char* shown;
    } const cases[] = {
        {"0.852941176470588", 0.852941176470588L, "h", 4, "0.8529"},
        {"1.23456", 1.23456L, "dprime", 4, "1.235"},
        {"-0.5", -0.5L, "c", 4, "-0.5000"},
        {"12345.6", 12345.6L, "statistic", 4, "12346"},
        {"9.99996", 9.99996L, "mean", 4, "10.00"},  // rounding up gains no digit
        {"0.000012345", 0.000012345L, "estimate", 4, "1.234e-05"},
        {"0", 0.0L, "mean", 4, "0"},
        {"0.852941176470588", 0.852941176470588L, "h", 2, "0.85"},
        {"0.852941176470588", 0.852941176470588L, "h", 15, "0.852941176470588"},
        {"0.852941176470588", 0.852941176470588L, "h", 40, "0.852941176470588"},  // held at 15
        // p values as researchers print them, at any digits.
        {"0.000400000000000", 0.0004L, "p", 4, "< .001"},
        {"0.0341", 0.0341L, "p_holm", 2, ".034"},
        {"0.9996", 0.9996L, "p", 4, "> .999"},
        {"1", 1.0L, "p_hf", 4, "> .999"},
        // Degrees of freedom whole where they are, else to two decimals.
        {"12", 12.0L, "df1", 4, "12"},
        {"11.4567", 11.4567L, "df2", 4, "11.46"},
        {"3.0000", 3.0L, "df", 4, "3"},
        // Counts as written; texts and infinities untouched.
        {"35", 35.0L, "n", 4, "35"},
        {"123456789", 123456789.0L, "hits", 4, "123456789"},
        {"-3", -3.0L, "criterion", 4, "-3"},
        {"inf", std::numeric_limits<long double>::infinity(), "c1", 4, "inf"},
        {"abc", std::nullopt, "note", 4, "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownNumber({c.text, c.number}, c.column, c.digits).toStdString(), c.shown)
            << c.text << " in " << c.column << " at " << c.digits;
    }
}

// Covers the titles of columns and then the words shown for coded values in cells.
TEST(ReadableNames, TitlesSayWhatAColumnHolds)
{
    // The level shows only in the titles of interval bounds, as a percentage without needless
    // decimals: 0.95 gives 95% and 0.999 gives 99.9%. What stands before _lo or _hi leads the
    // title, as in AUC: 90% CI low.
    struct Case {
        const char* column;
        long double level;
        const char* title;
    } const cases[] = {
        {"dprime", 0.95L, "d\u2032"},
        {"se_dprime", 0.95L, "SE of d\u2032"},
        {"se_meta_dprime", 0.95L, "SE of Meta-d\u2032"},
        {"lo", 0.95L, "95% CI low"},
        {"hi_within", 0.99L, "99% CI high, within"},
        {"auc_lo", 0.9L, "AUC: 90% CI low"},
        {"effect_hi", 0.999L, "Effect size: 99.9% CI high"},
        {"p_holm", 0.95L, "p (Holm)"},
        {"df1", 0.95L, "df (effect)"},
        {"c3", 0.95L, "c3"},
        {"f1_extra", 0.95L, "f1_extra"},  // a column of the user's own table keeps its name
    };
    for (const Case& c : cases) EXPECT_EQ(ColumnTitle(c.column, c.level).toStdString(), c.title) << c.column;

    EXPECT_EQ(ShownText("rm_anova", "test", 0.95L).toStdString(), "Repeated-measures ANOVA");
    EXPECT_EQ(ShownText("mixed_anova", "test", 0.95L).toStdString(), "Split-plot ANOVA");
    EXPECT_EQ(ShownText("mratio", "index", 0.95L).toStdString(), "M-ratio");
    EXPECT_EQ(ShownText("uvsd", "model", 0.95L).toStdString(), "Unequal variance");
    EXPECT_EQ(ShownText("ro_at_zero", "state", 0.95L).toStdString(), "R\u2092 at 0");
    EXPECT_EQ(ShownText("no_confidence", "state", 0.95L).toStdString(), "One confidence level on each side");
    // The column decides whether a value is a code. The same rm_anova that is spelled out under
    // test stays as it is under note, and a participant who is called dprime keeps that name.
    EXPECT_EQ(ShownText("rm_anova", "note", 0.95L).toStdString(), "rm_anova");
    EXPECT_EQ(ShownText("dprime", "participant", 0.95L).toStdString(), "dprime");
}

}  // namespace
}  // namespace sdt::study_window
