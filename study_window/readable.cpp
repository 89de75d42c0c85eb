/*
 * Turns the codes and numbers of result tables into what a reader sees: column titles, names for
 * coded cells, rounded numbers and plain control names. ShownNumber picks a format by the column's
 * name, with p values, degrees of freedom and whole numbers each treated apart. ColumnTitle looks
 * a name up in a fixed table first and otherwise builds a title from its parts. ShownText matches
 * a cell against the codes that belong to its column. What none of them recognises comes back as
 * it was written, and nothing is kept between calls.
 */
#include "study_window/readable.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

#include "analysis/group/analysis.h"
#include "runs/roc_run.h"

namespace sdt::study_window {

namespace {

// Takes a variable, so the translation tools cannot collect the text from this call. The texts
// passed in are marked with QT_TRANSLATE_NOOP where they are written, under this same context; a
// different context there would leave them untranslated.
QString Tr(const char* text) { return QCoreApplication::translate("ColumnTitle", text); }

// The underscore matters: "p_holm" counts as a p value, while "parameter" does not.
bool IsP(const QString& column) { return column == "p" || column.startsWith("p_"); }
bool IsDf(const QString& column) { return column == "df" || column == "df1" || column == "df2"; }

// True for an optional minus sign followed by one or more ASCII digits: "-12" passes, while "",
// "-", "+3", "12.0" and "1e5" do not. It judges the text and not the value, so 12.0 still counts
// as a measured number to be rounded.
bool WholeText(const std::string& text)
{
    const std::size_t from = !text.empty() && text[0] == '-' ? 1 : 0;
    return text.size() > from && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                                             [](char c) { return c >= '0' && c <= '9'; });
}

// Writes a value to the given number of significant digits, keeping trailing zeros. 0.01234 at 3
// digits has exponent -2, so it gets 3 - 1 + 2 = 4 decimals and reads "0.0123". Digits before the
// decimal point are never rounded away, since the decimals stop at 0. The value must be finite,
// which ShownNumber checks beforehand.
QString Significant(double value, int digits)
{
    // Zero has no logarithm: log10 would give minus infinity, which cannot be cast to an int.
    if (value == 0) return QStringLiteral("0");
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // Far from 1 a fixed form would be all zeros or run off the column.
    if (exponent < -4 || exponent >= kMostShownDigits) return QString::number(value, 'g', digits);
    // The exponent comes from the unrounded value, so rounding up to the next power of ten adds a
    // digit, which the check below takes back. 9.9996 at 4 digits gets 3 decimals and becomes
    // "10.000", then "10.00" with 2.
    int decimals = std::max(0, digits - 1 - exponent);
    QString text = QString::number(value, 'f', decimals);
    // 9.9996 rounds to 10.000: one digit fewer keeps the count.
    if (decimals > 0 && std::fabs(text.toDouble()) >= std::pow(10.0, exponent + 1))
        text = QString::number(value, 'f', decimals - 1);
    return text;
}

// Three decimals without the leading zero, as 0.0314 becomes ".031". The ends are given as bounds,
// so a tiny p never reads ".000" and a p of exactly 1 reads "> .999".
QString PValue(double p)
{
    if (p < 0.001) return QStringLiteral("< .001");
    if (p > 0.999) return QStringLiteral("> .999");
    QString text = QString::number(p, 'f', 3);
    return text.startsWith('0') ? text.mid(1) : text;
}

// A new test kind needs a case here and an entry in kTestKinds. Without the entry ShownText never
// tries the kind and shows its bare code; without the case the cell would turn out empty.
QString TestName(group::TestKind kind)
{
    switch (kind) {
    case group::TestKind::PairedT: return QCoreApplication::translate("ColumnTitle", "Paired t test");
    case group::TestKind::Wilcoxon: return QCoreApplication::translate("ColumnTitle", "Wilcoxon signed-rank test");
    case group::TestKind::RepeatedAnova: return QCoreApplication::translate("ColumnTitle", "Repeated-measures ANOVA");
    case group::TestKind::Friedman: return QCoreApplication::translate("ColumnTitle", "Friedman test");
    case group::TestKind::PairwiseT: return QCoreApplication::translate("ColumnTitle", "Pairwise paired t tests");
    case group::TestKind::PairwiseWilcoxon:
        return QCoreApplication::translate("ColumnTitle", "Pairwise Wilcoxon tests");
    case group::TestKind::GamesHowell: return QCoreApplication::translate("ColumnTitle", "Games-Howell test");
    case group::TestKind::WelchT: return QCoreApplication::translate("ColumnTitle", "Welch t test");
    case group::TestKind::MannWhitney: return QCoreApplication::translate("ColumnTitle", "Mann-Whitney test");
    case group::TestKind::WelchAnova: return QCoreApplication::translate("ColumnTitle", "Welch ANOVA");
    case group::TestKind::KruskalWallis: return QCoreApplication::translate("ColumnTitle", "Kruskal-Wallis test");
    case group::TestKind::ParticipantChiSquare:
        return QCoreApplication::translate("ColumnTitle", "Chi-square of each participant");
    case group::TestKind::MixedAnova: return QCoreApplication::translate("ColumnTitle", "Split-plot ANOVA");
    case group::TestKind::Mauchly: return QCoreApplication::translate("ColumnTitle", "Mauchly's test of sphericity");
    }
    return {};
}

QString CorrectionName(study::Correction correction)
{
    switch (correction) {
    case study::Correction::None: return QCoreApplication::translate("ColumnTitle", "none");
    case study::Correction::Half: return QCoreApplication::translate("ColumnTitle", "half a trial");
    case study::Correction::LogLinear: return QCoreApplication::translate("ColumnTitle", "log-linear");
    }
    return {};
}

// None has no name and is also absent from kMethods, so ShownText leaves its code as it stands
// instead of replacing it with an empty text.
QString MethodName(group::Method method)
{
    switch (method) {
    case group::Method::None: return {};
    case group::Method::Exact: return QCoreApplication::translate("ColumnTitle", "exact");
    case group::Method::NormalCorrected:
        return QCoreApplication::translate("ColumnTitle", "normal approximation, tie and continuity corrected");
    }
    return {};
}

constexpr study::Correction kCorrections[] = {study::Correction::None, study::Correction::Half,
                                              study::Correction::LogLinear};
constexpr group::Method kMethods[] = {group::Method::Exact, group::Method::NormalCorrected};

// The kinds ShownText tries in turn for a "test" cell. The order has no effect as long as no two
// kinds share a code.
constexpr group::TestKind kTestKinds[] = {group::TestKind::PairedT,          group::TestKind::Wilcoxon,
                                          group::TestKind::RepeatedAnova,    group::TestKind::Friedman,
                                          group::TestKind::PairwiseT,        group::TestKind::WelchT,
                                          group::TestKind::MannWhitney,      group::TestKind::WelchAnova,
                                          group::TestKind::KruskalWallis,    group::TestKind::ParticipantChiSquare,
                                          group::TestKind::MixedAnova,       group::TestKind::Mauchly,
                                          group::TestKind::PairwiseWilcoxon, group::TestKind::GamesHowell};

QString ModelName(ratings::RatingModel model)
{
    switch (model) {
    case ratings::RatingModel::EqualVariance: return QCoreApplication::translate("ColumnTitle", "Equal variance");
    case ratings::RatingModel::UnequalVariance: return QCoreApplication::translate("ColumnTitle", "Unequal variance");
    case ratings::RatingModel::DualProcess: return QCoreApplication::translate("ColumnTitle", "Dual process");
    }
    return {};
}

QString FitStateName(ratings::FitState state)
{
    switch (state) {
    case ratings::FitState::Fitted: return QCoreApplication::translate("ColumnTitle", "Fitted");
    case ratings::FitState::RecollectionAtZero: return QCoreApplication::translate("ColumnTitle", "Rₒ at 0");
    case ratings::FitState::RecollectionAlone:
        return QCoreApplication::translate("ColumnTitle", "Surest level by recollection alone");
    case ratings::FitState::Unbounded: return QCoreApplication::translate("ColumnTitle", "No finite estimates");
    case ratings::FitState::NotIdentified: return QCoreApplication::translate("ColumnTitle", "Too few levels");
    case ratings::FitState::OneLevel: return QCoreApplication::translate("ColumnTitle", "Every trial at one level");
    }
    return {};
}

QString MetaStateName(ratings::MetaState state)
{
    switch (state) {
    case ratings::MetaState::Fitted: return QCoreApplication::translate("ColumnTitle", "Fitted");
    case ratings::MetaState::OddLevels: return QCoreApplication::translate("ColumnTitle", "Odd number of levels");
    case ratings::MetaState::RateAtBound: return QCoreApplication::translate("ColumnTitle", "Yes/no rate of 0 or 1");
    case ratings::MetaState::NoSensitivity: return QCoreApplication::translate("ColumnTitle", "d′ of 0");
    case ratings::MetaState::NoConfidence:
        return QCoreApplication::translate("ColumnTitle", "One confidence level on each side");
    case ratings::MetaState::Unbounded: return QCoreApplication::translate("ColumnTitle", "No finite estimate");
    }
    return {};
}

// These two lists serve the "state" column, which ShownText searches through both. A state added
// to either enum has to be added to its list and to its name function.
constexpr ratings::FitState kFitStates[] = {
    ratings::FitState::Fitted,    ratings::FitState::RecollectionAtZero, ratings::FitState::RecollectionAlone,
    ratings::FitState::Unbounded, ratings::FitState::NotIdentified,      ratings::FitState::OneLevel};
constexpr ratings::MetaState kMetaStates[] = {ratings::MetaState::Fitted,       ratings::MetaState::OddLevels,
                                              ratings::MetaState::RateAtBound,  ratings::MetaState::NoSensitivity,
                                              ratings::MetaState::NoConfidence, ratings::MetaState::Unbounded};

bool Is(const QString& text, std::string_view code)
{
    // A string_view need not end in a null character, so its length is passed along.
    return text == QLatin1String(code.data(), static_cast<qsizetype>(code.size()));
}

// The titles of the names that stand alone, not built from others.
QString PlainTitle(const QString& name)
{
    static const std::pair<const char*, const char*> kTitles[] = {
        {"participant", QT_TRANSLATE_NOOP("ColumnTitle", "Participant")},
        {"condition", QT_TRANSLATE_NOOP("ColumnTitle", "Condition")},
        {"group", QT_TRANSLATE_NOOP("ColumnTitle", "Group")},
        {"hits", QT_TRANSLATE_NOOP("ColumnTitle", "Hits")},
        {"misses", QT_TRANSLATE_NOOP("ColumnTitle", "Misses")},
        {"fas", QT_TRANSLATE_NOOP("ColumnTitle", "False alarms")},
        {"crs", QT_TRANSLATE_NOOP("ColumnTitle", "Correct rejections")},
        {"h_raw", QT_TRANSLATE_NOOP("ColumnTitle", "h (counts)")},
        {"f_raw", QT_TRANSLATE_NOOP("ColumnTitle", "f (counts)")},
        {"h", "h"},
        {"f", "f"},
        {"dprime", "d\u2032"},
        {"c", "c"},
        {"lambda", QT_TRANSLATE_NOOP("ColumnTitle", "Lambda")},
        {"lnbeta", "ln \u03b2"},
        {"beta", "\u03b2"},
        {"aprime", "A\u2032"},
        {"bdoubleprime", "B\u2033"},
        {"correction", QT_TRANSLATE_NOOP("ColumnTitle", "Correction")},
        {"error_code", QT_TRANSLATE_NOOP("ColumnTitle", "Error code")},
        {"error", QT_TRANSLATE_NOOP("ColumnTitle", "Error")},
        {"index", QT_TRANSLATE_NOOP("ColumnTitle", "Index")},
        {"n", "n"},
        {"mean", QT_TRANSLATE_NOOP("ColumnTitle", "Mean")},
        {"sd", "SD"},
        {"se", "SE"},
        {"median", QT_TRANSLATE_NOOP("ColumnTitle", "Median")},
        {"test", QT_TRANSLATE_NOOP("ColumnTitle", "Test")},
        {"level_a", QT_TRANSLATE_NOOP("ColumnTitle", "Level A")},
        {"level_b", QT_TRANSLATE_NOOP("ColumnTitle", "Level B")},
        {"statistic", QT_TRANSLATE_NOOP("ColumnTitle", "Statistic")},
        {"df1", QT_TRANSLATE_NOOP("ColumnTitle", "df (effect)")},
        {"df2", QT_TRANSLATE_NOOP("ColumnTitle", "df (error)")},
        {"df", "df"},
        {"p", "p"},
        {"p_holm", QT_TRANSLATE_NOOP("ColumnTitle", "p (Holm)")},
        {"p_corrected", QT_TRANSLATE_NOOP("ColumnTitle", "p (Greenhouse-Geisser)")},
        {"p_hf", QT_TRANSLATE_NOOP("ColumnTitle", "p (Huynh-Feldt)")},
        {"estimate", QT_TRANSLATE_NOOP("ColumnTitle", "Estimate")},
        {"effect", QT_TRANSLATE_NOOP("ColumnTitle", "Effect size")},
        {"epsilon", QT_TRANSLATE_NOOP("ColumnTitle", "\u03b5 (Greenhouse-Geisser)")},
        {"epsilon_hf", QT_TRANSLATE_NOOP("ColumnTitle", "\u03b5 (Huynh-Feldt)")},
        {"method", QT_TRANSLATE_NOOP("ColumnTitle", "Method")},
        {"note", QT_TRANSLATE_NOOP("ColumnTitle", "Note")},
        {"term", QT_TRANSLATE_NOOP("ColumnTitle", "Term")},
        {"parameter", QT_TRANSLATE_NOOP("ColumnTitle", "Parameter")},
        {"z", "z"},
        {"model", QT_TRANSLATE_NOOP("ColumnTitle", "Model")},
        {"loglik", QT_TRANSLATE_NOOP("ColumnTitle", "Log likelihood")},
        {"g2", "G\u00b2"},
        {"aic", "AIC"},
        {"bic", "BIC"},
        {"mu", "\u03bc"},
        {"sigma", "\u03c3"},
        {"ro", "R\u2092"},
        {"da", "d\u2090"},
        {"az", "A_z"},
        {"slope", QT_TRANSLATE_NOOP("ColumnTitle", "zROC slope (1/\u03c3)")},
        {"state", QT_TRANSLATE_NOOP("ColumnTitle", "State")},
        {"meta_dprime", QT_TRANSLATE_NOOP("ColumnTitle", "Meta-d\u2032")},
        {"mratio", QT_TRANSLATE_NOOP("ColumnTitle", "M-ratio")},
        {"mdiff", QT_TRANSLATE_NOOP("ColumnTitle", "M-diff")},
        {"criterion", QT_TRANSLATE_NOOP("ColumnTitle", "Criterion")},
        {"hit_rate", QT_TRANSLATE_NOOP("ColumnTitle", "Hit rate")},
        {"fa_rate", QT_TRANSLATE_NOOP("ColumnTitle", "False-alarm rate")},
        {"z_hit", "z(h)"},
        {"z_fa", "z(f)"},
        {"auc", "AUC"},
        {"zroc_slope", QT_TRANSLATE_NOOP("ColumnTitle", "zROC slope")},
        {"zroc_intercept", QT_TRANSLATE_NOOP("ColumnTitle", "zROC intercept")},
        {"zroc_points", QT_TRANSLATE_NOOP("ColumnTitle", "zROC points")},
    };
    for (const auto& [code, title] : kTitles) {
        if (name == QLatin1String(code)) return Tr(title);
    }
    // Empty means that no title stands alone for this name; ColumnTitle and ShownText both test
    // for that before they try anything else.
    return {};
}

// Four significant digits hide the noise of the multiplication while keeping levels such as 0.975,
// which reads "97.5%"; 0.95 reads "95%".
QString Percent(long double level)
{
    return QString::number(static_cast<double>(level * 100), 'g', 4) + QLatin1Char('%');
}

}  // namespace

