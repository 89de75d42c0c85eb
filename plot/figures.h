#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The pictures the programs draw, as plain data: what to draw, not how.
namespace sdt::plot {

// Every cell of a study as a point in ROC space, one series per condition.
struct RocFigure {
    struct Point {
        double f;  // false-alarm rate
        double h;  // hit rate
        std::size_t series;
    };
    std::string title;
    std::vector<std::string> series;
    std::vector<Point> points;
    std::string xLabel{}, yLabel{};  // empty: the rates' own names
    std::string hitName = "Hit rate (h)", falseAlarmName = "False-alarm rate (f)";
};

// One index across conditions: each participant's values joined, each
// condition's mean with its interval; one panel per group.
struct ConditionsFigure {
    struct Mean {
        double value;
        std::optional<double> lo, hi;
    };
    struct Panel {
        std::string name;                                              // the group, or empty
        std::vector<std::vector<std::optional<double>>> participants;  // [participant][condition]
        std::vector<std::optional<Mean>> means;                        // [condition]
    };
    std::string title;
    std::string subtitle;   // the within test's result
    std::string axisLabel;  // "d′"
    std::vector<std::string> conditions;
    std::string level;                             // "95%"
    std::string interval;                          // "within-participant interval", "interval", ...
    std::string estimate = "mean";                 // what the black points are of each condition
    std::string participant = "each participant";  // what the grey lines are
    std::vector<Panel> panels;
    // Participants past kMaxParticipantLines are not drawn (their panels'
    // participants are empty); the caption says how many there are.
    bool participantsDrawn = true;
    std::size_t participantCount = 0;
    std::string xLabel{};  // under the conditions' names; empty: none
    // The caption's patterns: estimate, level, interval, then what the grey lines are or why there are none.
    std::string legend = "Black: each condition's %1 with its %2 %3; %4";
    std::string drawnNote = "grey: %1";                                          // %1: participant
    std::string notDrawnNote = "the %1 participants' own values are not drawn";  // %1: their count
};

// One line per row: a difference with its interval, or why there is none.
struct ForestFigure {
    struct Row {
        std::string label;
        std::optional<double> value, lo, hi;
        std::string error;  // shown where the row has no interval
    };
    std::string title;
    std::string axisLabel;  // "difference in d′ (session 1 − session 2)"
    std::string level;
    std::vector<Row> rows;
    std::size_t rowsNotHeld = 0;  // rows of the table past those held: too many to draw
    std::string xLabel{};         // in place of the axis label and its level; empty: those
    std::string yLabel{};         // beside the rows' labels; empty: none
    // The axis's name where xLabel is empty: %1 the axis label, %2 the level.
    std::string axisWithLevel = "%1 with its %2 interval";
};

// Confidence ratings: for each condition the average ROC over participants
// (a point per criterion) and each model's curve, over it in ROC space and
// below it in z space.
struct RatingRocFigure {
    struct Point {
        double f, h;  // false-alarm and hit rate
    };
    struct Curve {
        std::string name;           // "equal variance", ...
        std::vector<Point> points;  // along the curve, from (1, 1) to (0, 0)
    };
    struct Panel {
        std::string name;  // the condition
        std::vector<Point> points;
        std::vector<Curve> curves;
    };
    std::string title;
    std::string caption;  // what the points and the curves are of
    std::vector<Panel> panels;
    std::string xLabel{}, yLabel{};  // the ROC row's; empty: the rates' own names
    std::string hitName = "hit rate", falseAlarmName = "false-alarm rate";
    std::string pointsName = "average over participants";  // the points' name in the legend
};

using Figure = std::variant<RocFigure, ConditionsFigure, ForestFigure, RatingRocFigure>;

// Whether a figure has anything to draw.
bool HasData(const Figure& figure);

// What a picture can hold and still be read; more would only take memory
// and time, and could not be told apart.
inline constexpr std::size_t kMaxLabelCharacters = 40;  // longer labels end in "…"
inline constexpr std::size_t kMaxForestRows = 200;
inline constexpr std::size_t kMaxConditions = 40;  // a conditions picture's, and ROC space's series
inline constexpr std::size_t kMaxPanels = 12;
inline constexpr std::size_t kMaxParticipantLines = 500;  // beyond, participants' own values are not drawn
inline constexpr std::size_t kMaxRocPoints = 20000;
inline constexpr std::size_t kMaxRatingPanels = 8;  // a ratings picture's conditions, side by side

// A label cut to kMaxLabelCharacters characters (of UTF-8) with "…".
std::string Elided(std::string_view text, std::size_t most = kMaxLabelCharacters);

// Why the figure holds more than a picture can show ("412000 cells; a
// picture shows at most 20000"); empty where it can be drawn.
std::string TooLargeToDraw(const Figure& figure);

enum class Format { Svg, Png, Pdf };

// From the file name's extension (.svg, .png, .pdf, any case).
std::optional<Format> FormatOf(std::string_view path);

// Pixels for PNG, points for SVG and PDF.
struct Size {
    double width;
    double height;
};

// A page's picture; a forest plot grows taller with its rows, so that its
// labels keep their size.
Size DefaultSize(Format format, const Figure& figure);

// The height, in the design's units of 400 by 250, that a forest plot's
// rows need to keep its labels' size: 11 a row, with its titles and axis.
double ForestRowsHeight(std::size_t rows);

}  // namespace sdt::plot
