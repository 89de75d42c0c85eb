#include "analysis/ratings/roc.h"

#include <algorithm>
#include <cmath>

#include "numerics/accurate/normal.h"

namespace sdt::ratings {

namespace {

std::optional<long double> Deviate(long double count, long double total)
{
    if (count <= 0 || count >= total) return std::nullopt;
    return accurate::NormalQuantile(accurate::ProbabilityFromCounts(count, total, 0, 0));
}

}  // namespace

std::vector<RocPoint> RocPoints(const RatingCounts& counts)
{
    const long double signal = Total(counts.signal), noise = Total(counts.noise);
    std::vector<RocPoint> points;
    if (signal <= 0 || noise <= 0) return points;
    long double hits = 0, falseAlarms = 0;
    for (std::size_t k = counts.Levels(); k-- > 1;) {
        hits += counts.signal[k];
        falseAlarms += counts.noise[k];
        points.push_back({hits / signal, falseAlarms / noise, Deviate(hits, signal), Deviate(falseAlarms, noise)});
    }
    return points;
}

std::optional<AreaUnderRoc> Auc(const RatingCounts& counts, long double level)
{
    const long double m = Total(counts.signal), n = Total(counts.noise);
    if (m <= 0 || n <= 0) return std::nullopt;
    const std::size_t levels = counts.Levels();
    // Each signal trial's share of noise trials it outranks, and each noise trial's of signal trials above it.
    std::vector<long double> v10(levels), v01(levels);
    long double below = 0;
    for (std::size_t k = 0; k < levels; ++k) {
        v10[k] = (below + counts.noise[k] / 2) / n;
        below += counts.noise[k];
    }
    long double above = 0;
    for (std::size_t k = levels; k-- > 0;) {
        v01[k] = (above + counts.signal[k] / 2) / m;
        above += counts.signal[k];
    }
    AreaUnderRoc area{0, {}, {}, {}};
    for (std::size_t k = 0; k < levels; ++k) area.auc += counts.signal[k] * v10[k];
    area.auc /= m;
    if (m < 2 || n < 2 || UsedLevels(counts).size() < 2) return area;
    long double s10 = 0, s01 = 0;
    for (std::size_t k = 0; k < levels; ++k) {
        s10 += counts.signal[k] * (v10[k] - area.auc) * (v10[k] - area.auc);
        s01 += counts.noise[k] * (v01[k] - area.auc) * (v01[k] - area.auc);
    }
    area.se = std::sqrt(s10 / (m - 1) / m + s01 / (n - 1) / n);
    const long double half = accurate::TwoSidedMultiplier(level) * *area.se;
    area.lo = std::max(0.0L, area.auc - half);
    area.hi = std::min(1.0L, area.auc + half);
    return area;
}

std::optional<ZrocLine> Zroc(const std::vector<RocPoint>& points)
{
    long double n = 0, sx = 0, sy = 0;
    for (const RocPoint& p : points) {
        if (!p.zHit || !p.zFalseAlarm) continue;
        n += 1;
        sx += *p.zFalseAlarm;
        sy += *p.zHit;
    }
    if (n < 2) return std::nullopt;
    const long double mx = sx / n, my = sy / n;
    long double sxx = 0, sxy = 0;
    for (const RocPoint& p : points) {
        if (!p.zHit || !p.zFalseAlarm) continue;
        sxx += (*p.zFalseAlarm - mx) * (*p.zFalseAlarm - mx);
        sxy += (*p.zFalseAlarm - mx) * (*p.zHit - my);
    }
    if (sxx <= 0) return std::nullopt;
    const long double slope = sxy / sxx;
    return ZrocLine{slope, my - slope * mx, static_cast<std::size_t>(n)};
}

}  // namespace sdt::ratings
