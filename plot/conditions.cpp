#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

#include "plot/axes.h"
#include "plot/draw.h"
#include "runs/fill_places.h"

namespace sdt::plot {

namespace {

constexpr double kMeanMarker = 5.5;
constexpr double kParticipantMarker = 2.2;

// A scale that holds every value and interval end of every panel.
Scale ValueScale(const ConditionsFigure& figure)
{
    double low = std::numeric_limits<double>::infinity(), high = -low;
    const auto take = [&](double x) {
        low = std::min(low, x);
        high = std::max(high, x);
    };
    for (const auto& panel : figure.panels) {
        for (const auto& row : panel.participants) {
            for (const auto& x : row) {
                if (x) take(*x);
            }
        }
        for (const auto& mean : panel.means) {
            if (!mean) continue;
            take(mean->value);
            if (mean->lo) take(*mean->lo);
            if (mean->hi) take(*mean->hi);
        }
    }
    if (!std::isfinite(low)) low = high = 0;
    return NiceScale(low, high);
}

}  // namespace

void Draw(Canvas& canvas, const ConditionsFigure& figure)
{
    const double u = canvas.Unit();
    const QRectF& area = canvas.Area();
    double top = DrawTitles(canvas, QString::fromStdString(figure.title), QString::fromStdString(figure.subtitle));
    const Scale y = ValueScale(figure);
    const std::size_t k = figure.conditions.size();
    const std::size_t panels = std::max<std::size_t>(1, figure.panels.size());
    const bool named = figure.panels.size() > 1 || (!figure.panels.empty() && !figure.panels[0].name.empty());
    if (named) top += canvas.TextHeight(kLabelSize) + kGap * u;

    const double left = area.left() + (kGap + 4) * u + ValueAxisWidth(canvas, y) + canvas.TextHeight(kLabelSize) +
                        kGap * u;
    const double right = area.right() - kGap * u;
    const double panelGap = 3 * kGap * u;
    const double panelWidth = (right - left - panelGap * (panels - 1)) / panels;
    const double slot = panelWidth / std::max<std::size_t>(1, k);
    // Condition names read across where they fit their slot, else upwards.
    double widest = 0;
    for (const std::string& name : figure.conditions) {
        widest = std::max(widest, canvas.TextWidth(QString::fromStdString(name), kTickSize));
    }
    const bool upright = widest > slot - 2 * u;
    const std::string participants = figure.participantsDrawn
                                         ? runs::FillPlaces(figure.drawnNote, {figure.participant})
                                         : runs::FillPlaces(figure.notDrawnNote,
                                                            {std::to_string(figure.participantCount)});
    const QString legend = QString::fromStdString(
        runs::FillPlaces(figure.legend, {figure.estimate, figure.level, figure.interval, participants}));
    const QStringList legendLines = LinesToFit(canvas, legend, kTickSize, area.width() - 2 * kGap * u);
    double legendSize = kTickSize;
    for (const QString& line : legendLines) {
        legendSize = std::min(legendSize, FittingSize(canvas, line, kTickSize, area.width() - 2 * kGap * u));
    }
    const double lineStep = 1.3 * canvas.TextHeight(legendSize);
    const double caption = 1.4 * canvas.TextHeight(kTickSize) + lineStep * static_cast<double>(legendLines.size() - 1);
    for (qsizetype i = 0; i < legendLines.size(); ++i) {
        const double up = lineStep * static_cast<double>(legendLines.size() - 1 - i);
        canvas.Text({area.center().x(), area.bottom() - kGap * u - up}, legendLines[i], legendSize,
                    Canvas::Align::Centre, false, QColor(0x44, 0x44, 0x44));
    }
    const double xLabelRoom = figure.xLabel.empty() ? 0 : kGap * u + canvas.TextHeight(kLabelSize);
    const double namesEnd = area.bottom() - kGap * u - caption - xLabelRoom - 4 * u;
    // Upright names take at most two fifths of the height left to the
    // panels: their type shrinks to a floor, and past it they are cut.
    double nameSize = kTickSize, labelRoom = canvas.TextHeight(kTickSize);
    if (upright) {
        const double most = std::max(0.0, 0.4 * (namesEnd - top));
        nameSize = widest > most ? std::max(0.7 * kTickSize, kTickSize * most / widest) : kTickSize;
        labelRoom = 0;
        for (const std::string& name : figure.conditions) {
            labelRoom = std::max(labelRoom, canvas.TextWidth(QString::fromStdString(name), nameSize));
        }
        labelRoom = widest > most ? std::min(labelRoom, most) : widest;
    }
    const double bottom = namesEnd - labelRoom;
    if (!figure.xLabel.empty()) {
        const QString label = QString::fromStdString(figure.xLabel);
        canvas.Text({(left + right) / 2, bottom + 4 * u + labelRoom + xLabelRoom}, label,
                    FittingSize(canvas, label, kLabelSize, right - left), Canvas::Align::Centre);
    }

    for (std::size_t p = 0; p < figure.panels.size(); ++p) {
        const ConditionsFigure::Panel& panel = figure.panels[p];
        const QRectF plot(left + p * (panelWidth + panelGap), top, panelWidth, std::max(10 * u, bottom - top));
        if (p == 0) {
            DrawValueAxis(canvas, plot, y, QString::fromStdString(figure.axisLabel));
        } else {
            for (double t : y.ticks) {
                const double at = Map(t, y, plot.bottom(), plot.top());
                canvas.Line({plot.left(), at}, {plot.right(), at}, QColor(0xDD, 0xDD, 0xDD), 0.5);
            }
        }
        if (named) {
            canvas.Text({plot.center().x(), plot.top() - kGap * u}, QString::fromStdString(panel.name), kLabelSize,
                        Canvas::Align::Centre, true);
        }
        const auto xOf = [&](std::size_t c) { return plot.left() + (c + 0.5) * slot; };
        const auto yOf = [&](double v) { return Map(v, y, plot.bottom(), plot.top()); };
        for (std::size_t c = 0; c < k; ++c) {
            const QString name = QString::fromStdString(figure.conditions[c]);
            if (upright) {
                canvas.UpwardText({xOf(c) + canvas.TextHeight(nameSize) / 2, plot.bottom() + 4 * u + labelRoom / 2},
                                  CutToFit(canvas, name, nameSize, labelRoom), nameSize);
            } else {
                canvas.Text({xOf(c), plot.bottom() + 4 * u + canvas.TextHeight(kTickSize)}, name, kTickSize,
                            Canvas::Align::Centre);
            }
        }
        const QColor light(0xB0, 0xB0, 0xB0);
        for (const auto& row : panel.participants) {
            QPolygonF run;
            for (std::size_t c = 0; c <= k; ++c) {
                if (c < k && row[c]) {
                    run << QPointF(xOf(c), yOf(*row[c]));
                    continue;
                }
                if (run.size() > 1) canvas.Polyline(run, light, 0.5);
                run.clear();
            }
            for (std::size_t c = 0; c < k; ++c) {
                if (row[c]) canvas.Marker({xOf(c), yOf(*row[c])}, 0, light, kParticipantMarker);
            }
        }
        for (std::size_t c = 0; c < k && c < panel.means.size(); ++c) {
            const auto& mean = panel.means[c];
            if (!mean) continue;
            const double x = xOf(c);
            if (mean->lo && mean->hi) {
                const double cap = 3.5 * u;
                canvas.Line({x, yOf(*mean->lo)}, {x, yOf(*mean->hi)}, Qt::black, 1.2);
                canvas.Line({x - cap, yOf(*mean->lo)}, {x + cap, yOf(*mean->lo)}, Qt::black, 1.2);
                canvas.Line({x - cap, yOf(*mean->hi)}, {x + cap, yOf(*mean->hi)}, Qt::black, 1.2);
            }
            canvas.Marker({x, yOf(mean->value)}, 0, Qt::black, kMeanMarker);
        }
        canvas.Frame(plot);
    }
}

std::string Describe(const ConditionsFigure& figure)
{
    const Scale y = ValueScale(figure);
    return figure.title + (figure.subtitle.empty() ? "" : " (" + figure.subtitle + ")") + ": " + figure.participant +
           ", joined across conditions; each condition's " + figure.estimate + " with its " + figure.level + " " +
           figure.interval + "; x axis: " + (figure.xLabel.empty() ? "condition" : figure.xLabel) +
           "; y axis: " + figure.axisLabel + " from " + QString::number(y.low, 'g', 17).toStdString() + " to " +
           QString::number(y.high, 'g', 17).toStdString();
}

}  // namespace sdt::plot
