// A report's table lined up: by bytes for the terminal tool, by the columns
// of a fixed-width font where Japanese characters take two.
#include "runs/text_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    std::vector<std::string> display, bytes;
    AppendTable(display, rows, "  ", TextWidth::Display);
    AppendTable(bytes, rows, "  ");
    EXPECT_EQ(display, (std::vector<std::string>{"  要約  n", "  low   11"}));
    EXPECT_EQ(bytes, (std::vector<std::string>{"  要約  n", "  low     11"}));
}

}  // namespace
}  // namespace sdt::runs
