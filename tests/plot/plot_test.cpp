// The pictures read back: in the SVG every point and interval end lies where
// its value maps on the axes the description states, within a unit (a
// pixel at 72 to the inch); the PNG has its size and is not blank; the PDF
// opens with one page of its size; the same figure gives the same bytes.
#include "plot/render.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "plot/appearance.h"
#include "plot/axes.h"
#include "plot/paint.h"
#include "plot/study_figures.h"
#include "runs/cell_counts.h"
#include "runs/group_tables.h"
#include "tests/read_file.h"

namespace sdt::plot {
namespace {

namespace fs = std::filesystem;

struct Point {
    double x, y;
};

struct Rect {
    double x, y, width, height;
};

// What the SVG holds, as a reader of the file finds it.
struct Drawn {
    Rect frame{};                                     // the plot area's frame (the last panel's)
    std::vector<Rect> frames;                         // every panel's, left to right
    std::vector<Point> markers;                       // centres of circles and small straight-edged shapes
    std::vector<Point> lineEnds;                      // ends of every line
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;  // the ranges the description states
};

double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Each element's opening tag, as written by the SVG generator (no regex:
// glyph outlines run to thousands of characters).
std::vector<std::string> Tags(const std::string& svg, const std::string& name)
{
    std::vector<std::string> tags;
    for (std::size_t at = svg.find("<" + name + " "); at != std::string::npos;
         at = svg.find("<" + name + " ", at + 1)) {
        tags.push_back(svg.substr(at, svg.find('>', at) - at));
    }
    return tags;
}

std::string Attribute(const std::string& tag, const std::string& name)
{
    const std::size_t at = tag.find(" " + name + "=\"");
    if (at == std::string::npos) return {};
    const std::size_t from = at + name.size() + 3;
    return tag.substr(from, tag.find('"', from) - from);
}

// The x,y pairs of a path's d or a polyline's points.
std::vector<Point> Coordinates(const std::string& text)
{
    std::vector<Point> points;
    const char* p = text.c_str();
    while (*p) {
        if (!(std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '.')) {
            ++p;
            continue;
        }
        char* end = nullptr;
        const double x = std::strtod(p, &end);
        if (*end != ',') {
            p = end;
            continue;
        }
        const double y = std::strtod(end + 1, &end);
        points.push_back({x, y});
        p = end;
    }
    return points;
}

// The number after `key` in the description: "from A to B".
std::pair<double, double> Range(const std::string& svg, const std::string& axis)
{
    const std::size_t desc = svg.find("<desc>");
    const std::size_t at = svg.find(axis, desc);
    const std::size_t from = svg.find(" from ", at) + 6;
    const std::size_t to = svg.find(" to ", from) + 4;
    return {Number(svg.substr(from)), Number(svg.substr(to))};
}

Drawn Read(const std::string& svg, double width, double height)
{
    Drawn d;
    std::tie(d.xLow, d.xHigh) = Range(svg, "x axis:");
    if (svg.find("y axis: row") == std::string::npos) std::tie(d.yLow, d.yHigh) = Range(svg, "y axis:");
    for (const std::string& tag : Tags(svg, "rect")) {
        const Rect r{Number(Attribute(tag, "x")), Number(Attribute(tag, "y")), Number(Attribute(tag, "width")),
                     Number(Attribute(tag, "height"))};
        if (r.width < width - 1 || r.height < height - 1) {  // not the background
            d.frame = r;
            d.frames.push_back(r);
        }
    }
    for (const std::string& tag : Tags(svg, "circle")) {
        d.markers.push_back({Number(Attribute(tag, "cx")), Number(Attribute(tag, "cy"))});
    }
    for (const std::string& tag : Tags(svg, "path")) {
        const std::string shape = Attribute(tag, "d");
        if (shape.find('C') != std::string::npos) continue;  // a curved glyph, not a marker
        double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
        for (const Point& c : Coordinates(shape)) {
            left = std::min(left, c.x);
            right = std::max(right, c.x);
            top = std::min(top, c.y);
            bottom = std::max(bottom, c.y);
        }
        if (right - left < 20 && bottom - top < 20) d.markers.push_back({(left + right) / 2, (top + bottom) / 2});
    }
    for (const std::string& tag : Tags(svg, "polyline")) {
        const std::vector<Point> line = Coordinates(Attribute(tag, "points"));
        if (!line.empty()) {
            d.lineEnds.push_back(line.front());
            d.lineEnds.push_back(line.back());
        }
    }
    return d;
}

Point Expected(const Drawn& d, double x, double y)
{
    return {d.frame.x + (x - d.xLow) / (d.xHigh - d.xLow) * d.frame.width,
            d.frame.y + d.frame.height - (y - d.yLow) / (d.yHigh - d.yLow) * d.frame.height};
}

double Nearest(const std::vector<Point>& candidates, Point p)
{
    double best = 1e300;
    for (const Point& c : candidates) best = std::min(best, std::hypot(c.x - p.x, c.y - p.y));
    return best;
}

ConditionsFigure Conditions()
{
    ConditionsFigure f;
    f.title = "d\u2032 by condition";
    f.subtitle = "paired t(3) = 2.31, p < 0.001, dz = 0.37";
    f.axisLabel = "d\u2032";
    f.level = "95%";
    f.conditions = {"low", "a condition with a long name that must not be cut"};
    ConditionsFigure::Panel a{"patient", {{0.4, 1.2}, {0.9, std::nullopt}, {1.5, 2.6}}, {}};
    a.means = {ConditionsFigure::Mean{0.933, -0.2, 2.07}, ConditionsFigure::Mean{1.9, 0.1, 3.7}};
    ConditionsFigure::Panel b{"control", {{1.0, 1.1}}, {ConditionsFigure::Mean{1.0, {}, {}}, std::nullopt}};
    f.panels = {a, b};
    return f;
}

RocFigure Roc()
{
    return {"ROC space",
            {"easy", "hard", "a third condition"},
            {{0.1, 0.9, 0}, {0.25, 0.6, 1}, {0.5, 0.5, 2}, {0.0, 1.0, 0}, {0.9, 0.2, 1}}};
}

ForestFigure Forest()
{
    return {"Session 1 \u2212 session 2: d\u2032",
            "difference in d\u2032",
            "95%",
            {{"P01", 0.5, -0.1, 1.1, ""},
             {"P02", std::nullopt, std::nullopt, std::nullopt, "error: no_trials"},
             {"a participant with a long label", -1.25, -2.5, 0.0, ""}}};
}

TEST(Plot, RocPointsLieWhereTheirRatesMap)
{
    const RocFigure figure = Roc();
    const Drawn d = Read(Render(figure, Format::Svg, {400, 250}), 400, 250);
    ASSERT_EQ(d.xHigh - d.xLow, 1);
    ASSERT_GT(d.frame.width, 100);
    EXPECT_NEAR(d.frame.width, d.frame.height, 0.01) << "equal scale";
    for (const auto& p : figure.points) EXPECT_LE(Nearest(d.markers, Expected(d, p.f, p.h)), 1) << p.f << "," << p.h;
}

TEST(Plot, MeansIntervalsAndParticipantsLieWhereTheyMap)
{
    const ConditionsFigure figure = Conditions();
    const Drawn d = Read(Render(figure, Format::Svg, {400, 250}), 400, 250);
    ASSERT_EQ(d.frames.size(), figure.panels.size());
    ASSERT_LT(d.yLow, -0.2);
    ASSERT_GT(d.yHigh, 3.7);
    for (std::size_t p = 0; p < figure.panels.size(); ++p) {
        const ConditionsFigure::Panel& panel = figure.panels[p];
        const Rect& frame = d.frames[p];
        const auto y = [&](double v) {
            return frame.y + frame.height - (v - d.yLow) / (d.yHigh - d.yLow) * frame.height;
        };
        // The conditions stand at the middles of their shares of the panel.
        for (std::size_t c = 0; c < figure.conditions.size(); ++c) {
            const double x = frame.x + (c + 0.5) * frame.width / figure.conditions.size();
            for (const auto& row : panel.participants) {
                if (row[c]) {
                    EXPECT_LE(Nearest(d.markers, {x, y(*row[c])}), 1) << p << " " << c;
                }
            }
            if (!panel.means[c]) continue;
            const ConditionsFigure::Mean& mean = *panel.means[c];
            EXPECT_LE(Nearest(d.markers, {x, y(mean.value)}), 1) << p << " " << c;
            if (mean.lo && mean.hi) {
                EXPECT_LE(Nearest(d.lineEnds, {x, y(*mean.lo)}), 1) << p << " " << c;
                EXPECT_LE(Nearest(d.lineEnds, {x, y(*mean.hi)}), 1) << p << " " << c;
            }
        }
    }
}

TEST(Plot, ForestDifferencesAndIntervalsLieWhereTheyMap)
{
    const ForestFigure figure = Forest();
    const Drawn d = Read(Render(figure, Format::Svg, {400, 250}), 400, 250);
    const double rowHeight = d.frame.height / figure.rows.size();
    for (std::size_t r = 0; r < figure.rows.size(); ++r) {
        const ForestFigure::Row& row = figure.rows[r];
        if (!row.value) continue;
        const double y = d.frame.y + (r + 0.5) * rowHeight;
        const auto x = [&](double v) { return d.frame.x + (v - d.xLow) / (d.xHigh - d.xLow) * d.frame.width; };
        EXPECT_LE(Nearest(d.markers, {x(*row.value), y}), 1) << row.label;
        EXPECT_LE(Nearest(d.lineEnds, {x(*row.lo), y}), 1) << row.label;
        EXPECT_LE(Nearest(d.lineEnds, {x(*row.hi), y}), 1) << row.label;
    }
}

TEST(Plot, AxesHoldTheirValuesInAFewRoundTicks)
{
    const double half = 0.5, justAbove = std::nextafter(0.5, 1.0);
    for (const auto& [low, high] : {std::pair{0.0, 1.0}, std::pair{-0.3, 2.6}, std::pair{half, justAbove},
                                    std::pair{2.0, 2.0}, std::pair{1e300, 1e300}}) {
        const Scale s = NiceScale(low, high);
        EXPECT_LE(s.low, low) << low;
        EXPECT_GE(s.high, high) << high;
        EXPECT_GE(s.ticks.size(), 3u) << low;
        EXPECT_LE(s.ticks.size(), 12u) << low;
    }
    const Scale unit = NiceScale(0, 1);
    ASSERT_EQ(unit.ticks.size(), 6u);
    EXPECT_EQ(unit.ticks.front(), 0);
    EXPECT_DOUBLE_EQ(unit.ticks[1], 0.2);
    EXPECT_DOUBLE_EQ(unit.ticks.back(), 1);
}

TEST(Plot, PngHasItsSizeAndIsNotBlank)
{
    for (const Figure& figure : {Figure(Roc()), Figure(Conditions()), Figure(Forest())}) {
        const std::string png = Render(figure, Format::Png, {640, 400});
        QImage image;
        ASSERT_TRUE(
            image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
        EXPECT_EQ(image.size(), QSize(640, 400));
        long inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) inked += image.pixelColor(x, y) != Qt::white;
        }
        EXPECT_GT(inked, 640 * 400 / 50);
    }
}

TEST(Plot, PdfOpensWithOnePageOfItsSize)
{
    const std::string path = testing::TempDir() + "/plot-test.pdf";
    WritePlot(path, Conditions(), Size{300, 200});
    std::FILE* info = popen(("pdfinfo '" + path + "' 2>&1").c_str(), "r");
    ASSERT_NE(info, nullptr);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, info)) text += buffer;
    pclose(info);
    // pdfinfo aligns its values with spaces.
    std::string plain;
    for (char c : text) {
        if (c != ' ' || (!plain.empty() && plain.back() != ' ')) plain += c;
    }
    EXPECT_NE(plain.find("Pages: 1\n"), std::string::npos) << text;
    EXPECT_NE(plain.find("Page size: 300 x 200 pts"), std::string::npos) << text;
}

