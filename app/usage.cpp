#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/terminal.h"

namespace sdt::terminal {

namespace {

constexpr char kExitStatuses[] =
    "Exit status:\n"
    "  0  everything was computed\n"
    "  1  the report stopped (the lines so far are printed, the reason goes to\n"
    "     standard error); in a table, some row has an error or an empty value;\n"
    "     with study, some value is empty (its note says why)\n"
    "  2  an argument was refused, or the input cannot be read (the message\n"
    "     names the file, the line and the cause)\n"
    "  3  standard output, or a file asked for (--csv, --plot), could not be\n"
    "     written; a file asked for is never the table read (status 2)\n"
    "  4  memory ran out\n";

constexpr char kDialectOptions[] =
    "  --delimiter D  read fields separated by D: \",\", \";\" or \"tab\"\n"
    "  --decimal S    read and write numbers with S: \".\" or \",\"\n";

constexpr char kJobsOption[] =
    "  --jobs N       threads computing rows, 1 to 256 (default: the number of\n"
    "                 cores); the output is the same for every N\n";

// A study's own tables are counted in one pass: --jobs is taken, so that the
// options of study --batch may be given, and changes nothing.
constexpr char kCellsJobsOption[] = "  --jobs N       taken as by study --batch; the cells are counted on one thread\n";

constexpr char kPlotOptions[] =
    "  --plot FILE    also draw the picture into FILE, .svg, .png or .pdf; the\n"
    "                 --plot-* options shape it, and are taken only beside it\n"
    "  --plot-size W,H   in pixels for PNG (default 1600,1000), in points for SVG\n"
    "                 and PDF (default 400,250; a forest plot taller by its rows);\n"
    "                 or in millimetres, 85mm,53mm, one-column (85 mm wide) or\n"
    "                 two-column (174 mm), their type 8 points\n"
    "  --plot-dpi N   a PNG's pixels an inch on paper, 72 to 2400 (default 300)\n"
    "  --plot-font-size PT  the tick labels' points on paper, 4 to 72; the rest\n"
    "                 keeps its proportion (default: in proportion to the size)\n"
    "  --plot-title TEXT, --plot-x-label TEXT, --plot-y-label TEXT\n"
    "                 in place of the picture's own\n"
    "  --plot-names NAME=SHOWN,...  a condition, group or row shown as SHOWN\n";

constexpr char kPassedThrough[] = "Other columns are passed through in front of the results.\n";

constexpr char kTables[] =
    "A table is CSV (RFC 4180) with a header row, read from FILE or, when FILE\n"
    "is absent or \"-\", from standard input. Columns are matched by name without\n"
    "regard to case or surrounding blanks. A header separated by \";\" or by tabs\n"
    "is recognised; numbers in a \";\" table use \",\". The results are written\n"
    "the way the table was read. A record may have at most 16384 fields and\n"
    "1048576 bytes.\n";

void PrintGeneralHelp(std::FILE* to)
{
    std::fputs(
        "Usage: sdtreport F1 H1 F2 H2 N\n"
        "       sdtreport --batch [FILE] [OPTION]...\n"
        "       sdtreport study HITS1 SIGNAL1 FAS1 NOISE1 HITS2 SIGNAL2 FAS2 NOISE2 [OPTION]...\n"
        "       sdtreport study --batch [FILE] [OPTION]...\n"
        "       sdtreport cells [FILE] [OPTION]...\n"
        "       sdtreport group [FILE] [OPTION]...\n"
        "       sdtreport model [FILE] [OPTION]...\n"
        "       sdtreport roc [FILE] --rating COL [OPTION]...\n"
        "       sdtreport [COMMAND] --help | --version\n"
        "\n"
        "Compares two observation sessions by signal detection theory and prints\n"
        "the thirty-line report: F1, H1 are the false-alarm and hit rates of\n"
        "session 1, F2, H2 those of session 2, and N the trial count.\n"
        "Rates use the locale's decimal separator (LC_ALL / LC_NUMERIC); N may be\n"
        "decimal or hexadecimal ($FF, 0xFF).\n"
        "\n"
        "--batch computes the same report for every row of a table with the\n"
        "columns f1, h1, f2, h2 and n (sdtreport --batch --help).\n"
        "study compares two sessions given as counts, with corrections for rates\n"
        "of 0 and 1, more indices and intervals (sdtreport study --help).\n"
        "cells reads a study's trial log or count table and gives every\n"
        "participant's indices in every condition (sdtreport cells --help).\n"
        "group tests whether conditions and groups differ across participants\n"
        "(sdtreport group --help).\n"
        "model fits every trial at once by a probit mixed model, d' and c by\n"
        "condition and group with participants as random effects\n"
        "(sdtreport model --help).\n"
        "roc analyses confidence ratings participant by participant: the ROC, its\n"
        "area, the equal-variance, unequal-variance and dual-process models, and\n"
        "meta-d' (sdtreport roc --help).\n"
        "\n",
        to);
    std::fputs(kExitStatuses, to);
}

void PrintBatchHelp(std::FILE* to)
{
    std::fputs(
        "Usage: sdtreport --batch [FILE] [OPTION]...\n"
        "\n"
        "Computes the thirty-line report for every row of a table with the columns\n"
        "f1, h1, f2, h2 and n. Each row gives one output row: the rates and N as\n"
        "read, Lambda, d' and LogB with their standard errors for both sessions,\n"
        "the three z tests with their p values, and an error column. A row that is\n"
        "refused or stops keeps its place, with what was computed. Fields are\n"
        "separated by \",\" and numbers use \".\", whatever the locale.\n"
        "\n",
        to);
    std::fputs(kTables, to);
    std::fputs(kPassedThrough, to);
    std::fputs(
        "\n"
        "Options:\n"
        "  --digits P     significant digits of computed values, 2 to 18 (default 15)\n",
        to);
    std::fputs(kJobsOption, to);
    std::fputs(kDialectOptions, to);
    std::fputs("\n", to);
    std::fputs(kExitStatuses, to);
}

void PrintStudyHelp(std::FILE* to)
{
    std::fputs(
        "Usage: sdtreport study HITS1 SIGNAL1 FAS1 NOISE1 HITS2 SIGNAL2 FAS2 NOISE2 [OPTION]...\n"
        "       sdtreport study --batch [FILE] [OPTION]...\n"
        "\n"
        "Compares two sessions given as counts: hits of the signal trials and false\n"
        "alarms of the noise trials of each session. It reports d', c, Lambda,\n"
        "ln beta (each with its standard error), beta, A' and B'' of both sessions,\n"
        "and for d', c, Lambda and ln beta the difference (session 1 minus session 2)\n"
        "with its interval, z, and one- and two-sided p.\n"
        "\n"
        "With --batch it reads a table with the columns signal1, noise1, signal2 and\n"
        "noise2, and for each session either the counts hits1 and fas1 or the rates\n"
        "h1 and f1 (not both), and writes one row of 50 values for each row, then\n"
        "correction, error_code and error.\n",
        to);
    std::fputs(kTables, to);
    std::fputs(kPassedThrough, to);
    std::fputs(
        "\n"
        "Options:\n"
        "  --correction none|loglinear|half  rates of 0 and 1: none leaves what needs\n"
        "        them empty; loglinear uses (count + 0.5)/(trials + 1) for every rate;\n"
        "        half moves only a rate of 0 or 1 to 0.5/n or (n - 0.5)/n (default none)\n"
        "  --level L      confidence level of the intervals (default 0.95)\n"
        "  --na W[,W...]  (with --batch) more words for a missing count, beside an\n"
        "                 empty cell, NA, N/A, NaN, null, \".\" and \"-\"\n"
        "  --digits P     significant digits, 2 to 21 (default 4 for the report of\n"
        "                 eight counts, 15 for a table)\n"
        "  --batch        read a table instead of eight counts; with it:\n",
        to);
    std::fputs(kJobsOption, to);
    std::fputs(kDialectOptions, to);
    std::fputs(kPlotOptions, to);
    std::fputs(
        "  --plot-index I the difference drawn, dprime, c, lambda or lnbeta, in a forest\n"
        "                 plot of every row (default dprime)\n",
        to);
    std::fputs("\n", to);
    std::fputs(kExitStatuses, to);
}

void PrintCellsHelp(std::FILE* to)
{
    std::fputs(
        "Usage: sdtreport cells [FILE] [OPTION]...\n"
        "\n"
        "Reads a study's own table and writes one row for each participant and\n"
        "condition: the counts, the raw and corrected rates, and d', c, Lambda,\n"
        "ln beta (with standard errors), beta, A' and B'', as study computes them.\n"
        "Two layouts, told apart by the header:\n"
        "  trials  one row per trial: participant, condition (optional), stimulus,\n"
        "          and response or correct (a correct response on a signal trial\n"
        "          is a hit, an incorrect one on a noise trial a false alarm);\n"
        "          rows add up\n"
        "  counts  one row per participant and condition: hits, misses (or signal\n"
        "          trials), false alarms, correct rejections (or noise trials)\n"
        "Columns are found by name whatever their case, blanks, '_' or '-':\n"
        "participant, subject, subj, id, pid, participant id, subject id;\n"
        "condition, cond; stimulus, stim, target, trial type, item type, signal;\n"
        "response, resp; correct, accuracy, acc; hits, hit; misses, miss; fas, fa,\n"
        "false alarms; crs, cr, correct rejections; signal trials, n signal; noise\n"
        "trials, n noise. Stimulus values 1/0, yes/no, true/false, signal/noise,\n"
        "present/absent, target/lure, old/new and response values 1/0, yes/no, y/n,\n"
        "true/false, old/new, present/absent are understood with A to Z in any case.\n"
        "An empty cell, NA, N/A, NaN, null, \".\" or \"-\" (and the words of --na) is a\n"
        "missing value: a trial without a response or stimulus follows --missing,\n"
        "a count is refused as missing_value, a participant without a group is\n"
        "left out of the comparisons of groups. Conditions and groups come in the\n"
        "order they first appear in the table.\n"
        "\n",
        to);
    std::fputs(kTables, to);
    std::fputs(
        "\n"
        "Options:\n"
        "  --layout trials|counts   the layout, where the header does not show it\n"
        "  --participant COL, --condition COL, --stimulus COL, --response COL,\n"
        "  --correct COL, --hits COL, --misses COL, --fas COL, --crs COL,\n"
        "  --signal-trials COL, --noise-trials COL\n"
        "                 the column of a role, where its name is another\n"
        "  --group COL    a property of each participant (patient, control, ...),\n"
        "                 written after the participant; it may not change\n"
        "  --signal V[,V...] --noise V[,V...]   the stimulus values, instead of the\n"
        "                 usual ones\n"
        "  --yes V[,V...] --no V[,V...]   the response (or correct) values\n"
        "  --missing skip|no   a trial without a response is left out, or counted\n"
        "                 as \"no\" (without it, it stops the run); skip also leaves\n"
        "                 out a trial without a stimulus\n"
        "  --na W[,W...]  more words for a missing value (\"none\", \"-99\")\n"
        "  --where COL=VALUE, --where COL!=VALUE   keep only the rows where it holds;\n"
        "                 --where 'COL<N' (also <=, >, >=) compares numbers, and a\n"
        "                 row whose COL holds no number is left out and counted;\n"
        "                 repeated, all must hold\n"
        "  --levels condition=A,B,...  --levels group=A,B,...   the order of the\n"
        "                 levels in every table, difference and picture (each level\n"
        "                 once); default: the order of first appearance\n"
        "  --max-levels N the most conditions (or groups) taken, up to 1000000\n"
        "                 (default 1000, and in a trial log at most one for every ten\n"
        "                 rows once past 20): more suggests a column of reaction times\n"
        "                 or trial numbers chosen by mistake\n"
        "  --correction none|loglinear|half   as for study (default none)\n"
        "  --digits P     significant digits, 2 to 21 (default 15)\n",
        to);
    std::fputs(kDialectOptions, to);
    std::fputs(kCellsJobsOption, to);
    std::fputs(kPlotOptions, to);
    std::fputs("                 (ROC space: every cell, a marker and colour for each condition)\n", to);
    std::fputs("\n", to);
    std::fputs(kExitStatuses, to);
}

void PrintGroupHelp(std::FILE* to)
{
    std::fputs(
        "Usage: sdtreport group [FILE] [OPTION]...\n"
        "\n"
        "Reads a study's table as cells does and reports, for each index, whether\n"
        "the conditions (and the groups) differ across participants:\n"
        "  - each condition's (and each group's) n, mean, SD, SE, t interval, median\n"
        "    and within-participant interval (Cousineau-Morey);\n"
        "  - within participants, two conditions: paired t with Cohen's dz and the\n"
        "    Wilcoxon signed-rank test; three or more: repeated-measures ANOVA with\n"
        "    the Greenhouse-Geisser and Huynh-Feldt corrections, generalised eta\n"
        "    squared and Mauchly's test of sphericity, the Friedman test with\n"
        "    Kendall's W, and every pair by paired t and by the Wilcoxon signed-rank\n"
        "    test, each Holm-adjusted (up to 20 conditions, or with --pairwise);\n"
        "    rank tests give the rank-biserial r;\n"
        "    a participant lacking a condition, or its value, is left out and named;\n"
        "  - between groups (--group), in each condition: two groups: Welch t with\n"
        "    Hedges' g and the Mann-Whitney U test; three or more: Welch's ANOVA and\n"
        "    the Kruskal-Wallis test, every pair of groups by Games-Howell (up to 20\n"
        "    groups, or with --pairwise); a participant without a group is left out\n"
        "    and named; with conditions too, the Welch tests Holm-adjusted;\n"
        "  - groups by conditions (--group and two or more conditions): the\n"
        "    split-plot ANOVA (type 3) of group, condition and their interaction,\n"
        "    with generalised eta squared, both sphericity corrections and\n"
        "    Mauchly's test; then each group's own test of the conditions,\n"
        "    Holm-adjusted across the groups;\n"
        "  - each participant alone: whether its d' (and c) is equal across its\n"
        "    conditions, from the standard errors.\n"
        "\n"
        "Options (and every option of sdtreport cells):\n"
        "  --index LIST   the indices, comma-separated, of dprime, c, lnbeta, lambda,\n"
        "                 aprime, bdoubleprime, h, f (default dprime,c)\n"
        "  --level L      the confidence level of the intervals (default 0.95)\n"
        "  --digits P     significant digits of the report, 2 to 21 (default 4)\n"
        "  --pairwise     compare every pair of conditions (or groups) also past 20\n"
        "  --csv DIR      also write cells.csv, summary.csv and tests.csv into DIR\n"
        "                 (made where it is not there), all three replaced together\n"
        "  --csv-digits P significant digits of those files (default 15)\n",
        to);
    std::fputs(kPlotOptions, to);
    std::fputs(
        "  --plot-index I the index drawn by condition (default the first of --index)\n"
        "  --plot-intervals within|between\n"
        "                 the means' intervals drawn: within participants (Cousineau-\n"
        "                 Morey; the default where participants have every condition)\n"
        "                 or each condition's own\n\n",
        to);
    std::fputs(kExitStatuses, to);
}

void PrintModelHelp(std::FILE* to)
{
    std::fputs(
        "Usage: sdtreport model [FILE] [OPTION]...\n"
        "\n"
        "Reads a study's table as cells does and fits every trial at once by the\n"
        "probit model of signal detection, P(yes) = Phi(-c + d' s) with s = +1/2 for\n"
        "signal and -1/2 for noise trials: a d' and a c for each condition (by\n"
        "group, with --group), and each participant's own deviations of c and d'\n"
        "drawn from a normal distribution; with --item, each item's too, crossed\n"
        "with the participants'. Maximum likelihood by the Laplace\n"
        "approximation, as lme4's glmer. It reports each d' and c with its standard\n"
        "error, Wald z, p and interval, the random effects' SDs and correlation, the\n"
        "log likelihood, AIC and BIC, whether the fit converged, and\n"
        "likelihood-ratio tests of d' (and c) equal across conditions, and with\n"
        "groups of the group and group x condition terms. No correction of rates\n"
        "of 0 or 1 is needed.\n"
        "\n"
        "Options (and the table options of sdtreport cells, without --correction):\n"
        "  --item COL         the column that names each trial's item (a word, a\n"
        "                     face) where the same items recur across participants:\n"
        "                     items' random effects beside the participants'\n"
        "  --random R         correlated (default), uncorrelated, or intercept (the\n"
        "                     criterion alone varies by participant, and by item)\n"
        "  --quadrature K     adaptive Gauss-Hermite quadrature of K points per\n"
        "                     random effect, 1 to 25, instead of the Laplace\n"
        "                     approximation (1); participants' random effects only\n"
        "  --max-evaluations N  of the likelihood by each optimisation (default 20000)\n"
        "  --max-seconds S    for the whole analysis: the fits, the standard errors\n"
        "                     and the tests (default 120); a fit stopped by either\n"
        "                     limit is said not to have converged\n"
        "  --level L          the confidence level of the intervals (default 0.95)\n"
        "  --digits P         significant digits of the report (default 4)\n"
        "  --csv DIR          also write fixed.csv, random.csv, tests.csv and fit.csv\n"
        "                     into DIR, all four replaced together\n"
        "  --csv-digits P     significant digits of those files (default 15)\n",
        to);
    std::fputs(kPlotOptions, to);
    std::fputs(
        "  --plot-index I     dprime (default) or c: each condition's estimate with its\n"
        "                     Wald interval beside each participant's own, shrunk by\n"
        "                     the model\n\n",
        to);
    std::fputs(kExitStatuses, to);
}

void PrintRocHelp(std::FILE* to)
{
    std::fputs(
        "Usage: sdtreport roc [FILE] --rating COL [OPTION]...\n"
        "       sdtreport roc [FILE] --response COL --confidence COL [OPTION]...\n"
        "       sdtreport roc [FILE] --signal-counts C,C... --noise-counts C,C... [OPTION]...\n"
        "\n"
        "Reads a trial log with a confidence rating on every trial, as cells reads\n"
        "a log (participant, stimulus, condition, --group, --where, --levels), and\n"
        "for each participant in each condition gives the empirical ROC (a point\n"
        "for each criterion, from the strictest), its area by trapezoids with\n"
        "DeLong's standard error, the zROC line, maximum-likelihood fits of the\n"
        "equal-variance, unequal-variance (with d_a, A_z and the slope 1/sigma) and\n"
        "dual-process models with their log likelihood, G2 against the saturated\n"
        "model, AIC and BIC, the model each criterion prefers and a test of equal\n"
        "against unequal variance, and meta-d' with the M-ratio (Maniscalco and\n"
        "Lau 2012). No correction of zero counts is made (but meta-d' takes\n"
        "--padding); a fit whose maximum is on a boundary is said in words.\n"
        "\n"
        "Options (and the table options of sdtreport cells, without --correction):\n"
        "  --rating COL       the column of each trial's rating, one scale from the\n"
        "                     surest noise to the surest signal\n"
        "  --confidence COL   the column of the confidence of each yes/no --response:\n"
        "                     M confidences give 2M levels, \"no\" surest first\n"
        "  --signal-counts C,C...  a count table's columns of each level's count of\n"
        "  --noise-counts C,C...   signal and of noise trials, from the surest noise\n"
        "                     level to the surest signal level (instead of --rating)\n"
        "  --rating-order V,V...  the values in order (of --rating from the surest\n"
        "                     noise, of --confidence from the least sure), each a\n"
        "                     level of the scale whether a trial used it or not;\n"
        "                     without it the values are numbers, a level for each\n"
        "                     number some trial used, in ascending order\n"
        "  --index I,I...     hand these values of each cell to the group analysis\n"
        "                     (summaries, tests within participants and between\n"
        "                     groups, the split-plot ANOVA, as sdtreport group does\n"
        "                     for d'): auc, zroc_slope, dprime (equal variance), mu,\n"
        "                     sigma, da, az, slope (unequal variance), ro,\n"
        "                     familiarity (dual process), meta_dprime, mratio, mdiff\n"
        "  --padding          add 1/(2n) to every count before meta-d' is fitted, n\n"
        "                     the levels of a side (as Maniscalco and Lau's own code\n"
        "                     can), so that a cell whose yes/no rate is 0 or 1 keeps\n"
        "                     a meta-d'; its d' and c are then of the padded counts\n"
        "  --level L          the confidence level of the intervals (default 0.95)\n"
        "  --digits P         significant digits of the report (default 4)\n"
        "  --jobs N           cells fitted at once (default 1)\n"
        "  --csv DIR          also write points.csv, roc.csv, fits.csv and metad.csv\n"
        "                     (with --index, summary.csv and tests.csv too) into DIR,\n"
        "                     all replaced together\n"
        "  --csv-digits P     significant digits of those files (default 15)\n",
        to);
    std::fputs(kPlotOptions, to);
    std::fputs(
        "                 (for each condition, the ROC averaged over participants\n"
        "                 and each model's curve fitted to the pooled counts, over\n"
        "                 the same in z coordinates)\n\n",
        to);
    std::fputs(kExitStatuses, to);
}

}  // namespace

void PrintHelp(Mode mode, std::FILE* to)
{
    switch (mode) {
    case Mode::Report: PrintGeneralHelp(to); return;
    case Mode::Batch: PrintBatchHelp(to); return;
    case Mode::Study:
    case Mode::StudyTable: PrintStudyHelp(to); return;
    case Mode::Cells: PrintCellsHelp(to); return;
    case Mode::Group: PrintGroupHelp(to); return;
    case Mode::Model: PrintModelHelp(to); return;
    case Mode::Roc: PrintRocHelp(to); return;
    }
}

}  // namespace sdt::terminal
