#pragma once

#include <string>

#include "plot/canvas.h"
#include "plot/figures.h"

namespace sdt::plot {

// Each figure drawn over the canvas's area.
void Draw(Canvas& canvas, const RocFigure& figure);
void Draw(Canvas& canvas, const ConditionsFigure& figure);
void Draw(Canvas& canvas, const ForestFigure& figure);
void Draw(Canvas& canvas, const RatingRocFigure& figure);
void Draw(Canvas& canvas, const Figure& figure);

// What the figure shows, for those who cannot see it (the SVG's <desc>):
// its title, what it holds, and each axis's quantity and range as drawn.
// Its own joining words stay English in every face: the figure's words
// (title, axes, captions) come in as the face gave them.
std::string Describe(const RocFigure& figure);
std::string Describe(const ConditionsFigure& figure);
std::string Describe(const ForestFigure& figure);
std::string Describe(const RatingRocFigure& figure);
std::string Describe(const Figure& figure);

}  // namespace sdt::plot
