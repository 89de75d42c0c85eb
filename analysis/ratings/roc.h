#pragma once

#include <optional>
#include <vector>

#include "analysis/ratings/counts.h"

namespace sdt::ratings {

// Point j counts the j + 1 surest "signal" levels as "yes".
struct RocPoint {
    long double hitRate, falseAlarmRate;
    std::optional<long double> zHit, zFalseAlarm;  // none at a rate of 0 or 1
};
// K - 1 points of K levels; empty where either kind of trial has none.
std::vector<RocPoint> RocPoints(const RatingCounts& counts);

// The trapezoid area under the empirical ROC (the Mann-Whitney statistic,
// ties counted half), with DeLong's standard error and the Wald interval,
// held within [0, 1].
struct AreaUnderRoc {
    long double auc;
    // None with fewer than two trials of a kind, or with every trial at one
    // level: the area is then 0.5 by ties alone, and DeLong's 0 no SE.
    std::optional<long double> se, lo, hi;
};
std::optional<AreaUnderRoc> Auc(const RatingCounts& counts, long double level);

// Least squares of z(hit) on z(false alarm) over the points where both are
// finite; none with fewer than two such points, or with their false-alarm
// deviates all alike.
struct ZrocLine {
    long double slope, intercept;
    std::size_t points;  // the line drawn through two fits them exactly, whatever the ROC's shape
};
std::optional<ZrocLine> Zroc(const std::vector<RocPoint>& points);

}  // namespace sdt::ratings