TEST(Plot, TheSameFigureGivesTheSameBytes)
{
    for (Format format : {Format::Svg, Format::Png, Format::Pdf}) {
        for (const Figure& figure : {Figure(Roc()), Figure(Conditions()), Figure(Forest())}) {
            EXPECT_EQ(Render(figure, format, DefaultSize(format, figure)),
                      Render(figure, format, DefaultSize(format, figure)));
        }
    }
}

TEST(Plot, WhatCannotBeDrawnOrWrittenIsSaid)
{
    const auto problem = [](const std::string& path, const Figure& figure) -> std::string {
        try {
            WritePlot(path, figure, std::nullopt);
        } catch (const PlotError& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(problem("plot.gif", Roc()), "cannot tell the picture's format from plot.gif: name it .svg, .png or .pdf");
    EXPECT_EQ(problem("plot.svg", RocFigure{"ROC space", {"a"}, {}}),
              "nothing to plot in plot.svg: no value can be drawn");
    EXPECT_EQ(problem("/nonexistent/folder/plot.png", Roc()),
              "cannot write /nonexistent/folder/plot.png: No such file or directory");
    // A path that is a folder is not written, and nothing is left beside it.
    const fs::path folder = fs::path(testing::TempDir()) / "plot-into-a-folder";
    fs::remove_all(folder);
    fs::create_directories(folder / "plot.png");
    EXPECT_EQ(problem((folder / "plot.png").string(), Roc()),
              "cannot write " + (folder / "plot.png").string() + ": Is a directory");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// A picture holds what it can show: labels cut to a length, and a figure
// of more rows, conditions or cells than can be told apart refused with the
// reason before any drawing.
TEST(Plot, APictureHoldsOnlyWhatItCanShow)
{
    const std::string million(1 << 20, 'x');
    EXPECT_EQ(Elided(million), std::string(39, 'x') + "\u2026");
    EXPECT_EQ(Elided("d\u2032 \u00e9t\u00e9", 4), "d\u2032 \u2026");
    EXPECT_EQ(Elided("short"), "short");
    // Drawn as it comes, a label of a million characters is cut, not a crash.
    ForestFigure huge = Forest();
    huge.rows[0].label = million;
    EXPECT_FALSE(Render(huge, Format::Png, {400, 250}).empty());

    const auto problem = [](const Figure& figure) -> std::string {
        try {
            WritePlot(testing::TempDir() + "/too-large.svg", figure, std::nullopt);
        } catch (const PlotError& e) {
            EXPECT_EQ(e.problem(), PlotProblem::TooLarge);
            return e.what();
        }
        return "";
    };
    ForestFigure rows = Forest();
    rows.rows.resize(kMaxForestRows + 1, rows.rows[0]);
    EXPECT_EQ(problem(rows),
              "not drawn in " + testing::TempDir() + "/too-large.svg: 201 rows; a picture shows at most 200");
    RocFigure series = Roc();
    series.series.resize(kMaxConditions + 1, "c");
    EXPECT_NE(problem(series).find("41 conditions"), std::string::npos);
    ConditionsFigure panels = Conditions();
    panels.panels.resize(kMaxPanels + 1, panels.panels[0]);
    EXPECT_NE(problem(panels).find("13 groups"), std::string::npos);
    rows.rows.resize(kMaxForestRows);
    EXPECT_EQ(problem(rows), "");

    // Ratings: a condition without a rated cell is an empty column, not a crash; too many are refused.
    RatingRocFigure ratings{
        "ROC by condition",
        "",
        {{"rated", {{0.2, 0.7}, {0.0, 0.4}}, {{"equal variance", {{1, 1}, {0.5, 0.9}, {0, 0}}}}}, {"none", {}, {}}}};
    EXPECT_TRUE(HasData(ratings));
    EXPECT_FALSE(Render(ratings, Format::Png, {400, 250}).empty());
    ratings.panels.resize(kMaxRatingPanels + 1, ratings.panels[1]);
    EXPECT_NE(problem(ratings).find("9 conditions"), std::string::npos);
}

// A forest plot's page grows with its rows, so that its labels keep their
// size; every series of ROC space has its line in the legend, in columns.
TEST(Plot, EveryRowAndSeriesKeepsItsRoom)
{
    ForestFigure many = Forest();
    many.rows.resize(38, many.rows[0]);
    EXPECT_EQ(DefaultSize(Format::Pdf, many).height, 70 + 11 * 38);
    EXPECT_EQ(DefaultSize(Format::Png, many).height, 4 * (70 + 11 * 38));
    EXPECT_EQ(DefaultSize(Format::Svg, Roc()).height, 250);

    RocFigure roc{"ROC space", {}, {}};
    for (std::size_t s = 0; s < kMaxConditions; ++s) {
        roc.series.push_back("condition " + std::to_string(s));
        roc.points.push_back({0.1 + 0.02 * static_cast<double>(s), 0.9, s});
    }
    const Drawn d = Read(Render(roc, Format::Svg, {400, 250}), 400, 250);
    std::size_t legend = 0;
    for (const Point& marker : d.markers) {
        if (marker.x > d.frame.x + d.frame.width + 1) {
            ++legend;
            EXPECT_LT(marker.y, 250) << "a legend line below the picture";
            EXPECT_LT(marker.x, 400) << "a legend line right of the picture";
        }
    }
    EXPECT_EQ(legend, kMaxConditions);
}

// The PDF's creation date is SOURCE_DATE_EPOCH where it is whole seconds
// up to the end of 9999; anything else is set aside with a warning, never
// written as a date of other bytes or another length.
TEST(Plot, SourceDateEpochIsTakenOnlyInRange)
{
    const auto pdf = [](const char* epoch) {
        if (epoch)
            setenv("SOURCE_DATE_EPOCH", epoch, 1);
        else
            unsetenv("SOURCE_DATE_EPOCH");
        return Render(Roc(), Format::Pdf, {400, 250});
    };
    const std::string unset = pdf(nullptr);
    ASSERT_NE(unset.find("/CreationDate (D:19700101000000"), std::string::npos);
    EXPECT_NE(pdf("1000000000").find("/CreationDate (D:20010909014640"), std::string::npos);
    EXPECT_NE(pdf("253402300799").find("/CreationDate (D:99991231235959"), std::string::npos);
    for (const char* bad : {"99999999999999999999", "253402300800", "1e9", "-5", " 12", ""}) {
        EXPECT_EQ(pdf(bad), unset) << bad;
        EXPECT_NE(SourceDateEpochProblem(), "") << bad;
    }
    setenv("SOURCE_DATE_EPOCH", "0", 1);
    EXPECT_EQ(SourceDateEpochProblem(), "");
    unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(SourceDateEpochProblem(), "");
}

// The PDF is the same bytes in every time zone, its cross-references
// pointing where the objects are, and the time zone is never changed to
// make it so: other threads may be reading it.
TEST(Plot, APdfIsTheSameInEveryTimeZone)
{
    const char* saved = std::getenv("TZ");
    const std::string savedZone = saved ? saved : "";
    std::vector<std::string> pdfs;
    for (const char* zone : {"UTC", "Asia/Tokyo", "America/St_Johns", "Pacific/Kiritimati"}) {
        setenv("TZ", zone, 1);
        tzset();
        pdfs.push_back(Render(Roc(), Format::Pdf, {400, 250}));
        EXPECT_STREQ(std::getenv("TZ"), zone);
        EXPECT_EQ(pdfs.back(), pdfs.front()) << zone;
    }
    if (saved)
        setenv("TZ", savedZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    // Every object is where the table says.
    const std::string& pdf = pdfs.front();
    const std::size_t table = pdf.rfind("\nxref\n");
    ASSERT_NE(table, std::string::npos);
    std::size_t at = pdf.find('\n', table + 6) + 1;
    int objects = 0;
    for (; pdf.compare(at, 7, "trailer") != 0; at += 20) {
        if (pdf.compare(at + 16, 2, " n") != 0) continue;
        const std::size_t offset = std::stoull(pdf.substr(at, 10));
        EXPECT_NE(pdf.substr(offset, 24).find(" 0 obj"), std::string::npos) << offset;
        ++objects;
    }
    EXPECT_GT(objects, 3);
    const std::size_t start = pdf.rfind("startxref\n") + 10;
    EXPECT_EQ(std::stoull(pdf.substr(start)), table + 1);
}

// A study's conditions picture: its caption's test names the participants
// it took where some lacked a condition; past kMaxParticipantLines the
// participants' own values are left out and said to be; the intervals drawn
// are within participants unless asked otherwise, and the caption says which.
TEST(Plot, TheConditionsOfAStudySayWhatTheyShow)
{
    const auto figure = [](int participants, std::optional<Intervals> intervals = std::nullopt) {
        std::string table = "pid,cond,hits,misses,fas,crs\n";
        for (int p = 0; p < participants; ++p) {
            for (int c = 0; c < 3; ++c) {
                if (p == 0 && c == 2) continue;
                table += "p" + std::to_string(p) + ",c" + std::to_string(c) + "," +
                         std::to_string(20 + (p * 5 + c * 7) % 13) + ",10," + std::to_string(4 + (p + c) % 9) + ",26\n";
            }
        }
        table::StringSource in(table);
        const runs::StudyCells study = runs::ComputeStudyCells(runs::ReadCells(in, {}, {}), study::Correction::None);
        const runs::IndexResult result = runs::AnalyzeIndex(study, group::GroupIndex::DPrime, 0.95L);
        return ConditionsOf(study, result, 0.95L, intervals.value_or(DefaultIntervals(result)));
    };
    const ConditionsFigure few = figure(6);
    const ConditionsFigure between = figure(6, Intervals::Between);
    EXPECT_TRUE(few.interval.starts_with("within-participant interval")) << few.interval;
    EXPECT_EQ(between.interval, "interval");
    for (std::size_t c = 0; c < 3; ++c) {
        const auto& within = *few.panels[0].means[c];
        const auto& own = *between.panels[0].means[c];
        EXPECT_DOUBLE_EQ(within.value, (*within.lo + *within.hi) / 2) << "the mean of those with every condition";
        EXPECT_LT(*within.hi - *within.lo, *own.hi - *own.lo) << "participants' own levels are taken out";
    }
    EXPECT_TRUE(few.participantsDrawn);
    EXPECT_EQ(few.panels.at(0).participants.size(), 6u);
    EXPECT_TRUE(few.subtitle.starts_with("F(2, 8) = ")) << few.subtitle;
    EXPECT_TRUE(few.subtitle.ends_with(" (5 participants with every condition)")) << few.subtitle;
    const ConditionsFigure many = figure(static_cast<int>(kMaxParticipantLines) + 1);
    EXPECT_FALSE(many.participantsDrawn);
    EXPECT_TRUE(many.panels.at(0).participants.empty());
    EXPECT_EQ(many.participantCount, kMaxParticipantLines + 1);
    EXPECT_FALSE(Render(many, Format::Svg, {400, 250}).empty());

    // A forest plot's title names the index and the column of its labels.
    const std::vector<runs::StudyRowResult> rows(2,
                                                 runs::StudyRowResult{2, {"P01"}, std::nullopt, {.code = "no_trials"}});
    EXPECT_EQ(ForestOf(rows, group::GroupIndex::C, 0.95L, "participant").title,
              "c, session 1 \u2212 session 2 by participant");
    EXPECT_EQ(ForestOf(rows, group::GroupIndex::DPrime, 0.95L).title, "d\u2032, session 1 \u2212 session 2");
}

QImage Png(const std::string& bytes)
{
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
    return image;
}

bool Inked(const QImage& image, int x, int y) { return image.pixelColor(x, y) != Qt::white; }

// The height in pixels of the topmost run of inked rows: the title's
// letters, where the title is capitals without descenders.
int TitleInkHeight(const QImage& image)
{
    int first = -1;
    for (int y = 0; y < image.height(); ++y) {
        bool any = false;
        for (int x = 0; x < image.width() && !any; ++x) any = Inked(image, x, y);
        if (any && first < 0) first = y;
        if (!any && first >= 0) return y - first;
    }
    return 0;
}

// With groups, the panels' test is the split-plot ANOVA's, not the one that
// ignores them: its conditions and groups by conditions, p as APA style has
// it, of the participants with a group and every condition; ε from three
// conditions on.
TEST(Plot, AGroupedStudysSubtitleIsTheSplitPlotAnova)
{
    const auto subtitle = [](int conditions) {
        std::string table = "pid,group,cond,hits,misses,fas,crs\n";
        for (int g = 0; g < 2; ++g) {
            for (int p = 0; p < 5; ++p) {
                for (int c = 0; c < conditions; ++c) {
                    if (g == 0 && p == 4 && c == 2) continue;
                    const int hits = 16 + 3 * c + (g == 1 ? 4 * c : 0) + (p * 7 + c * 3) % 6;
                    const int fas = 8 + (p * 3 + c) % 4;
                    table += std::string(g == 0 ? "y" : "o") + std::to_string(p) + "," + (g == 0 ? "young" : "old") +
                             ",c" + std::to_string(c) + "," + std::to_string(hits) + "," + std::to_string(40 - hits) +
                             "," + std::to_string(fas) + "," + std::to_string(32 - fas) + "\n";
                }
            }
        }
        table::StringSource in(table);
        runs::CellsInput input;
        input.groupByName = true;
        const runs::StudyCells study = runs::ComputeStudyCells(runs::ReadCells(in, input, {}), study::Correction::None);
        const runs::IndexResult result = runs::AnalyzeIndex(study, group::GroupIndex::DPrime, 0.95L);
        return ConditionsOf(study, result, 0.95L, Intervals::Within).subtitle;
    };
    // As the report gives them: F(2, 14) = 30.54, p < 0.001 (7.838e-06) and F(2, 14) = 5.658, p = 0.01581.
    EXPECT_EQ(subtitle(3),
              "condition: F(2, 14) = 30.5, p < .001; group \u00d7 condition: F(2, 14) = 5.66, p = .016; "
              "Greenhouse-Geisser \u03b5 = 0.769 (9 participants with a group and every condition)");
    EXPECT_EQ(subtitle(2), "condition: F(1, 8) = 11.5, p = .009; group \u00d7 condition: F(1, 8) = 1.7, p = .228");
}

// The figures' words as the author wants them: the title and axis labels
// replace the figure's own in the SVG's title and description, names are
// shown as given, and an empty appearance changes no byte.
TEST(Plot, AnAppearanceReplacesTheFiguresWords)
{
    const Appearance appearance{"Figure 2",
                                "Task difficulty",
                                "Sensitivity",
                                {{"low", "Low"},
                                 {"patient", "Patients"},
                                 {"easy", "Easy"},
                                 {"P01", "first"},
                                 {"rated", "Rated"},
                                 {"equal variance", "EVSD"},
                                 {"nowhere", "x"}},
                                0};
    RatingRocFigure ratings{"ROC by condition", "", {{"rated", {{0.2, 0.7}}, {{"equal variance", {{1, 1}, {0, 0}}}}}}};
    for (const Figure& figure : {Figure(Roc()), Figure(Conditions()), Figure(Forest()), Figure(ratings)}) {
        const std::string svg = Render(Styled(figure, appearance), Format::Svg, {400, 250});
        EXPECT_NE(svg.find("<title>Figure 2</title>"), std::string::npos) << figure.index();
        const std::string desc = svg.substr(svg.find("<desc>"), svg.find("</desc>") - svg.find("<desc>"));
        EXPECT_NE(desc.find("Task difficulty"), std::string::npos) << desc;
        EXPECT_NE(desc.find("Sensitivity"), std::string::npos) << desc;
        EXPECT_EQ(Render(Styled(figure, {}), Format::Svg, {400, 250}), Render(figure, Format::Svg, {400, 250}));
        EXPECT_EQ(Render(Styled(figure, {}), Format::Png, {400, 250}), Render(figure, Format::Png, {400, 250}));
    }
    const auto conditions = std::get<ConditionsFigure>(Styled(Conditions(), appearance));
    EXPECT_EQ(conditions.conditions.front(), "Low");
    EXPECT_EQ(conditions.panels.front().name, "Patients");
    EXPECT_EQ(conditions.panels.back().name, "control");
    EXPECT_EQ(std::get<RocFigure>(Styled(Roc(), appearance)).series.front(), "Easy");
    EXPECT_EQ(std::get<ForestFigure>(Styled(Forest(), appearance)).rows.front().label, "first");
    const auto rated = std::get<RatingRocFigure>(Styled(ratings, appearance));
    EXPECT_EQ(rated.panels.front().name, "Rated");
    EXPECT_EQ(rated.panels.front().curves.front().name, "EVSD");
    EXPECT_EQ(UnusedNames(Roc(), appearance),
              (std::vector<std::string>{"low", "patient", "P01", "rated", "equal variance", "nowhere"}));
    EXPECT_EQ(UnusedNames(Conditions(), appearance),
              (std::vector<std::string>{"easy", "P01", "rated", "equal variance", "nowhere"}));
}

// The SVG's title and description read as XML whatever the texts hold:
// what XML 1.0 cannot write is left out, every other character kept.
TEST(Plot, AnSvgsTitleAndDescriptionAreXmlWhateverTheTextsHold)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {std::string("nul\0byte", 8), "nulbyte"},
        {"bell\x07 and escape\x1b[31m", "bell and escape[31m"},
        {"form\014feed\013and\037unit", "formfeedandunit"},
        {"tab\tnewline\nreturn\r kept", "tab\tnewline\nreturn\r kept"},
        {"delete\x7f and C1 \xc2\x85 kept", "delete\x7f and C1 \xc2\x85 kept"},
        {"non-characters \xef\xbf\xbe\xef\xbf\xbf gone", "non-characters  gone"},
        {"bad UTF-8 \xff read as \xef\xbf\xbd", "bad UTF-8 \xef\xbf\xbd read as \xef\xbf\xbd"},
        {"p < .001 & \"quoted\" \xf0\x9d\x91\x91", "p < .001 & \"quoted\" \xf0\x9d\x91\x91"},
    };
    for (const auto& [given, kept] : cases) {
        RocFigure figure = Roc();
        figure.title = given;
        figure.xLabel = given;
        const std::string svg = Render(figure, Format::Svg, {400, 250});
        QXmlStreamReader xml(QByteArray::fromStdString(svg));
        std::string title, description;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == u"title") title = xml.readElementText().toStdString();
            if (xml.name() == u"desc") description = xml.readElementText().toStdString();
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " for " << testing::PrintToString(given);
        EXPECT_EQ(title, kept);
        EXPECT_NE(description.find("x axis: " + kept + " from 0"), std::string::npos) << description;
    }
}

// A name shown is cut to a label's length as the figure's own names are,
// before anything measures it: a name of 100 KB draws as its cut does.
TEST(Plot, AShownNameIsCutBeforeItIsMeasured)
{
    const std::string name(100000, 'n');
    RatingRocFigure ratings{"ROC by condition", "", {{"rated", {{0.2, 0.7}}, {{"equal variance", {{1, 1}, {0, 0}}}}}}};
    // Conditions()'s names are drawn upwards, each cut to fit.
    const std::vector<std::pair<Figure, std::string>> figures = {
        {Roc(), "easy"}, {Conditions(), "low"}, {Forest(), "P01"}, {ratings, "rated"}};
    for (const auto& [figure, shown] : figures) {
        Appearance whole, cut;
        whole.names = {{shown, name}};
        cut.names = {{shown, Elided(name)}};
        for (const Format format : {Format::Svg, Format::Png}) {
            EXPECT_TRUE(Render(Styled(figure, whole), format, {400, 250}) ==
                        Render(Styled(figure, cut), format, {400, 250}))
                << shown;
        }
    }
}

// A picture on paper: a PNG's pixels at its resolution, written into it;
// SVG and PDF in points; a column's height in the picture's proportion, a
// forest plot taller for its rows at its type.
TEST(Plot, APaperSizeIsTheFormatsUnits)
{
    const Size png = OutputSize({85, 53}, Format::Png, 300);
    const QImage image = Png(Render(Conditions(), Format::Png, png, {TypeSize(8, Format::Png, 300), 300}));
    EXPECT_EQ(image.size(), QSize(1004, 626));
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 300, 0.1);
    EXPECT_NEAR(OutputSize({85, 53}, Format::Pdf).width, 240.94, 0.01);
    EXPECT_NEAR(OutputSize({85, 53}, Format::Svg, 600).height, 150.24, 0.01);
    EXPECT_EQ(TypeSize(8, Format::Svg, 600), 8);
    EXPECT_NEAR(TypeSize(8, Format::Png, 600), 66.67, 0.01);

    EXPECT_DOUBLE_EQ(PaperFor({kOneColumnMm}, Roc(), 8).heightMm, 85 * 250.0 / 400);
    EXPECT_DOUBLE_EQ(PaperFor({kTwoColumnsMm, 90}, Roc(), 8).heightMm, 90);
    ForestFigure many = Forest();
    many.rows.resize(60, many.rows[0]);
    const double forest8 = PaperFor({kOneColumnMm}, many, 8).heightMm;
    EXPECT_GT(forest8, 200);
    EXPECT_GT(PaperFor({kOneColumnMm}, many, 10).heightMm, forest8);
}

