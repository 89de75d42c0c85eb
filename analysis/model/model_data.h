#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sdt::model {

// The trials of one participant (and item) in one cell, of one kind of
// stimulus: alike in everything the model sees, so only their counts matter.
struct Unit {
    std::size_t participant;
    std::optional<std::size_t> item;
    std::size_t condition;
    std::size_t group;  // 0 without groups
    bool signal;
    long double yes, trials;
};

struct ModelData {
    std::vector<Unit> units;
    std::size_t participants = 0, items = 0, conditions = 0;
    std::size_t groups = 1;  // 1 without groups
};

// How one of the two parameters, the criterion or the sensitivity, varies
// over the cells: by cell (condition by group), by condition and group
// additively, by one factor, or not at all. The fitted model's estimates
// are of the first; the others are its nested models.
enum class Structure { Cell, Additive, Condition, Group, Constant };

struct Design {
    Structure criterion = Structure::Cell, sensitivity = Structure::Cell;
};

// The participants' (and items') random effects: a criterion and a
// sensitivity deviation, correlated or not, or the criterion's alone.
enum class RandomEffects { Correlated, Uncorrelated, Intercept };

// The columns of a structure, and one unit's values in them.
std::size_t ColumnCount(Structure s, const ModelData& data);
void AppendColumns(Structure s, const ModelData& data, const Unit& unit, long double scale,
                   std::vector<long double>& row);

// The fixed-effects row of a unit: the criterion's columns, then the
// sensitivity's times s = +1/2 for signal and -1/2 for noise trials; the
// linear predictor is -c + d' s.
std::vector<long double> FixedRow(const Design& design, const ModelData& data, const Unit& unit);

// The same row's entries that are not 0, in the order of their columns: at
// most six, so that a likelihood's rows take memory and time by the
// units, not by the units times the columns.
struct RowEntry {
    std::uint32_t column;
    long double value;
};
std::vector<RowEntry> FixedEntries(const Design& design, const ModelData& data, const Unit& unit);
inline long double Predictor(std::span<const RowEntry> row, const long double* beta)
{
    long double eta = 0;
    for (const RowEntry& e : row) eta += e.value * beta[e.column];
    return eta;
}

// The variance parameters and fixed effects of the model with a d' and a c
// for every cell: the largest of an analysis's models.
std::size_t ParameterCount(const ModelData& data, RandomEffects random);
// Beyond it the Hessian by differences (about n^2 evaluations) and the
// dense n x n matrices of the fits cannot be had in any sensible time or
// memory, so such a model is refused.
inline constexpr std::size_t kMaxParameters = 1000;

// Whether some cell's signal or noise trials are all yes or all no over
// every participant: the likelihood then grows without bound as that
// cell's d' or c does.
bool Separated(const ModelData& data);

// Whether a fit of `design` at `beta` has run to separation: the data are
// separated for the cell model (which every other design nests in, so
// without that none is), and for the cell model itself that is all; for
// the others, some cell's trials all one way have their fixed predictor
// beyond kSaturated in that direction, where Phi is within 3e-7 of 0 or 1
// and no likelihood short of the supremum puts it.
inline constexpr long double kSaturated = 5;
bool SeparatedAt(const ModelData& data, const Design& design, const std::vector<long double>& beta);

inline long double StimulusCode(const Unit& unit) { return unit.signal ? 0.5L : -0.5L; }

}  // namespace sdt::model
