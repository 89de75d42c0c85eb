// The rating analysis against reference/make_ratings_reference.py (SciPy
// from many starts, finished by Newton's method in mpmath at 40 digits),
// make_ratings_reference.R (ordinal's clm, pROC), make_padded_metad_reference.py
// (meta-d' with padding, mpmath alone) and a published binormal
// fit: log likelihoods to 1e-8 relative, parameters to 1e-6 relative (of
// the larger of the value and 1), standard errors to 1e-4; the AUC and
// its DeLong error to 1e-12. A fit on a boundary is checked for its state
// and its log likelihood, the supremum there.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "analysis/ratings/meta_d.h"
#include "analysis/ratings/models.h"
#include "analysis/ratings/roc.h"
#include "tests/ulp_error.h"

namespace sdt::ratings {
namespace {

using Fields = std::map<std::string, std::string>;

std::map<std::string, RatingCounts> Datasets()
{
    std::map<std::string, RatingCounts> data;
    for (const auto& row : ReadCsvRows(RATINGS_REFERENCE_DIR "/datasets.csv")) {
        RatingCounts& c = data[row[0]];
        std::vector<long double>& v = row[1] == "signal" ? c.signal : c.noise;
        const std::size_t level = std::stoul(row[2]);
        if (v.size() < level) v.resize(level, 0);
        v[level - 1] = std::strtold(row[3].c_str(), nullptr);
    }
    return data;
}

// Each row of a table with a header, by its first column's value.
std::map<std::string, Fields> ByDataset(const char* file)
{
    const std::string path = std::string(RATINGS_REFERENCE_DIR "/") + file;
    std::ifstream in(path);
    std::string header;
    std::getline(in, header);
    std::vector<std::string> names;
    std::stringstream stream(header);
    for (std::string name; std::getline(stream, name, ',');) names.push_back(name);
    std::map<std::string, Fields> out;
    for (const auto& row : ReadCsvRows(path)) {
        for (std::size_t i = 1; i < names.size() && i < row.size(); ++i) out[row[0]][names[i]] = row[i];
    }
    return out;
}

std::optional<long double> Number(const Fields& f, const std::string& name)
{
    const auto at = f.find(name);
    if (at == f.end() || at->second.empty()) return std::nullopt;
    return std::strtold(at->second.c_str(), nullptr);
}

void ExpectClose(long double ours, std::optional<long double> theirs, long double relative, const std::string& what)
{
    ASSERT_TRUE(theirs) << what;
    if (std::isinf(*theirs)) {
        EXPECT_EQ(ours, *theirs) << what;
        return;
    }
    EXPECT_NEAR(ours, *theirs, relative * std::max(1.0L, std::fabs(*theirs))) << what;
}

const char* Code(RatingModel m)
{
    switch (m) {
    case RatingModel::EqualVariance: return "evsd";
    case RatingModel::UnequalVariance: return "uvsd";
    case RatingModel::DualProcess: return "dpsd";
    }
    return "";
}

const char* Code(Shape s)
{
    switch (s) {
    case Shape::DPrime: return "dprime";
    case Shape::Mu: return "mu";
    case Shape::Sigma: return "sigma";
    case Shape::Recollection: return "ro";
    }
    return "";
}

TEST(RatingReference, ModelFitsAgreeWithMpmath)
{
    const auto data = Datasets();
    std::map<std::pair<std::string, std::string>, Fields> fits;
    const auto rows = ReadCsvRows(RATINGS_REFERENCE_DIR "/fits.csv");
    for (const auto& row : rows) fits[{row[0], row[1]}][row[2]] = row.size() > 3 ? row[3] : "";
    ASSERT_GE(data.size(), 12u);
    for (const auto& [name, counts] : data) {
        for (RatingModel model : kRatingModels) {
            SCOPED_TRACE(name + " " + Code(model));
            const Fields& f = fits.at({name, Code(model)});
            const RatingFit fit = FitRatingModel(model, counts);
            ExpectClose(fit.logLikelihood, Number(f, "loglik"), 1e-8L, "loglik");
            const bool boundary = Number(f, "boundary").value_or(1) != 0;
            if (fit.state == FitState::NotIdentified) {
                EXPECT_FALSE(Number(f, "boundary")) << "identified there";
                continue;
            }
            EXPECT_EQ(fit.state != FitState::Fitted, boundary);
            if (!fit.Estimated()) continue;
            ExpectClose(fit.g2, Number(f, "g2"), 1e-8L, "g2");
            ExpectClose(fit.df, Number(f, "df"), 0, "df");
            ExpectClose(fit.aic, Number(f, "aic"), 1e-8L, "aic");
            ExpectClose(fit.bic, Number(f, "bic"), 1e-8L, "bic");
            const std::vector<Shape> shapes = ShapesOf(model);
            for (std::size_t i = 0; i < shapes.size(); ++i) {
                const std::string n = Code(shapes[i]);
                ExpectClose(fit.shapes[i], Number(f, n), 1e-6L, n);
                if (fit.shapeSe[i])
                    ExpectClose(*fit.shapeSe[i], Number(f, "se_" + n), 1e-4L, "se_" + n);
                else
                    EXPECT_FALSE(Number(f, "se_" + n)) << n;
            }
            for (std::size_t j = 0; j < fit.criteria.size(); ++j) {
                const std::string n = "c" + std::to_string(j + 1);
                const std::optional<long double> c = Number(f, n);
                ASSERT_TRUE(c) << n;
                if (std::isinf(*c)) {
                    EXPECT_EQ(fit.criteria[j], *c) << n;
                    continue;
                }
                ExpectClose(fit.criteria[j], c, 1e-6L, n);
                if (fit.criterionSe[j]) ExpectClose(*fit.criterionSe[j], Number(f, "se_" + n), 1e-4L, "se_" + n);
            }
            if (const auto summary = SummaryOf(fit)) {
                ExpectClose(summary->da, Number(f, "da"), 1e-6L, "da");
                ExpectClose(summary->az, Number(f, "az"), 1e-6L, "az");
                ExpectClose(summary->slope, Number(f, "slope"), 1e-6L, "slope");
            }
        }
    }
}

TEST(RatingReference, UnequalVarianceAgreesWithClm)
{
    const auto data = Datasets();
    const auto clm = ByDataset("clm.csv");
    ASSERT_FALSE(clm.empty());
    for (const auto& [name, f] : clm) {
        SCOPED_TRACE(name);
        const RatingFit fit = FitRatingModel(RatingModel::UnequalVariance, data.at(name));
        ExpectClose(fit.logLikelihood, Number(f, "loglik"), 1e-8L, "loglik");
        ExpectClose(fit.shapes[0], Number(f, "mu"), 1e-6L, "mu");
        ExpectClose(fit.shapes[1], Number(f, "sigma"), 1e-6L, "sigma");
    }
}

TEST(RatingReference, AreaAndZrocAgreeWithScipyAndProc)
{
    const auto data = Datasets();
    for (const char* file : {"roc.csv", "proc.csv"}) {
        for (const auto& [name, f] : ByDataset(file)) {
            SCOPED_TRACE(std::string(file) + " " + name);
            const std::optional<AreaUnderRoc> area = Auc(data.at(name), 0.95L);
            ASSERT_TRUE(area);
            ExpectClose(area->auc, Number(f, "auc"), 1e-12L, "auc");
            ASSERT_EQ(area->se.has_value(), Number(f, "se_auc").has_value());
            if (!area->se) continue;
            ExpectClose(*area->se, Number(f, "se_auc"), 1e-12L, "se");
            ExpectClose(*area->lo, Number(f, "auc_lo"), 1e-12L, "lo");
            ExpectClose(*area->hi, Number(f, "auc_hi"), 1e-12L, "hi");
            if (std::string(file) != "roc.csv") continue;
            const std::optional<ZrocLine> line = Zroc(RocPoints(data.at(name)));
            ASSERT_EQ(line.has_value(), Number(f, "zroc_slope").has_value());
            if (!line) continue;
            ExpectClose(line->slope, Number(f, "zroc_slope"), 1e-12L, "slope");
            ExpectClose(line->intercept, Number(f, "zroc_intercept"), 1e-12L, "intercept");
        }
    }
}

TEST(RatingReference, MetaDAgreesWithMpmath)
{
    const auto data = Datasets();
    const auto metad = ByDataset("metad.csv");
    ASSERT_GE(metad.size(), 10u);
    for (const auto& [name, f] : metad) {
        SCOPED_TRACE(name);
        const MetaD meta = FitMetaD(data.at(name));
        if (!Number(f, "dprime")) {
            EXPECT_EQ(meta.state, MetaState::RateAtBound);
            continue;
        }
        if (!Number(f, "meta_dprime")) {
            EXPECT_NE(meta.state, MetaState::Fitted);
            continue;
        }
        ASSERT_EQ(meta.state, MetaState::Fitted);
        ExpectClose(meta.dprime, Number(f, "dprime"), 1e-12L, "dprime");
        ExpectClose(meta.c, Number(f, "c"), 1e-12L, "c");
        ExpectClose(meta.metaDPrime, Number(f, "meta_dprime"), 1e-6L, "meta_dprime");
        ASSERT_TRUE(meta.metaDPrimeSe);
        ExpectClose(*meta.metaDPrimeSe, Number(f, "se_meta_dprime"), 1e-4L, "se");
        ExpectClose(meta.mRatio, Number(f, "mratio"), 1e-6L, "mratio");
        ExpectClose(meta.logLikelihood, Number(f, "loglik"), 1e-8L, "loglik");
    }
}

// With Maniscalco and Lau's padding, 1/K added to every count of K levels
// (reference/make_padded_metad_reference.py): cells with a rate of 0 or 1,
// unused levels and perfect separation keep a meta-d'.
TEST(RatingReference, PaddedMetaDAgreesWithMpmath)
{
    const auto data = Datasets();
    const auto padded = ByDataset("metad_padded.csv");
    ASSERT_GE(padded.size(), 10u);
    for (const auto& [name, f] : padded) {
        SCOPED_TRACE(name);
        const MetaD meta = FitMetaD(data.at(name), MetaPadding::HalfOverLevels);
        ASSERT_EQ(meta.state, MetaState::Fitted);
        ExpectClose(meta.dprime, Number(f, "dprime"), 1e-12L, "dprime");
        ExpectClose(meta.c, Number(f, "c"), 1e-12L, "c");
        ExpectClose(meta.metaDPrime, Number(f, "meta_dprime"), 1e-6L, "meta_dprime");
        ASSERT_TRUE(meta.metaDPrimeSe);
        ExpectClose(*meta.metaDPrimeSe, Number(f, "se_meta_dprime"), 1e-4L, "se");
        ExpectClose(meta.logLikelihood, Number(f, "loglik"), 1e-8L, "loglik");
    }
}

// Chakraborty's binormal example (reference/published.csv): a = mu / sigma,
// b = 1 / sigma, and the thresholds as printed. The book's optimiser
// stopped about 2e-6 short of the maximum the references above find.
TEST(RatingReference, PublishedBinormalFit)
{
    const RatingCounts counts = Datasets().at("k5_chakraborty");
    const RatingFit fit = FitRatingModel(RatingModel::UnequalVariance, counts);
    ASSERT_EQ(fit.state, FitState::Fitted);
    const long double a = fit.shapes[0] / fit.shapes[1], b = 1 / fit.shapes[1];
    EXPECT_NEAR(a, 1.32045261L, 5e-6L);
    EXPECT_NEAR(b, 0.607492932L, 5e-6L);
    const long double zeta[] = {0.00768054675L, 0.89627306763L, 1.51564784976L, 2.39672209865L};
    for (std::size_t j = 0; j < 4; ++j) EXPECT_NEAR(fit.criteria[3 - j], zeta[j], 5e-6L) << j;
    EXPECT_NEAR(SummaryOf(fit)->az, 0.870452157L, 5e-6L);
    EXPECT_NEAR(Auc(counts, 0.95L)->auc, 0.8606667L, 5e-8L);
}

}  // namespace
}  // namespace sdt::ratings
