#pragma once

#include "plot/figure_words.h"

namespace sdt::study_window {

// The pictures' phrases through the window's catalogue; in English the
// terminal tool's, so a picture the window saves is the one sdtreport draws.
plot::FigureWords FigureWordsOfTheWindow();

}  // namespace sdt::study_window
