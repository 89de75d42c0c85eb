#pragma once

#include <QString>

#include "runs/report_words.h"
#include "runs/row_verdict.h"

namespace sdt::study_window {

// The reports' phrases through the window's catalogue: the terminal tool's
// English but for the advice, which names the window's controls.
runs::ReportWords ReportWordsOfTheWindow();

// An incomplete cell in brief; in English, the code its table writes.
QString VerdictWord(const runs::RowVerdict& verdict);

}  // namespace sdt::study_window
