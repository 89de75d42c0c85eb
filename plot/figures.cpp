#include "plot/figures.h"

#include <algorithm>
#include <cctype>

namespace sdt::plot {

bool HasData(const Figure& figure)
{
    struct Visitor {
        bool operator()(const RocFigure& f) const { return !f.points.empty(); }
        bool operator()(const ConditionsFigure& f) const
        {
            for (const auto& panel : f.panels) {
                for (const auto& mean : panel.means) {
                    if (mean) return true;
                }
            }
            return false;
        }
        bool operator()(const ForestFigure& f) const
        {
            return std::any_of(f.rows.begin(), f.rows.end(), [](const auto& row) { return row.value.has_value(); });
        }
        bool operator()(const RatingRocFigure& f) const
        {
            return std::any_of(f.panels.begin(), f.panels.end(), [](const auto& p) { return !p.points.empty(); });
        }
    };
    return std::visit(Visitor{}, figure);
}

std::optional<Format> FormatOf(std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return std::nullopt;
    std::string extension(path.substr(dot + 1));
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "svg") return Format::Svg;
    if (extension == "png") return Format::Png;
    if (extension == "pdf") return Format::Pdf;
    return std::nullopt;
}

Size DefaultSize(Format format, const Figure& figure)
{
    // A picture for a page: 400 by 250 points, or 1600 by 1000 pixels; a
    // forest plot's rows at least 11 points apart, as its labels need.
    double height = 250;
    if (const auto* forest = std::get_if<ForestFigure>(&figure)) {
        height = std::max(height, ForestRowsHeight(forest->rows.size()));
    }
    const double scale = format == Format::Png ? 4 : 1;
    return {400 * scale, height * scale};
}

double ForestRowsHeight(std::size_t rows) { return 70 + 11.0 * static_cast<double>(rows); }

std::string Elided(std::string_view text, std::size_t most)
{
    std::size_t characters = 0, at = 0;
    for (; at < text.size(); ++at) {
        const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (starts && characters++ == most) break;
    }
    if (at == text.size()) return std::string(text);
    // Room for the ellipsis: one character fewer.
    std::size_t cut = at;
    do --cut;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80);
    return std::string(text.substr(0, cut)) + "\u2026";
}

namespace {

std::string Over(std::size_t count, const char* what, std::size_t most)
{
    return std::to_string(count) + " " + what + "; a picture shows at most " + std::to_string(most);
}

}  // namespace

std::string TooLargeToDraw(const Figure& figure)
{
    struct Visitor {
        std::string operator()(const RocFigure& f) const
        {
            if (f.series.size() > kMaxConditions) return Over(f.series.size(), "conditions", kMaxConditions);
            if (f.points.size() > kMaxRocPoints) return Over(f.points.size(), "cells", kMaxRocPoints);
            return {};
        }
        std::string operator()(const ConditionsFigure& f) const
        {
            if (f.conditions.size() > kMaxConditions) return Over(f.conditions.size(), "conditions", kMaxConditions);
            if (f.panels.size() > kMaxPanels) return Over(f.panels.size(), "groups", kMaxPanels);
            return {};
        }
        std::string operator()(const ForestFigure& f) const
        {
            const std::size_t rows = f.rows.size() + f.rowsNotHeld;
            if (rows > kMaxForestRows) return Over(rows, "rows", kMaxForestRows);
            return {};
        }
        std::string operator()(const RatingRocFigure& f) const
        {
            if (f.panels.size() > kMaxRatingPanels) return Over(f.panels.size(), "conditions", kMaxRatingPanels);
            return {};
        }
    };
    return std::visit(Visitor{}, figure);
}

}  // namespace sdt::plot
