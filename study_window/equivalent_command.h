#pragma once

#include <string>
#include <string_view>

#include "study_window/study_data.h"

namespace sdt::study_window {

// The sdtreport command that analyses the table as the window does: the
// subcommand of the analysis shown (group, roc, or study --batch for a
// two-session table), the file, and every role, value and option chosen,
// each word quoted for a POSIX shell where it must be. Pasted cells have no
// file: the command then reads its standard input.
struct EquivalentCommand {
    std::string text;
    bool readsStandardInput = false;
};

EquivalentCommand CommandFor(const Source& source, const ReadOptions& reading, const AnalysisOptions& analysis,
                             const Loaded& loaded);

// The word as a POSIX shell reads it back: as it is where it holds only
// characters no shell treats specially, else in single quotes.
std::string ShellWord(std::string_view word);

}  // namespace sdt::study_window
