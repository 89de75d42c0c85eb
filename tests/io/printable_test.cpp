// What a terminal would obey, in text from a table, reaches it as an escape.
#include "io/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace sdt::io {
namespace {

TEST(Printable, ControlsAreEscapedAndTheRestKept)
{
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {std::string("a\0b", 3), "a\\0b"},
        {"\t\n\r", "\\t\\n\\r"},
        {"\x1b[2J", "\\x1B[2J"},
        {"\xC2\x9B[31m", "\\u009B[31m"},  // C1 CSI
        // Bidirectional controls would reorder the rest of the line.
        {"ab\u202Edc", "ab\\u202Edc"},
        {"\u2066x\u2069", "\\u2066x\\u2069"},
        {"\u200E\u200F\u061C\u202A", "\\u200E\\u200F\\u061C\\u202A"},
        // Their neighbours are text: a zero-width joiner, an en dash, a
        // left-to-right mark cut short, Japanese and Arabic.
        {"a\u200Db\u2013c", "a\u200Db\u2013c"},
        {"\xE2\x80", "\xE2\x80"},
        {"平均 عربي", "平均 عربي"},
    };
    for (const auto& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace sdt::io
