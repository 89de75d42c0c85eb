/*
 * Gathers every text a picture can show, in the window's language, into the plain strings the
 * plotting code takes. The sentences keep their %1, %2 markers, as nothing is filled in here; that
 * is left to whoever uses them. A translation may move the markers within a sentence but has to
 * keep each with its number.
 */
#include "study_window/figure_words.h"

#include <QCoreApplication>

#include "study_window/report_words.h"

namespace sdt::study_window {

namespace {

// Exists only to give tr() its context. Translations are looked up under the class's name, so
// renaming it would leave these texts untranslated until the translation files follow.
class Figure {
    Q_DECLARE_TR_FUNCTIONS(Figure)
};

// The result is UTF-8, so the Greek letters and signs below survive.
std::string Words(const QString& text) { return text.toStdString(); }

}  // namespace

// tr() translates at the time of the call, so the translator has to be installed first, and words
// fetched earlier do not follow a later change of language.
plot::FigureWords FigureWordsOfTheWindow()
{
    plot::FigureWords w;
    w.lambda = Words(Figure::tr("Lambda"));
    w.hitRate = Words(Figure::tr("hit rate h"));
    w.falseAlarmRate = Words(Figure::tr("false-alarm rate f"));
    w.roc.title = Words(Figure::tr("ROC space"));
    w.roc.hitName = Words(Figure::tr("Hit rate (h)"));
    w.roc.falseAlarmName = Words(Figure::tr("False-alarm rate (f)"));
    w.conditions.title = Words(Figure::tr("%1 by condition"));
    w.conditions.pairedT = Words(Figure::tr("paired t(%1) = %2, %3, dz = %4"));
    // Takes one value more than the uncorrected form below, the epsilon as %5; the first four
    // markers mean the same in both.
    w.conditions.repeatedAnova = Words(Figure::tr("F(%1, %2) = %3, %4, Greenhouse-Geisser \u03b5 = %5"));
    w.conditions.repeatedAnovaUncorrected = Words(Figure::tr("F(%1, %2) = %3, %4"));
    w.conditions.pairedTUndefined = Words(Figure::tr("paired t not defined"));
    w.conditions.repeatedAnovaUndefined = Words(Figure::tr("repeated-measures ANOVA not defined"));
    // The space at the start belongs to the text, which continues another sentence.
    w.conditions.taken = Words(Figure::tr(" (%1 participants with every condition)"));
    w.conditions.mixedAnova = Words(
        Figure::tr("condition: F(%1, %2) = %3, %4; group \u00d7 condition: F(%5, %6) = %7, %8"));
    // The same eight markers in the same order as the form above, with the epsilon added as %9.
    w.conditions.mixedAnovaEpsilon = Words(Figure::tr(
        "condition: F(%1, %2) = %3, %4; group \u00d7 condition: F(%5, %6) = %7, %8; Greenhouse-Geisser \u03b5 = %9"));
    w.conditions.mixedAnovaUndefined = Words(Figure::tr("split-plot ANOVA not defined"));
    w.conditions.mixedTaken = Words(Figure::tr(" (%1 participants with a group and every condition)"));
    w.conditions.withinInterval = Words(
        Figure::tr("within-participant interval (of the participants with every condition)"));
    w.conditions.betweenInterval = Words(Figure::tr("interval"));
    w.conditions.mean = Words(Figure::tr("mean"));
    w.conditions.eachParticipant = Words(Figure::tr("each participant"));
    // Built from other words: the markers stand for parts of the sentence, not only for numbers,
    // so a translation has to read well with them in place.
    w.conditions.legend = Words(Figure::tr("Black: each condition's %1 with its %2 %3; %4"));
    w.conditions.drawnNote = Words(Figure::tr("grey: %1"));
    w.conditions.notDrawnNote = Words(Figure::tr("the %1 participants' own values are not drawn"));
    w.model.title = Words(Figure::tr("%1 by condition, probit mixed model"));
    w.model.test = Words(Figure::tr("equal across conditions: \u03c7\u00b2(%1) = %2, %3"));
    w.model.interval = Words(Figure::tr("Wald interval"));
    w.model.eachParticipant = Words(Figure::tr("each participant's own estimate, shrunk by the model"));
    w.forest.title = Words(Figure::tr("%1, session 1 \u2212 session 2"));
    // The title above with a second marker; the two are translated separately.
    w.forest.titleBy = Words(Figure::tr("%1, session 1 \u2212 session 2 by %2"));
    w.forest.axis = Words(Figure::tr("difference in %1"));
    w.forest.axisWithLevel = Words(Figure::tr("%1 with its %2 interval"));
    w.forest.row = Words(Figure::tr("row %1"));
    w.forest.noDifference = Words(Figure::tr("no difference"));
    w.forest.error = Words(Figure::tr("error: %1"));
    // The cells' tables' code, in the window's words as its reports give it.
    w.forest.verdict = ReportWordsOfTheWindow().verdict;
    w.ratings.title = Words(Figure::tr("ROC by condition, confidence ratings"));
    w.ratings.caption = Words(
        Figure::tr("points: each criterion's rates averaged over the participants; curves: each model fitted to the "
                   "condition's pooled counts"));
    w.ratings.points = Words(Figure::tr("average over participants"));
    // Lower case and without the letter, unlike the name in the ROC space, so each has its own
    // translation.
    w.ratings.hitName = Words(Figure::tr("hit rate"));
    w.ratings.falseAlarmName = Words(Figure::tr("false-alarm rate"));
    w.ratings.equalVariance = Words(Figure::tr("equal variance"));
    w.ratings.unequalVariance = Words(Figure::tr("unequal variance"));
    w.ratings.dualProcess = Words(Figure::tr("dual process"));
    return w;
}

}  // namespace sdt::study_window
