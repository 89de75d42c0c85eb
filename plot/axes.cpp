#include "plot/axes.h"

#include <algorithm>
#include <cmath>

namespace sdt::plot {

Scale NiceScale(double low, double high)
{
    if (!std::isfinite(low) || !std::isfinite(high)) low = high = 0;
    // Values that differ by their rounding alone are drawn as equal values:
    // ticks a few units in the last place apart would never advance.
    if (!(high - low > 1e-9 * std::max(std::fabs(low), std::fabs(high)))) {
        const double pad = low == 0 ? 1 : std::fabs(low) * 0.1;
        low -= pad;
        high += pad;
    }
    const double rough = (high - low) / 5;
    const double power = std::pow(10, std::floor(std::log10(rough)));
    double step = power;
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        step = m * power;
        if (step >= rough) break;
    }
    Scale s{std::floor(low / step) * step, std::ceil(high / step) * step, {}};
    const long steps = std::lround((s.high - s.low) / step);
    for (long i = 0; i <= steps; ++i) {
        const double t = s.low + static_cast<double>(i) * step;
        s.ticks.push_back(std::fabs(t) < step / 1e6 ? 0 : t);
    }
    return s;
}

QString TickText(double value, double step)
{
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    // A true minus sign, as type sets it.
    return QString::number(value, 'f', decimals).replace(QLatin1Char('-'), QChar(0x2212));
}

static double Step(const Scale& s) { return s.ticks.size() > 1 ? s.ticks[1] - s.ticks[0] : 1; }

double ValueAxisWidth(const Canvas& canvas, const Scale& y)
{
    double widest = 0;
    for (double t : y.ticks) widest = std::max(widest, canvas.TextWidth(TickText(t, Step(y)), kTickSize));
    return widest;
}

void DrawValueAxis(Canvas& canvas, const QRectF& plot, const Scale& y, const QString& label)
{
    const double u = canvas.Unit();
    for (double t : y.ticks) {
        const double at = Map(t, y, plot.bottom(), plot.top());
        canvas.Line({plot.left(), at}, {plot.right(), at}, QColor(0xDD, 0xDD, 0xDD), 0.5);
        canvas.Line({plot.left() - 2.5 * u, at}, {plot.left(), at}, Qt::black, 0.8);
        canvas.Text({plot.left() - 4 * u, at + canvas.TextHeight(kTickSize) / 2}, TickText(t, Step(y)), kTickSize,
                    Canvas::Align::Right);
    }
    const double labelX = plot.left() - 4 * u - ValueAxisWidth(canvas, y) - kGap * u;
    canvas.UpwardText({labelX, plot.center().y()}, label, kLabelSize);
}

void DrawBottomAxis(Canvas& canvas, const QRectF& plot, const Scale& x, const QString& label)
{
    const double u = canvas.Unit();
    const double below = plot.bottom() + 4 * u + canvas.TextHeight(kTickSize);
    for (double t : x.ticks) {
        const double at = Map(t, x, plot.left(), plot.right());
        canvas.Line({at, plot.top()}, {at, plot.bottom()}, QColor(0xDD, 0xDD, 0xDD), 0.5);
        canvas.Line({at, plot.bottom()}, {at, plot.bottom() + 2.5 * u}, Qt::black, 0.8);
        canvas.Text({at, below}, TickText(t, Step(x)), kTickSize, Canvas::Align::Centre);
    }
    canvas.Text({plot.center().x(), below + kGap * u + canvas.TextHeight(kLabelSize)}, label, kLabelSize,
                Canvas::Align::Centre);
}

double FittingSize(const Canvas& canvas, const QString& text, double size, double room, bool bold)
{
    const double width = canvas.TextWidth(text, size, bold);
    return width > room ? size * room / width : size;
}

double DrawTitles(Canvas& canvas, const QString& title, const QString& subtitle)
{
    const double u = canvas.Unit();
    const QRectF& area = canvas.Area();
    const double room = area.width() - 2 * kGap * u;
    const double titleSize = FittingSize(canvas, title, kTitleSize, room, true);
    double y = area.top() + kGap * u + canvas.TextHeight(titleSize);
    canvas.Text({area.center().x(), y}, title, titleSize, Canvas::Align::Centre, true);
    if (!subtitle.isEmpty()) {
        const double size = FittingSize(canvas, subtitle, kLabelSize, room, false);
        y += 3 * u + canvas.TextHeight(size);
        canvas.Text({area.center().x(), y}, subtitle, size, Canvas::Align::Centre, false, QColor(0x33, 0x33, 0x33));
    }
    return y + 2 * kGap * u;
}

}  // namespace sdt::plot
