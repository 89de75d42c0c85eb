#pragma once

#include <functional>
#include <string>

#include "runs/row_verdict.h"

namespace sdt::plot {

// Every phrase the pictures draw, as patterns whose places %1, %2, ... are
// filled by runs::FillPlaces; the defaults are the terminal tool's English,
// and a face in another language gives its own. Symbols (d′, c, F, p, ε,
// z, ROC) and the numbers stay as the pictures write them.
struct FigureWords {
    // The indices without a symbol of their own, as an axis names them.
    std::string lambda = "Lambda";
    std::string hitRate = "hit rate h", falseAlarmRate = "false-alarm rate f";

    struct Roc {
        std::string title = "ROC space";
        std::string hitName = "Hit rate (h)", falseAlarmName = "False-alarm rate (f)";
    } roc;

    struct Conditions {
        std::string title = "%1 by condition";
        // The within test: degrees of freedom, statistic, p, then dz or ε.
        std::string pairedT = "paired t(%1) = %2, %3, dz = %4";
        std::string repeatedAnova = "F(%1, %2) = %3, %4, Greenhouse-Geisser \u03b5 = %5";
        std::string repeatedAnovaUncorrected = "F(%1, %2) = %3, %4";  // no epsilon: a singular covariance
        std::string pairedTUndefined = "paired t not defined";
        std::string repeatedAnovaUndefined = "repeated-measures ANOVA not defined";
        std::string taken = " (%1 participants with every condition)";
        // With groups, the split-plot ANOVA's conditions and groups by conditions: each term's degrees of
        // freedom, statistic and p, then ε where there are three conditions or more.
        std::string mixedAnova = "condition: F(%1, %2) = %3, %4; group \u00d7 condition: F(%5, %6) = %7, %8";
        std::string mixedAnovaEpsilon =
            "condition: F(%1, %2) = %3, %4; group \u00d7 condition: F(%5, %6) = %7, %8; Greenhouse-Geisser \u03b5 = %9";
        std::string mixedAnovaUndefined = "split-plot ANOVA not defined";
        std::string mixedTaken = " (%1 participants with a group and every condition)";
        std::string withinInterval = "within-participant interval (of the participants with every condition)";
        std::string betweenInterval = "interval";
        std::string mean = "mean";
        std::string eachParticipant = "each participant";
        // The caption: the estimate, the level, the interval, then one of the two below.
        std::string legend = "Black: each condition's %1 with its %2 %3; %4";
        std::string drawnNote = "grey: %1";
        std::string notDrawnNote = "the %1 participants' own values are not drawn";
    } conditions;

    struct Model {
        std::string title = "%1 by condition, probit mixed model";
        std::string test = "equal across conditions: \u03c7\u00b2(%1) = %2, %3";
        std::string interval = "Wald interval";
        std::string eachParticipant = "each participant's own estimate, shrunk by the model";
    } model;

    struct Forest {
        std::string title = "%1, session 1 \u2212 session 2";
        std::string titleBy = "%1, session 1 \u2212 session 2 by %2";  // %2: the labels' column
        std::string axis = "difference in %1";
        std::string axisWithLevel = "%1 with its %2 interval";
        std::string row = "row %1";
        std::string noDifference = "no difference";
        std::string error = "error: %1";
        // Why a row has no difference, in brief: its code.
        std::function<std::string(const runs::RowVerdict&)> verdict = [](const runs::RowVerdict& v) { return v.code; };
    } forest;

    struct Ratings {
        std::string title = "ROC by condition, confidence ratings";
        std::string caption =
            "points: each criterion's rates averaged over the participants; curves: each model fitted to the "
            "condition's pooled counts";
        std::string points = "average over participants";
        std::string hitName = "hit rate", falseAlarmName = "false-alarm rate";
        std::string equalVariance = "equal variance", unequalVariance = "unequal variance",
                    dualProcess = "dual process";
    } ratings;
};

}  // namespace sdt::plot
