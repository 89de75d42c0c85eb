#pragma once

#include <functional>

class QLineEdit;

namespace sdt::study_window {

// A text typed applies once the typing pauses this long, or when the box is left.
inline constexpr int kTypingPauseMs = 1000;

// Calls `apply` once for each text typed into the box, at the pause or on
// leaving it, whichever comes first; a text set by the program is no text typed.
void ApplyAfterTyping(QLineEdit* edit, std::function<void()> apply);

}  // namespace sdt::study_window
