#include "io/texts.h"

#include <gtest/gtest.h>

#include "analysis/report/input_syntax.h"
#include "io/atomic_file.h"
#include "io/cp932.h"
#include "numerics/report/calculation_error.h"
#include "tests/expected_texts.h"

namespace sdt::texts {
namespace {

TEST(ErrorText, EveryKindHasItsText)
{
    struct Case {
        std::exception_ptr error;
        std::string text;
    };
    const Case cases[] = {
        {std::make_exception_ptr(report::FloatError(report::FloatErrorKind::DivisionByZero)),
         expected::kDivisionByZero},
        {std::make_exception_ptr(report::FloatError(report::FloatErrorKind::InvalidOperation)),
         expected::kInvalidOperation},
        {std::make_exception_ptr(report::FloatError(report::FloatErrorKind::Overflow)), expected::kOverflow},
        {std::make_exception_ptr(report::NoDeviateError()), expected::kNoDeviate},
        {std::make_exception_ptr(report::InputRefused()), expected::kInvalidInput},
        {std::make_exception_ptr(io::FileError(5)), expected::kFileAccessDenied},
        {std::make_exception_ptr(io::FileError(28)), "I/O error 28"},
        {std::make_exception_ptr(io::UnencodableCharacter(U'\U0001F600', "\U0001F600")),
         "文字「\U0001F600」(U+1F600) はシフトJIS (コードページ 932) で表せないため、ファイルに出力できません。"},
        {std::make_exception_ptr(std::runtime_error("anything else")), "anything else"},
    };
    for (const Case& c : cases) {
        try {
            std::rethrow_exception(c.error);
        } catch (const std::exception& e) {
            EXPECT_EQ(ErrorText(e), c.text);
        }
    }
}

TEST(FileErrorText, Table)
{
    EXPECT_EQ(FileErrorText(2), "File not found");
    EXPECT_EQ(FileErrorText(3), expected::kInvalidFilename);
    EXPECT_EQ(FileErrorText(4), "Too many open files");
    EXPECT_EQ(FileErrorText(5), expected::kFileAccessDenied);
    EXPECT_EQ(FileErrorText(100), "Read beyond end of file");
    EXPECT_EQ(FileErrorText(101), "Disk full");
    EXPECT_EQ(FileErrorText(106), "Invalid numeric input");
    EXPECT_EQ(FileErrorText(28), "I/O error 28");
}

TEST(ErrorReportText, AddsAFullStopAfterALetterOrDigit)
{
    EXPECT_EQ(ErrorReportText(expected::kDivisionByZero), std::string(expected::kDivisionByZero) + ".");
    EXPECT_EQ(ErrorReportText("I/O error 32"), "I/O error 32.");
    EXPECT_EQ(ErrorReportText("Done."), "Done.");
    EXPECT_EQ(ErrorReportText("Wait,"), "Wait,");  // ',' sorts below '.'
    EXPECT_EQ(ErrorReportText(""), "");
    EXPECT_EQ(ErrorReportText(expected::kNoDeviate), expected::kNoDeviate);
    EXPECT_EQ(ErrorReportText("文字「丂」"), "文字「丂」.");
}

}  // namespace
}  // namespace sdt::texts
