// Filling a phrase's numbered places: the cases a translated pattern meets.
#include "runs/fill_places.h"

#include <gtest/gtest.h>

#include <string>

namespace sdt::runs {
namespace {

TEST(FillPlaces, EachPlaceTakesItsValue)
{
    struct Case {
        const char* pattern;
        std::initializer_list<std::string_view> values;
        std::string filled;
    };
    const Case cases[] = {
        {"%1 to %2", {"0.5", "1.5"}, "0.5 to 1.5"},
        {"%2 から %1", {"a", "b"}, "b から a"},                            // a translation may reorder them
        {"%1% interval", {"95"}, "95% interval"},                          // a % before a space is a percent sign
        {"%1%2", {"a", "b"}, "ab"},                                        // places side by side
        {"%1 and %1", {"x"}, "x and x"},                                   // a place written twice
        {"%1 0", {"9"}, "9 0"},                                            // a digit after a space is text
        {"%10", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, "j"},  // %10 is not %1 and a 0
        {"%10", {"a"}, "%10"},                                             // a place without a value stays
        {"%3 of %1", {"a"}, "%3 of a"},
        {"%1", {"50%2"}, "50%2"},  // a value is not read for places
        {"100%", {}, "100%"},
        {"%", {"a"}, "%"},
        {"%%1", {"a"}, "%a"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FillPlaces(c.pattern, c.values), c.filled) << c.pattern;
}

}  // namespace
}  // namespace sdt::runs
