// A report's table lined up by the columns of a fixed-width font where
// Japanese characters take two: for the terminal tool, as it prints a cell
// with its controls escaped.
#include "runs/text_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/printable.h"

namespace sdt::runs {
namespace {

TEST(DisplayWidth, WideCharactersTakeTwoColumns)
{
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"d' (EV)", 7},
        {"平均", 4},                   // kanji
        {"ゲームス・ハウエル法", 20},  // katakana and its middle dot
        {"0.8937 〜 1.288", 15},       // the wave dash among digits
        {"χ²(2)", 5},                  // Greek and superscripts are narrow
        {"（空）", 6},                 // fullwidth brackets
        {"é", 1},
        {"\xE5\xB9", 1},  // a character cut short counts once
    };
    for (const auto& [text, width] : cases) EXPECT_EQ(DisplayWidth(text), width) << text;
}

TEST(AppendTable, LinesUpByTheMeasureAsked)
{
    const std::vector<std::vector<std::string>> rows = {{"要約", "n"}, {"low", "11"}};
    std::vector<std::string> display, printed;
    AppendTable(display, rows, "  ", TextWidth::Display);
    AppendTable(printed, rows, "  ");
    EXPECT_EQ(display, (std::vector<std::string>{"  要約  n", "  low   11"}));
    EXPECT_EQ(printed, display);
}

// A name with an escape sequence or a bidirectional control is as wide as
// its escape on the terminal, and the columns after it stay in line.
TEST(AppendTable, TheTerminalLinesUpWhatItPrints)
{
    const std::vector<std::vector<std::string>> rows = {
        {"name", "n"}, {"\x1b[31mred", "1"}, {"\u202Eabc", "2"}, {"déjà", "3"}};
    std::vector<std::string> lines;
    AppendTable(lines, rows, "  ");
    for (std::string& line : lines) line = io::Printable(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"  name         n", "  \\x1B[31mred  1", "  \\u202Eabc    2",
                                               "  déjà         3"}));
}

}  // namespace
}  // namespace sdt::runs
