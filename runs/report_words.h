/*
 * Holds the wording of the readable reports as data, so that a face can change the language
 * without touching the code that computes or lays out results. ReportWords has phrases shared by
 * the reports and one nested struct each for the group, model and ratings reports. Counted chooses
 * between singular and plural, and its filled text often becomes a place in a larger pattern. Two
 * members are functions, because their text depends on a verdict or an input error. A replacement
 * pattern has to keep the meaning of each place number, though it may put the places in another
 * order.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "analysis/study/input.h"
#include "runs/row_verdict.h"
#include "runs/table_words.h"
#include "runs/text_columns.h"

namespace sdt::runs {

// A phrase for one and for many of a thing, each with %1 for the count.
struct Counted {
    std::string one, many;
    // Only a count of exactly 1 takes the singular, so 0 gives "0 participants". The result refers
    // to this object's own string and must not outlive it.
    const std::string& Of(std::size_t n) const { return n == 1 ? one : many; }
};

// Every phrase of the readable reports, as patterns whose places %1, %2, ...
// are filled (see fill_places.h); the defaults are the terminal tool's
// English, and a face in another language gives its own.
struct ReportWords {
    // Advice on what would keep or compute more, in the terms of the face.
    std::string keepRatesAtBound = "--correction loglinear keeps them";
    // The advice texts here are fragments without a capital or full stop, because they are set
    // into longer sentences. This one suits the end of pairsNotComputed, after its semicolon.
    std::string computeEveryPair = "--pairwise computes them";
    // Reads on from "and" at the end of Model::singular, so a replacement has to work as a clause
    // there.
    std::string simplerRandomEffects = "a simpler --random may suit them";
    // The subject of "tells how far" in Model::laplaceAccuracy, so it names an option and is not a
    // sentence.
    std::string checkQuadrature = "--quadrature 15";
    std::string wholeRatingScale = "--rating-order gives the whole scale, levels no trial used included";

    // Shared by the reports.
    std::string range = "%1 to %2";
    // The % after %1 is the percent sign itself. With a level of 95 and a range from 0.8 to 1.6
    // this reads "95% interval 0.8 to 1.6".
    std::string interval = "%1% interval %2";
    std::string intervalHeading = "%1% interval";
    std::string andMore = "... and %1 more";
    std::string conditionEmpty = "(empty)";
    std::string conditionAll = "all";
    // These counts also serve inside headings: "3 conditions" can stand after "in" in the group
    // heading. A language with cases has to choose forms that fit there.
    Counted conditions = {"%1 condition", "%1 conditions"};
    Counted participantCount = {"%1 participant", "%1 participants"};
    Counted cellCount = {"%1 cell", "%1 cells"};
    std::string chiSquare = "chi-square";
    std::string sd = "SD", se = "SE";
    TextWidth width = TextWidth::Printed;  // how the tables' columns are lined up
    // What became of an incomplete cell, in brief: its code.
    std::function<std::string(const RowVerdict&)> verdict = [](const RowVerdict& v) { return v.code; };

    // Wording of the group analysis. Texts that begin with a comma, semicolon or space continue a
    // line already begun, so that leading punctuation is part of the phrase and has to be kept.
    struct Group {
        // The number of participants chooses the form, while %2 is a phrase with its own plural:
        // "Group analysis of 1 participant in 3 conditions".
        Counted heading = {"Group analysis of %1 participant in %2", "Group analysis of %1 participants in %2"};
        std::string groups = ", groups %1";
        std::string withoutGroup = "%1 without a group";
        // %1 takes the name of a correction, one of the three below, and %2 the level.
        std::string settings = "Correction: %1    Confidence level: %2";
        std::string correctionNone = "none", correctionHalf = "half", correctionLogLinear = "loglinear";
        std::string cells = "Cells: %1 of %2 complete";
        std::string incomplete = "; incomplete: %1";
        std::string cellOf = "%1 in %2";  // a participant in a condition
        std::string noTrials = "No trials of: %1";
        std::string ratesAtBound =
            "Rates of 0 or 1: %1 left out of d' and c where they occur (%2): %3. They are likely the best performers, "
            "so the exclusion is not random; %4.";
        std::string summary = "Summary", n = "n", mean = "mean", median = "median";
        std::string withinColumn = "within participants";
        std::string within = "Within participants: %1 with every condition";
        std::string leftOut = "; left out: %1";
        std::string pairwiseHeading = "Pairwise %1, Holm-adjusted:";
        // The pairs grow with the square of the conditions: 10 conditions make 10 * 9 / 2 = 45
        // pairs. %3 is advice on how to have them computed.
        std::string pairsNotComputed =
            "Pairwise paired t and Wilcoxon tests: not computed for %1 conditions (%2 "
            "pairs); %3";
        std::string mixed =
            "Groups by conditions (split-plot ANOVA, type 3 sums of squares): %1 with a group and every condition";
        std::string simpleEffects = "Conditions within each group, Holm-adjusted across the groups:";
        std::string between = "Between groups";
        std::string inEachCondition = ", in each condition";
        std::string welchAdjusted = " (Welch tests Holm-adjusted across conditions)";
        std::string leftOutWithoutGroup = "; left out, without a group: %1";
        // Here the pairs are counted within one condition: 6 groups make 15 pairs, and as many
        // again in each further condition.
        std::string groupPairsNotComputed = "Games-Howell: not computed for %1 groups (%2 pairs in each condition); %3";
        std::string eachParticipant = "Each participant, equal %1 across conditions (from the standard errors):";

        // Test names.
        std::string pairedT = "Paired t", pairedTLower = "paired t", wilcoxon = "Wilcoxon signed-rank";
        std::string repeatedAnova = "Repeated-measures ANOVA", friedman = "Friedman", gamesHowell = "Games-Howell";
        std::string welchT = "Welch t", mannWhitney = "Mann-Whitney", welchAnova = "Welch's ANOVA";
        std::string kruskalWallis = "Kruskal-Wallis", equalAcrossConditions = "Equal across conditions";
        std::string splitPlotAnova = "Split-plot ANOVA", mauchly = "Mauchly's sphericity";
        // The three effects of the split-plot ANOVA: the two main effects and their interaction.
        std::string termGroup = "Group", termCondition = "Condition", termInteraction = "Group x condition";

        // The texts of the tests; the symbols (t, W+, F, U, H, q, W) stay as they are.
        std::string notDefined = "not defined: %1";
        std::string tooFew = "too few participants", noVariation = "the values do not vary";
        std::string noDifferences = "every difference is 0";
        std::string groupOfOne = "a group has one participant, whose variance is not defined";
        std::string fewAsConditions = "no Huynh-Feldt epsilon with no more participants than conditions";
        std::string singularCovariance = "no sphericity correction: the conditions' covariance is singular";
        // How a rank test's p value was found, which matters to a reader comparing it with another
        // program's.
        std::string exact = "exact", normalCorrected = "normal approximation with tie and continuity corrections";
        // Added after the unadjusted p value, so both can be read on one line.
        std::string holm = ", Holm %1";
        std::string difference = "difference %1";
        std::string simultaneous = "%1, simultaneous";
        std::string rankBiserial = "; rank-biserial r %1";
        std::string cohensDz = "Cohen's dz %1";
        Counted nonzeroDifferences = {"%1 nonzero difference", "%1 nonzero differences"};
        // %1 is the epsilon that scales the degrees of freedom, and %2 the p value that results.
        // The Huynh-Feldt text below has the same places.
        std::string greenhouseGeisser = "; Greenhouse-Geisser epsilon %1, %2";
        std::string huynhFeldt = "; Huynh-Feldt epsilon %1, %2";
        std::string etaSquared = "; generalised eta squared %1";
        std::string kendallsW = "; Kendall's W %1";
        // J is the factor that shrinks d for small samples, about 0.96 with 18 degrees of freedom.
        // The interval in %2 is scaled by it too, as the text says.
        std::string hedgesG = "; Hedges' g %1 (%2: the noncentral-t interval of d times J, assuming equal variances)";
        // These carry the letter of the statistic and so precede a value, unlike the plain test
        // names above.
        std::string welchTSymbol = "Welch t", mannWhitneyU = "Mann-Whitney U", welchAnovaF = "Welch's ANOVA F";
        std::string gamesHowellQ = "Games-Howell q", kruskalWallisH = "Kruskal-Wallis H";
        std::string weightedMean = "; weighted mean %1 %2";
    } group;

    // Wording of the mixed model's report. Many texts answer to a state in the fit or its tests,
    // so a new state there needs a phrase here as well.
    struct Model {
        // Of the count of trials, %2.
        Counted heading = {"Probit mixed model of %1 %2 trial in %3", "Probit mixed model of %1 %2 trials in %3"};
        // A possessive made to fill %1 of the heading: "Probit mixed model of 12 participants'
        // 2400 trials in 3 conditions". The heading's own form follows the trials, not the
        // participants.
        Counted participantsOf = {"%1 participant's", "%1 participants'"};
        // Groups and items are added after the heading's conditions, hence the leading space or
        // comma.
        Counted groups = {" and %1 group", " and %1 groups"};
        Counted items = {", of %1 item", ", of %1 items"};
        std::string leftOut = "Left out, without a group: %1";
        // The sign of c here is the one FixedEstimates reports. With c = 0.5 and d' = 2, signal
        // trials get Phi(-0.5 + 1) = 0.69 and noise trials Phi(-0.5 - 1) = 0.07. The three places
        // take the grouping, the random effects and the method, from the phrases below.
        std::string formula = "P(yes) = Phi(-c + d' s), s = +1/2 for signal and -1/2 for noise trials; %1: %2; %3";
        std::string byParticipant = "random effects by participant";
        std::string byParticipantAndItem = "random effects by participant and by item, crossed";
        // One phrase for each value of model::RandomEffects, the readable side of RandomCode.
        std::string correlated = "criterion and sensitivity, correlated";
        std::string uncorrelated = "criterion and sensitivity, uncorrelated";
        std::string intercept = "criterion only";
        // The readable side of MethodText: this for "laplace", the next for "agq" with its number
        // of points.
        std::string laplace = "Laplace approximation";
        std::string quadrature = "adaptive Gauss-Hermite quadrature, %1 points";
        std::string fitLine = "Log likelihood %1, AIC %2, BIC %3 (%4 parameters)";
        // %1 and %3 take one of the paired phrases below, so those have to fit the middle of this
        // line as well as its start.
        std::string convergence = "%1: largest gradient %2, Hessian %3, %4 evaluations";
        std::string converged = "Converged", notConverged = "Not converged";
        std::string positiveDefinite = "positive definite", notPositiveDefinite = "not positive definite";
        std::string stopped = "The fit stopped at its limit of evaluations or time before it converged.";
        // %1 is advice that ends the sentence; the full stop is already here.
        std::string singular =
            "Boundary (singular) fit: a random effect's SD is 0 or its correlation is +-1; the data do not tell that "
            "variation apart, and %1.";
        std::string separated =
            "Separation: a cell's hit or false-alarm rate is 0 or 1 over every participant, so its d' or c has no "
            "finite estimate; the value shown is where the fit stopped, and its standard error means nothing.";
        // The bound is written out as 20 and is not a place to fill, so the text has to change if
        // the fit's bound does.
        std::string unboundedVariance =
            "A random effect's SD ran to the bound of 20: some participants' or items' answers are all one way on a "
            "kind of trial, so that variation has no finite estimate, and nor do the standard errors.";
        std::string hessianNotPositive =
            "The Hessian is not positive definite: the standard errors are conditional on the random effects' "
            "estimates.";
        std::string startsDisagree = "The starts reached different optima; the best is reported.";
        std::string fixedEffects = "Fixed effects", estimate = "estimate";
        std::string randomEffects = "Random effects (%1)";
        std::string participant = "participant", item = "item";
        // The correlation is that of c itself, whose sign RandomTerms has already turned from that
        // of the model's intercept.
        std::string correlation = "correlation of c with d'";
        std::string tests = "Likelihood-ratio tests (each model against the one less the term):";
        // Each phrase states what the reduced model assumes, so a small p value speaks against it.
        std::string acrossConditions = "equal across conditions", acrossGroups = "equal across groups";
        std::string interaction = "the same condition differences in every group";
        // Continues a test's line, because a test can have its statistic and still rest on a
        // reduced fit that deserves caution.
        std::string reducedSingular = "; the reduced model's fit is singular";
        std::string reducedStopped = "; the reduced model's fit stopped before it converged";
        // For a fit whose `evaluated` is false, the same condition under which FixedEstimates and
        // RandomTerms return no rows.
        std::string notEvaluated =
            "Not converged: the limit of evaluations or time stopped the fit before it evaluated the likelihood "
            "anywhere; nothing is estimated.";
        // Used in place of `convergence` when there is no gradient to show. The evaluations are %2
        // here and %4 there, so the two patterns cannot be swapped.
        std::string convergenceStopped = "%1: the gradient and Hessian were not found, %2 evaluations";
        // %1: participant or item.
        std::string oneLevel =
            "Random effects cannot be estimated from one %1: their SDs and correlation are left empty.";
        // Kept the same as TestStateText's notes, so the report and the tests table give one
        // explanation in English.
        std::string testSeparated =
            "not identified: a fit it compares ran to separation, so its likelihood has no maximum";
        std::string testStopped = "not computed: the limit of evaluations or time stopped the fits first";
        // The test statistic is twice the difference of two log likelihoods, so an error of 0.33
        // in one of them moves chi-square by 0.66. With one degree of freedom, 3.84 (p = 0.05)
        // would become 3.18 (p = 0.07).
        std::string laplaceAccuracy =
            "Few trials per participant and cell, and a test near p = 0.05: the Laplace approximation's log "
            "likelihood can be tenths of a unit from adaptive quadrature's (0.33 on a log of 30 participants), enough "
            "to move it; %1 tells how far.";
    } model;

    // Wording of the confidence-ratings report. Its remarks are built from a subject, a state and
    // the cells concerned, so the states are predicates without a capital or full stop.
    struct Ratings {
        // %3: the scale's levels, in `levels`.
        Counted heading = {
            "Confidence ratings of %1 participant in %2, on a scale of %3 from \"%4\" (surest noise) to \"%5\" "
            "(surest signal)",
            "Confidence ratings of %1 participants in %2, on a scale of %3 from \"%4\" (surest noise) to \"%5\" "
            "(surest signal)"};
        // Fills %3 of the heading, where the number of participants has already decided the
        // singular or plural of the rest.
        Counted levels = {"%1 level", "%1 levels"};
        std::string method =
            "Each participant's ROC in each condition: its area by trapezoids with DeLong's SE, the zROC slope, the "
            "equal-variance (EV), unequal-variance (UV) and dual-process (DP) models by maximum likelihood, and "
            "meta-d'.";
        // Column headings: the letters in brackets tell which model an estimate belongs to, since
        // d' and da come from different fits.
        std::string participant = "Participant", condition = "Condition", group = "Group";
        std::string auc = "AUC", zrocSlope = "zROC slope", dPrime = "d' (EV)", da = "da (UV)", sigma = "sigma (UV)";
        std::string ro = "R_o (DP)", aicBest = "AIC best", bicBest = "BIC best", evVsUv = "EV vs UV p";
        std::string metaD = "meta-d'", mRatio = "M-ratio";
        std::string ev = "EV", uv = "UV", dp = "DP";
        std::string equalVariance = "equal variance", unequalVariance = "unequal variance",
                    dualProcess = "dual process";
        std::string modelCount = "%1 %2";
        // Only cells with fits are counted, so the numbers can add up to fewer than all cells.
        std::string preferred = "Preferred by %1: %2 (of the cells with fits).";
        // `everyModel` or `oneModel` is the subject of `stateIn`: "The dual process fit reached an
        // interior maximum in 4 cells."
        std::string everyModel = "Every model's fit", oneModel = "The %1 fit";
        std::string stateIn = "%1 %2 in %3.";
        std::string fitted = "reached an interior maximum";
        // With no recollection the dual-process model is the equal-variance one, so both give the
        // same likelihood.
        std::string recollectionAtZero = "has R_o at its bound of 0 (it is the equal-variance fit)";
        std::string recollectionAlone =
            "gives the surest level to recollection alone (no noise trial used it: c1 is infinite)";
        std::string unbounded =
            "has no finite estimates (the ratings separate signal from noise trials; the log likelihood shown is the "
            "supremum)";
        // Two used levels give one free proportion for each kind of trial, 2 in all, while the
        // unequal-variance model has 3 parameters: d', sigma and one criterion. Three levels give
        // 4 for 4.
        std::string notIdentified = "is not identified (too few levels used for its parameters)";
        std::string oneLevel = "is empty (every trial at one level)";
        std::string metaIn = "Meta-d' %1 in %2.";
        std::string metaFitted = "was fitted";
        // A whole sentence for the entire report; the next is the same reason as a predicate, for
        // use in `metaIn`.
        std::string oddLevels = "Meta-d' needs an even number of levels, to split the scale into \"no\" and \"yes\".";
        std::string oddLevelsState = "needs an even number of levels";
        // Meta-d' is judged against the yes/no d' and c, so a rate of 0 or 1, which makes them
        // infinite, leaves nothing to fit it to.
        std::string metaRateAtBound = "has no value (the yes/no hit or false-alarm rate is 0 or 1)";
        std::string noSensitivity = "has no value (d' is 0)";
        std::string noConfidence = "has no value (one confidence level used on each side)";
        std::string metaUnbounded = "has no finite estimate (confidence separates right from wrong answers)";
        // The count comes with the cells' names in brackets; `moreCells` closes a list that was
        // cut short.
        Counted cellList = {"%1 cell (%2)", "%1 cells (%2)"};
        std::string moreCells = ", and %1 more";
        std::string oneKind = "Nothing computed without both signal and noise trials, in %1.";
        std::string refused = "Refused: %1.";
        std::string failed = "A calculation failed, and nothing is given, in %1.";
        // One refused cell, with %4 the reason as worded by `refusal`; such entries fill %1 of
        // `refused`.
        std::string refusedCell = "%1 (line %2, column \"%3\": %4)";
        std::string valuesSeen = "The levels are the numbers some trial gave, in ascending order: %1 (%2).";
        // With a single level the ROC has only its end points (0, 0) and (1, 1), and the area
        // under the line between them is 0.5 whatever the data.
        std::string aucOneLevel = "The AUC is 0.5 without an SE (every trial at one level) in %1.";
        // Three levels have two boundaries between them and so give two points; the slope then has
        // no spare point to show a poor fit.
        std::string zrocTwoPoints =
            "The zROC slope rests on two points only, which any line through them fits exactly, in %1.";
        std::string metaPadded =
            "Meta-d' was fitted with %1 added to every count (padding, as Maniscalco and Lau's code offers); its d' "
            "and c are those of the padded counts.";
        std::string metaSeConditional =
            "The SE of meta-d' holds d' and c at their yes/no values, and in %1 the criteria around a level no "
            "trial used at their bound (together, or infinite at an end): it is conditional on them.";
        // Why a cell's value was refused.
        std::function<std::string(const study::InputError&)> refusal = InputErrorText;
    } ratings;
};

}  // namespace sdt::runs
