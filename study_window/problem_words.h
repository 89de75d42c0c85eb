#pragma once

#include <QString>

#include "analysis/study/input.h"
#include "analysis/study/row.h"
#include "runs/data_error.h"
#include "runs/roles.h"
#include "runs/row_verdict.h"
#include "study_window/analysis_file.h"
#include "table/table_error.h"

// The window's words for what is wrong with a table, a row or a cell, in
// the window's own terms, through the translation catalogue.
namespace sdt::study_window {

QString RoleLabel(runs::Role role);  // "Participant", "False alarms", ...

// "Line 3: ..."
QString ProblemText(const table::TableError& error);
QString ProblemText(const runs::DataError& error);
QString ProblemText(const runs::RowSetAside& problem);

// What is wrong with a cell's or a row's counts, rates or values; empty for
// a complete one.
QString VerdictText(const runs::RowVerdict& verdict);

// Why a cell's count, rate or value is refused.
QString RefusalText(const study::InputError& error);

// Why the analysis file at `path` does not open.
QString AnalysisFileProblemText(const QString& path, const AnalysisFileFault& fault);

}  // namespace sdt::study_window
