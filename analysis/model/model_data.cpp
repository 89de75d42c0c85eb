#include "analysis/model/model_data.h"

#include <algorithm>
#include <cmath>

#include "analysis/model/random_effects.h"

namespace sdt::model {

std::size_t ColumnCount(Structure s, const ModelData& data)
{
    switch (s) {
    case Structure::Cell: return data.conditions * data.groups;
    case Structure::Additive: return data.conditions + data.groups - 1;
    case Structure::Condition: return data.conditions;
    case Structure::Group: return data.groups;
    case Structure::Constant: return 1;
    }
    return 0;
}

void AppendColumns(Structure s, const ModelData& data, const Unit& unit, long double scale,
                   std::vector<long double>& row)
{
    const std::size_t first = row.size();
    row.resize(first + ColumnCount(s, data), 0);
    switch (s) {
    case Structure::Cell: row[first + unit.condition * data.groups + unit.group] = scale; break;
    case Structure::Additive:
        // Treatment coding: the first condition and group are the intercept's.
        row[first] = scale;
        if (unit.condition > 0) row[first + unit.condition] = scale;
        if (unit.group > 0) row[first + data.conditions - 1 + unit.group] = scale;
        break;
    case Structure::Condition: row[first + unit.condition] = scale; break;
    case Structure::Group: row[first + unit.group] = scale; break;
    case Structure::Constant: row[first] = scale; break;
    }
}

std::vector<long double> FixedRow(const Design& design, const ModelData& data, const Unit& unit)
{
    std::vector<long double> row;
    AppendColumns(design.criterion, data, unit, 1, row);
    AppendColumns(design.sensitivity, data, unit, StimulusCode(unit), row);
    return row;
}

namespace {

void AppendEntries(Structure s, const ModelData& data, const Unit& unit, long double scale, std::size_t first,
                   std::vector<RowEntry>& row)
{
    const auto add = [&](std::size_t column) { row.push_back({static_cast<std::uint32_t>(first + column), scale}); };
    switch (s) {
    case Structure::Cell: add(unit.condition * data.groups + unit.group); break;
    case Structure::Additive:
        add(0);
        if (unit.condition > 0) add(unit.condition);
        if (unit.group > 0) add(data.conditions - 1 + unit.group);
        break;
    case Structure::Condition: add(unit.condition); break;
    case Structure::Group: add(unit.group); break;
    case Structure::Constant: add(0); break;
    }
}

}  // namespace

std::vector<RowEntry> FixedEntries(const Design& design, const ModelData& data, const Unit& unit)
{
    std::vector<RowEntry> row;
    AppendEntries(design.criterion, data, unit, 1, 0, row);
    AppendEntries(design.sensitivity, data, unit, StimulusCode(unit), ColumnCount(design.criterion, data), row);
    return row;
}

std::size_t ParameterCount(const ModelData& data, RandomEffects random)
{
    return 2 * data.conditions * data.groups + ThetaCount(random) * (data.items > 0 ? 2 : 1);
}

bool SeparatedAt(const ModelData& data, const Design& design, const std::vector<long double>& beta)
{
    if (!Separated(data)) return false;
    if (design.criterion == Structure::Cell && design.sensitivity == Structure::Cell) return true;
    // Per cell and stimulus: trials, yes answers, and a unit to make the row of.
    const std::size_t rows = data.conditions * data.groups * 2;
    std::vector<long double> trials(rows, 0), yes(rows, 0);
    std::vector<const Unit*> unitOf(rows, nullptr);
    for (const Unit& u : data.units) {
        const std::size_t at = (u.condition * data.groups + u.group) * 2 + (u.signal ? 1 : 0);
        trials[at] += u.trials;
        yes[at] += u.yes;
        unitOf[at] = &u;
    }
    for (std::size_t i = 0; i < rows; ++i) {
        if (!unitOf[i] || !(trials[i] > 0) || (yes[i] != 0 && yes[i] != trials[i])) continue;
        const long double eta = Predictor(FixedEntries(design, data, *unitOf[i]), beta.data());
        if (yes[i] == 0 ? eta < -kSaturated : eta > kSaturated) return true;
    }
    return false;
}

bool Separated(const ModelData& data)
{
    // Per cell and stimulus: trials, and yes answers.
    std::vector<long double> trials(data.conditions * data.groups * 2, 0), yes(trials.size(), 0);
    for (const Unit& u : data.units) {
        const std::size_t at = (u.condition * data.groups + u.group) * 2 + (u.signal ? 1 : 0);
        trials[at] += u.trials;
        yes[at] += u.yes;
    }
    for (std::size_t i = 0; i < trials.size(); ++i) {
        if (trials[i] > 0 && (yes[i] == 0 || yes[i] == trials[i])) return true;
    }
    return false;
}

}  // namespace sdt::model