QString ShownNumber(const table::Field& field, const QString& column, int digits)
{
    const QString written = QString::fromStdString(field.text);
    // A cell without a number keeps its text, and so does one whose value is infinite, not a
    // number or too large for a double. The formats below can therefore count on a finite value.
    if (!field.number || !std::isfinite(static_cast<double>(*field.number))) return written;
    const double value = static_cast<double>(*field.number);
    // The column's rule comes before the test for whole text, so a p written as "1" still reads ">
    // .999" like its neighbours.
    if (IsP(column)) return PValue(value);
    // Some tests give fractional degrees of freedom: 17.348 is shown as "17.35", while 12 stays
    // "12" even when it was written as "12.0".
    if (IsDf(column))
        return value == std::floor(value) ? QString::number(value, 'f', 0) : QString::number(value, 'f', 2);
    // Counts stay exact whatever number of digits is asked for; a large one would otherwise switch
    // to exponent form.
    if (WholeText(field.text)) return written;
    return Significant(value, std::clamp(digits, kFewestShownDigits, kMostShownDigits));
}

// Fixed titles win, then interval bounds, then standard errors. The level only matters for bounds:
// at 0.95 "lo" becomes "95% CI low". A name that fits no rule is returned unchanged.
QString ColumnTitle(const QString& column, long double level)
{
    if (QString plain = PlainTitle(column); !plain.isEmpty()) return plain;
    const QString percent = Percent(level);
    if (column == "lo" || column == "hi") {
        return (column == "lo" ? QCoreApplication::translate("ColumnTitle", "%1 CI low")
                               : QCoreApplication::translate("ColumnTitle", "%1 CI high"))
            .arg(percent);
    }
    if (column == "lo_within" || column == "hi_within") {
        return (column == "lo_within" ? QCoreApplication::translate("ColumnTitle", "%1 CI low, within")
                                      : QCoreApplication::translate("ColumnTitle", "%1 CI high, within"))
            .arg(percent);
    }
    // Bounds of a named quantity carry its title in front: "effect_lo" at 0.95 gives "Effect size:
    // 95% CI low". A stem added here needs an entry in PlainTitle, or the part before the colon
    // stays empty.
    for (const char* stem : {"effect", "auc"}) {
        const QString lo = QLatin1String(stem) + "_lo", hi = QLatin1String(stem) + "_hi";
        if (column == lo || column == hi) {
            return (column == lo ? QCoreApplication::translate("ColumnTitle", "%1: %2 CI low")
                                 : QCoreApplication::translate("ColumnTitle", "%1: %2 CI high"))
                .arg(PlainTitle(stem), percent);
        }
    }
    if (column.startsWith("se_")) {
        const QString of = ColumnTitle(column.mid(3), level);
        return QCoreApplication::translate("ColumnTitle", "SE of %1").arg(of);
    }
    return column;
}