// Type is its size on paper whatever the picture's size, and grows with
// the size asked.
TEST(Plot, TypeHasTheSizeAskedOnPaper)
{
    RocFigure roc = Roc();
    roc.title = "HH";
    const auto title = [&](double widthMm, double points) {
        const Size size = OutputSize({widthMm, widthMm * 250 / 400}, Format::Png);
        return TitleInkHeight(Png(Render(roc, Format::Png, size, {TypeSize(points, Format::Png)})));
    };
    const int small = title(kOneColumnMm, 7), large = title(kOneColumnMm, 10);
    EXPECT_NEAR(large, small * 10.0 / 7, 2.5);
    EXPECT_NEAR(title(kTwoColumnsMm, 7), small, 1);
    EXPECT_NEAR(title(kTwoColumnsMm, 10), large, 1);
    // In proportion, the same picture twice as wide has type twice as tall.
    const int proportional = TitleInkHeight(Png(Render(roc, Format::Png, {800, 500})));
    EXPECT_NEAR(TitleInkHeight(Png(Render(roc, Format::Png, {1600, 1000}))), 2 * proportional, 2);
}

// At a column's width, with type from 7 to 10 points, each figure keeps
// inside its picture: nothing drawn on its outermost pixels.
TEST(Plot, PrintTypeKeepsInsideAColumn)
{
    ConditionsFigure six = Conditions();
    six.conditions = {"easy", "hard", "a condition with a long name", "d", "e", "f"};
    for (auto& panel : six.panels) {
        for (auto& row : panel.participants) row.resize(6, 1.0);
        panel.means.resize(6, ConditionsFigure::Mean{1.2, 0.8, 1.6});
    }
    six.xLabel = "Condition";
    RatingRocFigure ratings{"ROC by condition",
                            "points: each criterion's rates averaged; curves: each model fitted",
                            {{"shallow", {{0.2, 0.7}, {0.5, 0.9}}, {{"equal variance", {{1, 1}, {0.3, 0.8}, {0, 0}}}}},
                             {"deep", {{0.1, 0.8}}, {{"equal variance", {{1, 1}, {0.2, 0.9}, {0, 0}}}}}}};
    for (const Figure& figure : {Figure(Roc()), Figure(Conditions()), Figure(six), Figure(Forest()), Figure(ratings)}) {
        for (double width : {kOneColumnMm, kTwoColumnsMm}) {
            for (double points : {7.0, 10.0}) {
                const Size size = OutputSize(PaperFor({width}, figure, points), Format::Png);
                const QImage image = Png(Render(figure, Format::Png, size, {TypeSize(points, Format::Png)}));
                ASSERT_FALSE(image.isNull());
                int edge = 0;
                for (int x = 0; x < image.width(); ++x)
                    edge += Inked(image, x, 0) + Inked(image, x, image.height() - 1);
                for (int y = 0; y < image.height(); ++y)
                    edge += Inked(image, 0, y) + Inked(image, image.width() - 1, y);
                EXPECT_EQ(edge, 0) << figure.index() << " at " << width << " mm, " << points << " pt";
            }
        }
    }
}

