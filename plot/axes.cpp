#include "plot/axes.h"

#include <QStringList>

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

// Every how many ticks a label goes, so that labels `need` apart are.
static std::size_t LabelEvery(const Scale& s, double length, double need)
{
    const double spacing = length * Step(s) / (s.high - s.low);
    std::size_t every = 1;
    while (every < s.ticks.size() && every * spacing < need) ++every;
    return every;
}

void DrawValueAxis(Canvas& canvas, const QRectF& plot, const Scale& y, const QString& label)
{
    const double u = canvas.Unit();
    const std::size_t every = LabelEvery(y, plot.height(), 1.3 * canvas.TextHeight(kTickSize));
    for (std::size_t i = 0; i < y.ticks.size(); ++i) {
        const double t = y.ticks[i];
        const double at = Map(t, y, plot.bottom(), plot.top());
        canvas.Line({plot.left(), at}, {plot.right(), at}, QColor(0xDD, 0xDD, 0xDD), 0.5);
        canvas.Line({plot.left() - 2.5 * u, at}, {plot.left(), at}, Qt::black, 0.8);
        if (i % every != 0) continue;
        canvas.Text({plot.left() - 4 * u, at + canvas.TextHeight(kTickSize) / 2}, TickText(t, Step(y)), kTickSize,
                    Canvas::Align::Right);
    }
    const double labelX = plot.left() - 4 * u - ValueAxisWidth(canvas, y) - kGap * u;
    canvas.UpwardText({labelX, plot.center().y()}, label,
                      FittingSize(canvas, label, kLabelSize, plot.height() + 4 * kGap * u));
}

void DrawBottomAxis(Canvas& canvas, const QRectF& plot, const Scale& x, const QString& label)
{
    const double u = canvas.Unit();
    const double below = plot.bottom() + 4 * u + canvas.TextHeight(kTickSize);
    double widest = 0;
    for (double t : x.ticks) widest = std::max(widest, canvas.TextWidth(TickText(t, Step(x)), kTickSize));
    const std::size_t every = LabelEvery(x, plot.width(), widest + canvas.TextHeight(kTickSize) / 2);
    for (std::size_t i = 0; i < x.ticks.size(); ++i) {
        const double t = x.ticks[i];
        const double at = Map(t, x, plot.left(), plot.right());
        canvas.Line({at, plot.top()}, {at, plot.bottom()}, QColor(0xDD, 0xDD, 0xDD), 0.5);
        canvas.Line({at, plot.bottom()}, {at, plot.bottom() + 2.5 * u}, Qt::black, 0.8);
        if (i % every == 0) canvas.Text({at, below}, TickText(t, Step(x)), kTickSize, Canvas::Align::Centre);
    }
    canvas.Text({plot.center().x(), below + kGap * u + canvas.TextHeight(kLabelSize)}, label,
                FittingSize(canvas, label, kLabelSize, plot.width() + 4 * kGap * u), Canvas::Align::Centre);
}

double FittingSize(const Canvas& canvas, const QString& text, double size, double room, bool bold)
{
    const double width = canvas.TextWidth(text, size, bold);
    return width > room ? size * room / width : size;
}

QStringList LinesToFit(const Canvas& canvas, const QString& subtitle, double size, double room)
{
    if (subtitle.isEmpty()) return {};
    if (FittingSize(canvas, subtitle, size, room) >= 0.6 * size) return {subtitle};
    for (const QString& mark : {QStringLiteral("; "), QStringLiteral(", ")}) {
        qsizetype best = -1;
        for (qsizetype at = subtitle.indexOf(mark); at >= 0; at = subtitle.indexOf(mark, at + 1)) {
            if (best < 0 || std::abs(at - subtitle.size() / 2) < std::abs(best - subtitle.size() / 2)) best = at;
        }
        if (best >= 0) return {subtitle.left(best + 1), subtitle.mid(best + mark.size())};
    }
    return {subtitle};
}

QString CutToFit(const Canvas& canvas, const QString& text, double size, double room)
{
    if (canvas.TextWidth(text, size) <= room) return text;
    // Past what the canvas draws, each character chopped measures the same: cut first, then measure.
    QString cut = text.left(kMostDrawnCharacters);
    while (!cut.isEmpty() && canvas.TextWidth(cut + QChar(0x2026), size) > room) cut.chop(1);
    return cut + QChar(0x2026);
}

double DrawTitles(Canvas& canvas, const QString& title, const QString& subtitle)
{
    const double u = canvas.Unit();
    const QRectF& area = canvas.Area();
    const double room = area.width() - 2 * kGap * u;
    const double titleSize = FittingSize(canvas, title, kTitleSize, room, true);
    double y = area.top() + kGap * u + canvas.TextHeight(titleSize);
    canvas.Text({area.center().x(), y}, title, titleSize, Canvas::Align::Centre, true);
    const QStringList lines = LinesToFit(canvas, subtitle, kLabelSize, room);
    double size = kLabelSize;
    for (const QString& line : lines) size = std::min(size, FittingSize(canvas, line, kLabelSize, room, false));
    for (const QString& line : lines) {
        y += 3 * u + canvas.TextHeight(size);
        canvas.Text({area.center().x(), y}, line, size, Canvas::Align::Centre, false, QColor(0x33, 0x33, 0x33));
    }
    return y + 2 * kGap * u;
}

}  // namespace sdt::plot