// Only cells in columns that hold codes are translated; a participant who happens to be called
// "exact" keeps that name. A code that matches nothing falls through to the last line and is shown
// as written.
QString ShownText(const QString& text, const QString& column, long double level)
{
    if (column == "test") {
        for (group::TestKind kind : kTestKinds) {
            if (Is(text, group::TestCode(kind))) return TestName(kind);
        }
    }
    if (column == "model") {
        for (ratings::RatingModel model : ratings::kRatingModels) {
            if (Is(text, runs::RatingModelCode(model))) return ModelName(model);
        }
    }
    // A fit's and a meta-d' fit's states share their codes where they mean alike.
    if (column == "state") {
        // Fit states are tried first, so a code that both enums share gets the wording of
        // FitStateName.
        for (ratings::FitState state : kFitStates) {
            if (Is(text, runs::FitStateCode(state))) return FitStateName(state);
        }
        for (ratings::MetaState state : kMetaStates) {
            if (Is(text, runs::MetaStateCode(state))) return MetaStateName(state);
        }
    }
    if (column == "correction") {
        for (study::Correction correction : kCorrections) {
            if (Is(text, study::CorrectionCode(correction))) return CorrectionName(correction);
        }
    }
    if (column == "method") {
        for (group::Method method : kMethods) {
            if (Is(text, group::MethodCode(method))) return MethodName(method);
        }
    }
    if (column == "index") {
        if (QString title = PlainTitle(text); !title.isEmpty()) return title;
        return ColumnTitle(text, level);
    }
    return text;
}

// Reduces a label to its bare name by taking out the access key and the closing colons: "Ta&ble:"
// becomes "Table".
QString ControlName(const QString& label)
{
    QString name = label;
    // A Japanese label keeps its access key apart: "補正(&C):".
    if (const qsizetype key = name.indexOf(QLatin1String("(&")); key >= 0 && name.mid(key + 3, 1) == ")")
        name.remove(key, 4);
    // Comes after the step above, which needs the ampersand to find a key in brackets. There
    // exactly four characters go, "(&C)", and only if the bracket closes right after one
    // character.
    name.remove('&');
    while (name.endsWith(':') || name.endsWith(QChar(0xFF1A))) name.chop(1);
    // 0xFF1A is the full-width colon used in Japanese text. The loop removes several colons in a
    // row and stops on an empty name.
    return name;
}

}  // namespace sdt::study_window
