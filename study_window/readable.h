#pragma once

#include <QString>

#include "table/output_table.h"

// How the window's tables read: numbers rounded as a paper prints them and
// names in words. Exports and copies keep the CSV's own texts.
namespace sdt::study_window {

inline constexpr int kDefaultShownDigits = 4;
inline constexpr int kFewestShownDigits = 2, kMostShownDigits = 15;

// A number field of the column as shown, with a decimal point: p values as
// "< .001", ".034" or "> .999"; degrees of freedom whole or to two
// decimals; whole numbers as written; the others to `digits` significant
// digits.
QString ShownNumber(const table::Field& field, const QString& column, int digits);

// The column's title: "d′" for "dprime", "SE of d′" for "se_dprime", "95% CI
// low" for "lo" at a level of 0.95; the name itself where it has none.
QString ColumnTitle(const QString& column, long double level);

// A text field as shown: a test's code ("rm_anova") or an index's ("dprime")
// in words in the columns that hold them; any other text as it is.
QString ShownText(const QString& text, const QString& column, long double level);

// A form's label as the name of what it sets: "Correction" of "&Correction:".
QString ControlName(const QString& label);

}  // namespace sdt::study_window
