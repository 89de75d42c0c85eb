/*
 * Puts together the phrases that reports are built from, each looked up in the translation
 * catalogue under the context "Report" and stored as a UTF-8 std::string. The strings are fixed
 * when the struct is filled, so a change of language after that needs a new struct. Two entries,
 * verdict and refusal, are functions instead and make their words at the time of the call. Phrases
 * with %1, %2 and so on are stored unfilled, and several are made to fit inside others: a state
 * goes into a sentence, an advice into the end of a warning.
 */
#include "study_window/report_words.h"

#include <QCoreApplication>

#include "study_window/problem_words.h"

namespace sdt::study_window {

namespace {

// Has no members but tr(), which the macro ties to the literal context "Report". Catalogue entries
// are found by that context and the English text together, so changing either one loses the
// existing translations.
class Report {
    Q_DECLARE_TR_FUNCTIONS(Report)
};

// toStdString writes UTF-8, so a Japanese translation passes through whole whatever the system's
// locale.
std::string Words(const QString& text) { return text.toStdString(); }

}  // namespace

// Picks one word in a fixed order: the refusal first, then the first problem, then the verdict's
// own code. A row refused for a missing value reads "missing_value" even if it also lists a
// problem. The switches have no default, so a kind without a case drops through to the next step
// and ends at the code rather than at an empty text.
QString VerdictWord(const runs::RowVerdict& verdict)
{
    using study::InputErrorKind;
    // The refusal is dereferenced only inside this test, as a row that was accepted has none.
    if (verdict.refused) {
        switch (verdict.refused->kind()) {
        case InputErrorKind::MissingValue: return Report::tr("missing_value");
        case InputErrorKind::NotACount: return Report::tr("not_a_count");
        case InputErrorKind::CountTooLarge: return Report::tr("count_too_large");
        case InputErrorKind::NoTrials: return Report::tr("no_trials");
        case InputErrorKind::HitsExceedTrials: return Report::tr("hits_exceed_trials");
        case InputErrorKind::FalseAlarmsExceedTrials: return Report::tr("false_alarms_exceed_trials");
        case InputErrorKind::NotANumber: return Report::tr("not_a_number");
        // The word is longer than the enumerator here, so it can't be made from the enumerator's
        // name; each word is written out as a literal, which is also what lupdate needs in order
        // to collect it.
        case InputErrorKind::WrongDecimal: return Report::tr("wrong_decimal_separator");
        case InputErrorKind::TooSmall: return Report::tr("too_small");
        case InputErrorKind::RateOutOfRange: return Report::tr("rate_out_of_range");
        case InputErrorKind::LevelOutOfRange: return Report::tr("level_out_of_range");
        case InputErrorKind::DigitsOutOfRange: return Report::tr("digits_out_of_range");
        }
    }
    // This has to come before front(), which is undefined on an empty list.
    if (verdict.problems.empty()) return QString::fromStdString(verdict.code);
    // Only the first problem is named, so the order of the list decides the word when a row has
    // several.
    switch (verdict.problems.front().kind) {
    case study::RowProblemKind::RateAtBound: return Report::tr("rate_at_bound");
    case study::RowProblemKind::OutOfRange: return Report::tr("out_of_range");
    case study::RowProblemKind::Undefined: return Report::tr("undefined");
    }
    return QString::fromStdString(verdict.code);
}

// Each text is a literal inside its own tr() call, because lupdate collects texts from the source
// and can't follow a variable. Literals split over two lines are joined before the lookup, so the
// space at the end of a piece is part of the catalogue's key. A changed letter or space makes a
// new key, and the phrase shows in English until it is translated again.
runs::ReportWords ReportWordsOfTheWindow()
{
    runs::ReportWords w;
    // A fixed-width font gives a Japanese character two columns.
    w.width = runs::TextWidth::Display;
    // The advice names the window's own controls.
    w.keepRatesAtBound = Words(Report::tr("Log-linear under Correction keeps them"));
    w.wholeRatingScale = Words(Report::tr("Rating order gives the whole scale, levels no trial used included"));
    // A clause without a full stop, as the phrases that end in a placeholder for advice bring
    // their own punctuation.
    w.computeEveryPair = Words(
        Report::tr("sdtreport group --pairwise computes them (File > Copy Command gives its command)"));
    w.simplerRandomEffects = Words(Report::tr("a simpler choice of Random effects may suit them"));
    w.checkQuadrature = Words(Report::tr("sdtreport model --quadrature 15"));
    // The numbers bind the values, not the places, so a translation may put %2 before %1. With 0.5
    // and 1.2 the English reads "0.5 to 1.2".
    w.range = Words(Report::tr("%1 to %2"));
    // The % after %1 is a plain percent sign: with 95 for %1 the phrase begins "95% interval". A
    // translation has to keep both.
    w.interval = Words(Report::tr("%1% interval %2"));
    w.intervalHeading = Words(Report::tr("%1% interval"));
    w.andMore = Words(Report::tr("... and %1 more"));
    w.conditionEmpty = Words(Report::tr("(empty)"));
    w.conditionAll = Words(Report::tr("all"));
    // Pairs like this hold the singular first and the plural second, as in "1 condition" and "3
    // conditions". They are two separate catalogue entries, not one entry with Qt's plural forms,
    // so a language without a plural gives the same translation twice.
    w.conditions = {Words(Report::tr("%1 condition")), Words(Report::tr("%1 conditions"))};
    w.participantCount = {Words(Report::tr("%1 participant")), Words(Report::tr("%1 participants"))};
    w.cellCount = {Words(Report::tr("%1 cell")), Words(Report::tr("%1 cells"))};
    w.chiSquare = Words(Report::tr("chi-square"));
    w.sd = Words(Report::tr("SD"));
    w.se = Words(Report::tr("SE"));
    // The pair differs in the noun after %1 alone. What %2 takes has a number of its own, so its
    // singular or plural is settled separately: 24 and "1 condition" give "Group analysis of 24
    // participants in 1 condition".
    w.group.heading = {Words(Report::tr("Group analysis of %1 participant in %2")),
                       Words(Report::tr("Group analysis of %1 participants in %2"))};
    // Phrases that begin with a comma, a semicolon or a space continue a line already begun. The
    // mark and its space belong to the phrase, so a language with other punctuation can replace
    // them.
    w.group.groups = Words(Report::tr(", groups %1"));
    w.group.withoutGroup = Words(Report::tr("%1 without a group"));
    w.group.settings = Words(Report::tr("Correction: %1    Confidence level: %2"));
    w.group.correctionNone = Words(Report::tr("none"));
    w.group.correctionHalf = Words(Report::tr("half"));
    // Spelt without the hyphen of the advice above, which repeats the wording of a control; this
    // one is a value in the settings line.
    w.group.correctionLogLinear = Words(Report::tr("loglinear"));
    w.group.cells = Words(Report::tr("Cells: %1 of %2 complete"));
    w.group.incomplete = Words(Report::tr("; incomplete: %1"));
    w.group.cellOf = Words(Report::tr("%1 in %2"));
    w.group.noTrials = Words(Report::tr("No trials of: %1"));
    // The normal quantile of 0 or 1 is infinite, so d' and c have no finite value at such a rate.
    // The last placeholder, before the full stop, suits a clause such as keepRatesAtBound.
    w.group.ratesAtBound = Words(
        Report::tr("Rates of 0 or 1: %1 left out of d' and c where they occur (%2): %3. They are likely the best "
                   "performers, so the exclusion is not random; %4."));
    w.group.summary = Words(Report::tr("Summary"));
    w.group.n = Words(Report::tr("n"));
    w.group.mean = Words(Report::tr("mean"));
    w.group.median = Words(Report::tr("median"));
    w.group.withinColumn = Words(Report::tr("within participants"));
    w.group.within = Words(Report::tr("Within participants: %1 with every condition"));
    w.group.leftOut = Words(Report::tr("; left out: %1"));
    w.group.pairwiseHeading = Words(Report::tr("Pairwise %1, Holm-adjusted:"));
    // The number of pairs grows with the square of the conditions, k(k - 1)/2: 4 conditions make 6
    // pairs and 12 make 66. The phrase gives both numbers to show why the tests were left out, and
    // %3 has room for the advice on how to get them.
    w.group.pairsNotComputed = Words(
        Report::tr("Pairwise paired t and Wilcoxon tests: not computed for %1 conditions (%2 pairs); %3"));
    w.group.mixed = Words(Report::tr(
        "Groups by conditions (split-plot ANOVA, type 3 sums of squares): %1 with a group and every condition"));
    w.group.simpleEffects = Words(Report::tr("Conditions within each group, Holm-adjusted across the groups:"));
    w.group.between = Words(Report::tr("Between groups"));
    w.group.inEachCondition = Words(Report::tr(", in each condition"));
    w.group.welchAdjusted = Words(Report::tr(" (Welch tests Holm-adjusted across conditions)"));
    w.group.leftOutWithoutGroup = Words(Report::tr("; left out, without a group: %1"));
    w.group.groupPairsNotComputed = Words(
        Report::tr("Games-Howell: not computed for %1 groups (%2 pairs in each condition); %3"));
    w.group.eachParticipant = Words(
        Report::tr("Each participant, equal %1 across conditions (from the standard errors):"));
    // The capitalised and the lower-case form are separate entries, since a catalogue lookup is
    // sensitive to case and a translation can't be turned from one into the other by a rule.
    w.group.pairedT = Words(Report::tr("Paired t"));
    w.group.pairedTLower = Words(Report::tr("paired t"));
    w.group.wilcoxon = Words(Report::tr("Wilcoxon signed-rank"));
    w.group.repeatedAnova = Words(Report::tr("Repeated-measures ANOVA"));
    w.group.friedman = Words(Report::tr("Friedman"));
    w.group.gamesHowell = Words(Report::tr("Games-Howell"));
    w.group.welchT = Words(Report::tr("Welch t"));
    w.group.mannWhitney = Words(Report::tr("Mann-Whitney"));
    w.group.welchAnova = Words(Report::tr("Welch's ANOVA"));
    w.group.kruskalWallis = Words(Report::tr("Kruskal-Wallis"));
    w.group.equalAcrossConditions = Words(Report::tr("Equal across conditions"));
    w.group.splitPlotAnova = Words(Report::tr("Split-plot ANOVA"));
    w.group.mauchly = Words(Report::tr("Mauchly's sphericity"));
    w.group.termGroup = Words(Report::tr("Group"));
    w.group.termCondition = Words(Report::tr("Condition"));
    w.group.termInteraction = Words(Report::tr("Group x condition"));
    w.group.notDefined = Words(Report::tr("not defined: %1"));
    w.group.tooFew = Words(Report::tr("too few participants"));
    w.group.noVariation = Words(Report::tr("the values do not vary"));
    w.group.noDifferences = Words(Report::tr("every difference is 0"));
    w.group.groupOfOne = Words(Report::tr("a group has one participant, whose variance is not defined"));
    w.group.fewAsConditions = Words(Report::tr("no Huynh-Feldt epsilon with no more participants than conditions"));
    w.group.singularCovariance = Words(Report::tr("no sphericity correction: the conditions' covariance is singular"));
    w.group.exact = Words(Report::tr("exact"));
    w.group.normalCorrected = Words(Report::tr("normal approximation with tie and continuity corrections"));
    w.group.holm = Words(Report::tr(", Holm %1"));
    w.group.difference = Words(Report::tr("difference %1"));
    w.group.simultaneous = Words(Report::tr("%1, simultaneous"));
    w.group.rankBiserial = Words(Report::tr("; rank-biserial r %1"));
    w.group.cohensDz = Words(Report::tr("Cohen's dz %1"));
    // This count can be smaller than the number of participants: of 20 participants, 3 with the
    // same value in both conditions leave 17 nonzero differences.
    w.group.nonzeroDifferences = {Words(Report::tr("%1 nonzero difference")),
                                  Words(Report::tr("%1 nonzero differences"))};
    w.group.greenhouseGeisser = Words(Report::tr("; Greenhouse-Geisser epsilon %1, %2"));
    w.group.huynhFeldt = Words(Report::tr("; Huynh-Feldt epsilon %1, %2"));
    w.group.etaSquared = Words(Report::tr("; generalised eta squared %1"));
    w.group.kendallsW = Words(Report::tr("; Kendall's W %1"));
    w.group.hedgesG = Words(
        Report::tr("; Hedges' g %1 (%2: the noncentral-t interval of d times J, assuming equal variances)"));
    // The same English text as welchT in the same context, so both fields share one catalogue
    // entry and read alike in every language. To translate them apart, one tr() call would need a
    // disambiguating second argument.
    w.group.welchTSymbol = Words(Report::tr("Welch t"));
    w.group.mannWhitneyU = Words(Report::tr("Mann-Whitney U"));
    w.group.welchAnovaF = Words(Report::tr("Welch's ANOVA F"));
    w.group.gamesHowellQ = Words(Report::tr("Games-Howell q"));
    w.group.kruskalWallisH = Words(Report::tr("Kruskal-Wallis H"));
    w.group.weightedMean = Words(Report::tr("; weighted mean %1 %2"));
    // %1 takes a possessive phrase, not a number, and the pair follows the number of trials: "24
    // participants'" and 4800 give "Probit mixed model of 24 participants' 4800 trials".
    w.model.heading = {Words(Report::tr("Probit mixed model of %1 %2 trial in %3")),
                       Words(Report::tr("Probit mixed model of %1 %2 trials in %3"))};
    // The apostrophe moves with the number, which is why the possessive has its own pair and isn't
    // made from participantCount.
    w.model.participantsOf = {Words(Report::tr("%1 participant's")), Words(Report::tr("%1 participants'"))};
    w.model.groups = {Words(Report::tr(" and %1 group")), Words(Report::tr(" and %1 groups"))};
    w.model.items = {Words(Report::tr(", of %1 item")), Words(Report::tr(", of %1 items"))};
    w.model.leftOut = Words(Report::tr("Left out, without a group: %1"));
    // With s = +1/2 the formula gives the hit rate Phi(d'/2 - c), with s = -1/2 the false-alarm
    // rate Phi(-d'/2 - c). For d' = 2 and c = 0 these are about .84 and .16. The three
    // placeholders suit the phrases below: by whom the effects vary, which effects they are, and
    // the method of integration.
    w.model.formula = Words(
        Report::tr("P(yes) = Phi(-c + d' s), s = +1/2 for signal and -1/2 for noise trials; %1: %2; %3"));
    w.model.byParticipant = Words(Report::tr("random effects by participant"));
    w.model.byParticipantAndItem = Words(Report::tr("random effects by participant and by item, crossed"));
    w.model.correlated = Words(Report::tr("criterion and sensitivity, correlated"));
    w.model.uncorrelated = Words(Report::tr("criterion and sensitivity, uncorrelated"));
    // In the formula -c is the intercept and d' the slope on s, so a model with a random intercept
    // alone lets the criterion vary and keeps d' the same for all.
    w.model.intercept = Words(Report::tr("criterion only"));
    w.model.laplace = Words(Report::tr("Laplace approximation"));
    w.model.quadrature = Words(Report::tr("adaptive Gauss-Hermite quadrature, %1 points"));
    w.model.fitLine = Words(Report::tr("Log likelihood %1, AIC %2, BIC %3 (%4 parameters)"));
    // %1 and %3 take words from the entries below, as in "Converged: largest gradient 0.0001,
    // Hessian positive definite, 212 evaluations".
    w.model.convergence = Words(Report::tr("%1: largest gradient %2, Hessian %3, %4 evaluations"));
    w.model.converged = Words(Report::tr("Converged"));
    w.model.notConverged = Words(Report::tr("Not converged"));
    w.model.positiveDefinite = Words(Report::tr("positive definite"));
    w.model.notPositiveDefinite = Words(Report::tr("not positive definite"));
    w.model.stopped = Words(Report::tr("The fit stopped at its limit of evaluations or time before it converged."));
    // The clause put in for %1 follows "the data do not tell that variation apart, and", so the
    // "them" of simplerRandomEffects refers to the data. A translation of either has to agree with
    // the other.
    w.model.singular = Words(
        Report::tr("Boundary (singular) fit: a random effect's SD is 0 or its correlation is +-1; the data do not tell "
                   "that variation apart, and %1."));
    w.model.separated = Words(Report::tr(
        "Separation: a cell's hit or false-alarm rate is 0 or 1 over every participant, so its d' or c has no finite "
        "estimate; the value shown is where the fit stopped, and its standard error means nothing."));
    // The 20 is plain text and not a placeholder. If the bound of the fit changes, this sentence
    // and its translations have to change with it.
    w.model.unboundedVariance = Words(
        Report::tr("A random effect's SD ran to the bound of 20: some participants' or items' answers are all one way "
                   "on a kind of trial, so that variation has no finite estimate, and nor do the standard errors."));
    w.model.hessianNotPositive = Words(Report::tr(
        "The Hessian is not positive definite: the standard errors are conditional on the random effects' estimates."));
    w.model.startsDisagree = Words(Report::tr("The starts reached different optima; the best is reported."));
    w.model.fixedEffects = Words(Report::tr("Fixed effects"));
    w.model.estimate = Words(Report::tr("estimate"));
    w.model.randomEffects = Words(Report::tr("Random effects (%1)"));
    w.model.participant = Words(Report::tr("participant"));
    w.model.item = Words(Report::tr("item"));
    w.model.correlation = Words(Report::tr("correlation of c with d'"));
    w.model.tests = Words(Report::tr("Likelihood-ratio tests (each model against the one less the term):"));
    w.model.acrossConditions = Words(Report::tr("equal across conditions"));
    w.model.acrossGroups = Words(Report::tr("equal across groups"));
    w.model.interaction = Words(Report::tr("the same condition differences in every group"));
    w.model.reducedSingular = Words(Report::tr("; the reduced model's fit is singular"));
    w.model.reducedStopped = Words(Report::tr("; the reduced model's fit stopped before it converged"));
    w.model.notEvaluated = Words(
        Report::tr("Not converged: the limit of evaluations or time stopped the fit before it "
                   "evaluated the likelihood anywhere; nothing is estimated."));
    // Here %2 is the number of evaluations, while in the convergence phrase above it is the
    // gradient. The two take different lists of values and can't be exchanged.
    w.model.convergenceStopped = Words(Report::tr("%1: the gradient and Hessian were not found, %2 evaluations"));
    // %1 is a noun in the singular without an article, as participant and item above are: "from
    // one item".
    w.model.oneLevel = Words(
        Report::tr("Random effects cannot be estimated from one %1: their SDs and correlation are left empty."));
    w.model.testSeparated = Words(
        Report::tr("not identified: a fit it compares ran to separation, so its likelihood has no maximum"));
    w.model.testStopped = Words(Report::tr("not computed: the limit of evaluations or time stopped the fits first"));
    // The 0.33 and the 30 participants are fixed text, an example and not a result of the fit
    // being reported. %1 is the subject of "tells how far", which a command such as
    // checkQuadrature can be.
    w.model.laplaceAccuracy = Words(Report::tr(
        "Few trials per participant and cell, and a test near p = 0.05: the Laplace approximation's log likelihood can "
        "be tenths of a unit from adaptive quadrature's (0.33 on a log of 30 participants), enough to move it; %1 "
        "tells how far."));
    // Five values go in; the one for %3 brings its own noun, from the levels pair below. With 6
    // levels named 1 to 6 the end reads: on a scale of 6 levels from "1" (surest noise) to "6"
    // (surest signal).
    w.ratings.heading = {
        Words(Report::tr("Confidence ratings of %1 participant in %2, on a scale of %3 from \"%4\" (surest noise) to "
                         "\"%5\" (surest signal)")),
        Words(Report::tr("Confidence ratings of %1 participants in %2, on a scale of %3 from \"%4\" (surest noise) to "
                         "\"%5\" (surest signal)"))};
    w.ratings.levels = {Words(Report::tr("%1 level")), Words(Report::tr("%1 levels"))};
    w.ratings.method = Words(Report::tr(
        "Each participant's ROC in each condition: its area by trapezoids with DeLong's SE, the zROC slope, the "
        "equal-variance (EV), unequal-variance (UV) and dual-process (DP) models by maximum likelihood, and meta-d'."));
    // Capitalised, unlike the model's "participant", which stands inside sentences; the catalogue
    // holds them as two entries.
    w.ratings.participant = Words(Report::tr("Participant"));
    w.ratings.condition = Words(Report::tr("Condition"));
    w.ratings.group = Words(Report::tr("Group"));
    w.ratings.auc = Words(Report::tr("AUC"));
    w.ratings.zrocSlope = Words(Report::tr("zROC slope"));
    w.ratings.dPrime = Words(Report::tr("d' (EV)"));
    w.ratings.da = Words(Report::tr("da (UV)"));
    w.ratings.sigma = Words(Report::tr("sigma (UV)"));
    w.ratings.ro = Words(Report::tr("R_o (DP)"));
    w.ratings.aicBest = Words(Report::tr("AIC best"));
    w.ratings.bicBest = Words(Report::tr("BIC best"));
    w.ratings.evVsUv = Words(Report::tr("EV vs UV p"));
    w.ratings.metaD = Words(Report::tr("meta-d'"));
    w.ratings.mRatio = Words(Report::tr("M-ratio"));
    w.ratings.ev = Words(Report::tr("EV"));
    w.ratings.uv = Words(Report::tr("UV"));
    w.ratings.dp = Words(Report::tr("DP"));
    w.ratings.equalVariance = Words(Report::tr("equal variance"));
    w.ratings.unequalVariance = Words(Report::tr("unequal variance"));
    w.ratings.dualProcess = Words(Report::tr("dual process"));
    // Nothing but placeholders, and still in the catalogue so that a language can change their
    // order or the space between them.
    w.ratings.modelCount = Words(Report::tr("%1 %2"));
    w.ratings.preferred = Words(Report::tr("Preferred by %1: %2 (of the cells with fits)."));
    w.ratings.everyModel = Words(Report::tr("Every model's fit"));
    w.ratings.oneModel = Words(Report::tr("The %1 fit"));
    // A frame of subject, state and cells. The subject is everyModel or oneModel, both in the
    // singular, and the states below begin with a verb to match: "The dual process fit is empty
    // (every trial at one level) in 2 cells (...)." A new state has to fit after such a subject
    // and leave out the full stop.
    w.ratings.stateIn = Words(Report::tr("%1 %2 in %3."));
    w.ratings.fitted = Words(Report::tr("reached an interior maximum"));
    // With no recollection the dual-process model has only its equal-variance part left, so the
    // two fits are the same.
    w.ratings.recollectionAtZero = Words(Report::tr("has R_o at its bound of 0 (it is the equal-variance fit)"));
    w.ratings.recollectionAlone = Words(
        Report::tr("gives the surest level to recollection alone (no noise trial used it: c1 is infinite)"));
    w.ratings.unbounded = Words(
        Report::tr("has no finite estimates (the ratings separate signal from noise trials; the log likelihood shown "
                   "is the supremum)"));
    w.ratings.notIdentified = Words(Report::tr("is not identified (too few levels used for its parameters)"));
    w.ratings.oneLevel = Words(Report::tr("is empty (every trial at one level)"));
    // The same kind of frame with meta-d' as its fixed subject, so the states that go with it also
    // begin with a verb.
    w.ratings.metaIn = Words(Report::tr("Meta-d' %1 in %2."));
    w.ratings.metaFitted = Words(Report::tr("was fitted"));
    // A whole sentence, while oddLevelsState gives the same condition as a state for the frame
    // above. Six levels split into three for "no" and three for "yes"; five have no cut that
    // leaves equal halves.
    w.ratings.oddLevels = Words(
        Report::tr("Meta-d' needs an even number of levels, to split the scale into \"no\" and \"yes\"."));
    w.ratings.oddLevelsState = Words(Report::tr("needs an even number of levels"));
    w.ratings.metaRateAtBound = Words(Report::tr("has no value (the yes/no hit or false-alarm rate is 0 or 1)"));
    w.ratings.noSensitivity = Words(Report::tr("has no value (d' is 0)"));
    w.ratings.noConfidence = Words(Report::tr("has no value (one confidence level used on each side)"));
    w.ratings.metaUnbounded = Words(
        Report::tr("has no finite estimate (confidence separates right from wrong answers)"));
    // The number and the names of the cells in one phrase, which can stand where a frame says "in
    // %3" or "in %2".
    w.ratings.cellList = {Words(Report::tr("%1 cell (%2)")), Words(Report::tr("%1 cells (%2)"))};
    w.ratings.moreCells = Words(Report::tr(", and %1 more"));
    w.ratings.oneKind = Words(Report::tr("Nothing computed without both signal and noise trials, in %1."));
    w.ratings.refused = Words(Report::tr("Refused: %1."));
    w.ratings.failed = Words(Report::tr("A calculation failed, and nothing is given, in %1."));
    // Made to stand inside "Refused: %1.", so it has no full stop; %4 is the reason, with the
    // cell, the line and the column before it to find the entry by.
    w.ratings.refusedCell = Words(Report::tr("%1 (line %2, column \"%3\": %4)"));
    w.ratings.valuesSeen = Words(
        Report::tr("The levels are the numbers some trial gave, in ascending order: %1 (%2)."));
    // With a single level the ROC has only its corners (0, 0) and (1, 1), and the trapezoid under
    // the line between them has an area of 0.5.
    w.ratings.aucOneLevel = Words(Report::tr("The AUC is 0.5 without an SE (every trial at one level) in %1."));
    // Three levels give two points between the corners. A line through two points leaves no
    // residual, so its slope says nothing about how well a line describes the data.
    w.ratings.zrocTwoPoints = Words(
        Report::tr("The zROC slope rests on two points only, which any line through them fits exactly, in %1."));
    // %1 is the amount added to each count. The sentence is needed because d' and c from padded
    // counts differ from those of the counts as given.
    w.ratings.metaPadded = Words(
        Report::tr("Meta-d' was fitted with %1 added to every count (padding, as Maniscalco and Lau's code offers); "
                   "its d' and c are those of the padded counts."));
    w.ratings.metaSeConditional = Words(
        Report::tr("The SE of meta-d' holds d' and c at their yes/no values, and in %1 the criteria around a level "
                   "no trial used at their bound (together, or infinite at an end): it is conditional on them."));
    // Neither function captures anything, so both stay valid after this call returns and wherever
    // the struct is copied. They look the words up when called, because the text depends on the
    // verdict or error passed in.
    w.verdict = [](const runs::RowVerdict& verdict) { return Words(VerdictWord(verdict)); };
    w.ratings.refusal = [](const study::InputError& error) { return RefusalText(error).toStdString(); };
    return w;
}

}  // namespace sdt::study_window