// A small pane keeps its text readable: the tick labels at least the
// pixels asked, the drawing still inside the pane; a large pane, whose
// type is larger already, is painted as it would be without a least size.
TEST(Plot, APaneKeepsItsTextAtALeastSize)
{
    Render(Roc(), Format::Png, {16, 16});  // the Qt application that fonts need, as the window has its own
    ConditionsFigure figure = Conditions();
    figure.title = "HH";
    figure.subtitle.clear();
    const auto paint = [&](QSize pane, double least) {
        QImage image(pane + QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        QPainter painter(&image);
        PaintFigure(painter, QRectF(20, 20, pane.width(), pane.height()), figure, least);
        return image;
    };
    const QImage small = paint({320, 200}, 0), readable = paint({320, 200}, 9);
    EXPECT_GT(TitleInkHeight(readable.copy(20, 20, 320, 200)), TitleInkHeight(small.copy(20, 20, 320, 200)));
    // A 9-pixel tick label's title is 11/8.5 of it; its capitals about 0.73 of that.
    EXPECT_GE(TitleInkHeight(readable.copy(20, 20, 320, 200)), static_cast<int>(9 * 11 / 8.5 * 0.7));
    for (int y = 0; y < readable.height(); ++y) {
        for (int x = 0; x < readable.width(); ++x) {
            if (x >= 20 && x < 340 && y >= 20 && y < 220) continue;
            ASSERT_EQ(readable.pixelColor(x, y), QColor(Qt::red)) << x << "," << y;
        }
    }
    EXPECT_EQ(paint({1600, 1000}, 9), paint({1600, 1000}, 0));
}

}  // namespace
}  // namespace sdt::plot
