#include "plot/appearance.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "plot/axes.h"
#include "table/text.h"

namespace sdt::plot {

namespace {

constexpr double kPointsPerMm = 72 / 25.4;

void Set(std::string& field, const std::string& given)
{
    if (!given.empty()) field = given;
}

void Rename(std::string& name, const Appearance& appearance)
{
    for (const auto& [from, to] : appearance.names) {
        if (name == from) {
            name = Elided(to);
            return;
        }
    }
}

// Every name of the figure that `names` may rename.
struct Names {
    template <typename Visit>
    static void Of(RocFigure& f, Visit visit)
    {
        for (std::string& s : f.series) visit(s);
    }
    template <typename Visit>
    static void Of(ConditionsFigure& f, Visit visit)
    {
        for (std::string& c : f.conditions) visit(c);
        for (auto& panel : f.panels) visit(panel.name);
    }
    template <typename Visit>
    static void Of(ForestFigure& f, Visit visit)
    {
        for (auto& row : f.rows) visit(row.label);
    }
    template <typename Visit>
    static void Of(RatingRocFigure& f, Visit visit)
    {
        for (auto& panel : f.panels) {
            visit(panel.name);
            for (auto& curve : panel.curves) visit(curve.name);
        }
    }
};

template <class AnyFigure>
void SetTexts(AnyFigure& f, const Appearance& a)
{
    Set(f.xLabel, a.xLabel);
    Set(f.yLabel, a.yLabel);
}

// Its value axis is the vertical one.
void SetTexts(ConditionsFigure& f, const Appearance& a)
{
    Set(f.xLabel, a.xLabel);
    Set(f.axisLabel, a.yLabel);
}

}  // namespace

Figure Styled(Figure figure, const Appearance& appearance)
{
    std::visit(
        [&](auto& f) {
            Set(f.title, appearance.title);
            SetTexts(f, appearance);
            Names::Of(f, [&](std::string& name) { Rename(name, appearance); });
        },
        figure);
    return figure;
}

std::vector<std::string> UnusedNames(const Figure& figure, const Appearance& appearance)
{
    Figure copy = figure;
    std::vector<bool> used(appearance.names.size(), false);
    std::visit(
        [&](auto& f) {
            Names::Of(f, [&](std::string& name) {
                for (std::size_t i = 0; i < appearance.names.size(); ++i)
                    used[i] = used[i] || appearance.names[i].first == name;
            });
        },
        copy);
    std::vector<std::string> unused;
    for (std::size_t i = 0; i < used.size(); ++i) {
        if (!used[i]) unused.push_back(appearance.names[i].first);
    }
    return unused;
}

PaperSize PaperFor(PaperSize paper, const Figure& figure, double fontSize)
{
    if (paper.heightMm > 0) return paper;
    const double width = paper.widthMm, type = fontSize / kTickSize;
    double height = width * 250 / 400;
    // A forest plot's rows keep their distance in lines of type, not in millimetres.
    if (const auto* forest = std::get_if<ForestFigure>(&figure)) {
        height = std::max(height, ForestRowsHeight(forest->rows.size()) * type / kPointsPerMm);
    }
    // A ratings figure's columns each hold two squares: as tall as makes
    // them near the column's width, up to a square page.
    if (const auto* ratings = std::get_if<RatingRocFigure>(&figure)) {
        const double columns = static_cast<double>(std::max<std::size_t>(2, ratings->panels.size()));
        height = std::max(height, std::min(width, 1.4 * width / columns + 90 * type / kPointsPerMm));
    }
    return {width, height};
}

Size OutputSize(PaperSize paper, Format format, double dpi)
{
    const double perMm = format == Format::Png ? dpi / 25.4 : kPointsPerMm;
    return {paper.widthMm * perMm, paper.heightMm * perMm};
}

double TypeSize(double points, Format format, double dpi) { return format == Format::Png ? points * dpi / 72 : points; }

std::optional<NamesFault> ReadShownNames(std::string_view text, ShownNames& names)
{
    ShownNames read;
    if (table::Trimmed(text).empty()) {
        names.clear();
        return std::nullopt;
    }
    for (const std::string& entry : table::CommaList(text)) {
        const std::size_t equals = entry.find('=');
        if (equals == std::string::npos) return NamesFault{NamesFault::Kind::NoEquals, entry};
        std::string from(table::Trimmed(std::string_view(entry).substr(0, equals)));
        std::string to(table::Trimmed(std::string_view(entry).substr(equals + 1)));
        if (from.empty() || to.empty()) return NamesFault{NamesFault::Kind::EmptySide, entry};
        for (const auto& given : read) {
            if (given.first == from) return NamesFault{NamesFault::Kind::Twice, from};
        }
        read.emplace_back(std::move(from), std::move(to));
    }
    names = std::move(read);
    return std::nullopt;
}

}  // namespace sdt::plot
