#pragma once

#include "runs/report_words.h"

namespace sdt::study_window {

// The reports' phrases through the window's catalogue: the terminal tool's
// English but for the advice, which names the window's controls.
runs::ReportWords ReportWordsOfTheWindow();

}  // namespace sdt::study_window
