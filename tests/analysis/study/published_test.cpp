#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "analysis/study/row.h"
#include "tests/significant.h"

namespace sdt::study {
namespace {

// Worked examples printed by textbooks, lecture notes and peer packages'
// documentation, to the digits printed there. Only the printed numbers are
// used; each case names where they are printed.
struct PublishedCase {
    const char* source;
    SessionInput session;
    Correction correction;
    const char* h;
    const char* f;
    const char* dprime;
    const char* c;
    const char* lambda;
    const char* lnBeta;
    const char* beta;
};

const PublishedCase kCases[] = {
    // statpsych (R), signal(82, 46, 100, 100): "HR 0.8168317 FAR 0.460396 d-prime 1.002793
    // Threshold 0.09943603 Bias -0.4019603"; it adds .5 to each count and 1 to each trial
    // count. Its threshold is -z(FAR) and its bias is the threshold minus d'/2, i.e. c.
    {"statpsych signal() documentation example (Bonett; Wickens 2002)", CountSession{82, 100, 46, 100},
     Correction::LogLinear, "0.8168317", "0.460396", "1.002793", "-0.4019603", "0.09943603", nullptr, nullptr},
    // |STAT dprime(1) manual page, EXAMPLE: "dprime .7 .4" prints d' 0.78 and beta 0.90.
    {"|STAT dprime manual (Perlman, 1985)", RateSession{0.7L, 100, 0.4L, 100}, Correction::None, "0.70", "0.40", "0.78",
     nullptr, nullptr, nullptr, "0.90"},
    // Statistics::SDT 0.07 (Perl) synopsis: 50 hits of 50, 17 false alarms of 25 with its
    // correction => 1, two decimals: criterion k -0.47, hit rate .99, FAR .68, log beta -2.60.
    // The printed hit rate .99 = 49.5/50 is a rate of 1 moved alone, as the half correction does.
    {"Statistics::SDT 0.07 synopsis (CPAN)", CountSession{50, 50, 17, 25}, Correction::Half, ".99", ".68", nullptr,
     nullptr, "-0.47", "-2.60", nullptr},
    // W. Schneider, "Short Notes on Theory of Signal Detection", d' calculation table.
    {"Schneider, Short Notes on Theory of Signal Detection, subject 1", RateSession{0.7L, 50, 0.1L, 50},
     Correction::None, "0.7", "0.1", "1.806", nullptr, nullptr, nullptr, "1.981"},
    {"Schneider, Short Notes on Theory of Signal Detection, subject 2", RateSession{0.5L, 50, 0.4L, 50},
     Correction::None, "0.5", "0.4", "0.253", nullptr, nullptr, nullptr, "1.033"},
    {"Schneider, Short Notes on Theory of Signal Detection, subject 3", RateSession{0.85L, 50, 0.05L, 50},
     Correction::None, "0.85", "0.05", "2.681", nullptr, nullptr, nullptr, "2.261"},
};

void ExpectPrinted(const std::optional<long double>& value, const char* printed, const char* what)
{
    if (printed == nullptr) return;
    ASSERT_TRUE(value.has_value()) << what;
    EXPECT_TRUE(AgreesTo(*value, printed)) << what;
}

TEST(StudyPublishedExamples, AgreeToThePrintedDigits)
{
    for (const PublishedCase& c : kCases) {
        SCOPED_TRACE(c.source);
        const Row row = ComputeRow({c.session, c.session, c.correction});
        const SessionIndices& s = row.sessions[0];
        ExpectPrinted(s.h, c.h, "h");
        ExpectPrinted(s.f, c.f, "f");
        ExpectPrinted(s.dprime, c.dprime, "d'");
        ExpectPrinted(s.c, c.c, "c");
        ExpectPrinted(s.lambda, c.lambda, "Lambda");
        ExpectPrinted(s.lnBeta, c.lnBeta, "ln beta");
        ExpectPrinted(s.beta, c.beta, "beta");
    }
}

}  // namespace
}  // namespace sdt::study
