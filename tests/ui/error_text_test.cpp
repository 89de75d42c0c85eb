/*
 * Checks that ErrorReportText ends a message with a full stop, but leaves it alone where it is
 * empty or ends in a stop or comma.
 */
#include "ui/error_text.h"

#include <gtest/gtest.h>

namespace sdt {
namespace {

TEST(ErrorReportText, AddsAFullStopAfterALetterOrDigit)
{
    EXPECT_EQ(ErrorReportText("Floating point division by zero"), "Floating point division by zero.");
    EXPECT_EQ(ErrorReportText("I/O error 32"), "I/O error 32.");
    EXPECT_EQ(ErrorReportText("Done."), "Done.");
    EXPECT_EQ(ErrorReportText("Wait,"), "Wait,");  // ',' sorts below '.'
    EXPECT_EQ(ErrorReportText(""), "");
    EXPECT_EQ(ErrorReportText("率には 0 より大きく 1 より小さい値を設定して下さい。"),
              "率には 0 より大きく 1 より小さい値を設定して下さい。");
    // A closing bracket still gets the stop.
    EXPECT_EQ(ErrorReportText("文字「丂」"), "文字「丂」.");
}

}  // namespace
}  // namespace sdt
