#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <variant>

#include "study_window/figure_choices.h"
#include "study_window/panel_choices.h"

// An analysis as a small JSON file: the table it reads and every choice
// made, so that it opens again to the same tables.
namespace sdt::study_window {

inline constexpr int kAnalysisFileVersion = 1;

struct SavedAnalysis {
    QString table;       // the table's file, absolute; empty where the cells were pasted
    std::string pasted;  // the pasted cells themselves
    PanelChoices choices;
    FigureChoices figure;

    bool operator==(const SavedAnalysis&) const = default;
};

// The file's text. The table's path is written relative to the folder of
// `analysisPath`, so that the two can move together.
QByteArray AnalysisFileText(const SavedAnalysis& analysis, const QString& analysisPath);

// Why a file is not an analysis the window can open.
struct AnalysisFileFault {
    enum class Kind {
        NotJson,        // detail: the parser's reason
        NotAnAnalysis,  // no "sdtstudy" version field
        NewerVersion,   // detail: the version written
        NoTable,        // neither a table's path nor pasted cells
        BadValue,       // field: which; detail: the value
        DuplicateKey,   // field: the key given twice
        NotAFile,       // a folder, FIFO, device or socket, or a link to one
        TooLarge,       // more than kMostAnalysisBytes
        Unreadable,     // detail: the system's reason
    };
    Kind kind;
    std::string field;
    std::string detail;
};

// The table's path is made absolute from the folder of `analysisPath`.
std::variant<SavedAnalysis, AnalysisFileFault> ReadAnalysisFile(const QByteArray& text, const QString& analysisPath);

// More than an analysis with pasted cells of any use holds.
inline constexpr qint64 kMostAnalysisBytes = 8 << 20;

// The analysis in the file at `path`: a regular file only, opened without
// waiting (a FIFO would hold the window), and no larger than
// kMostAnalysisBytes (a link to /dev/zero would fill the memory).
std::variant<SavedAnalysis, AnalysisFileFault> OpenAnalysisFile(const QString& path);

}  // namespace sdt::study_window
