#include "batch/group_data.h"

#include <algorithm>
#include <unordered_map>

namespace sdt::batch {

namespace {

constexpr GroupIndex kIndices[] = {GroupIndex::DPrime, GroupIndex::C,       GroupIndex::LnBeta,
                                   GroupIndex::Lambda, GroupIndex::APrime,  GroupIndex::BDoublePrime,
                                   GroupIndex::H,      GroupIndex::F};

// Numbers names in order of first appearance, found by hashing: a study may
// have many thousands of participants.
class Numbering {
public:
    explicit Numbering(std::vector<std::string>& names) : names_(names) {}
    std::size_t Of(const std::string& name)
    {
        const auto [at, added] = numbers_.try_emplace(name, names_.size());
        if (added) names_.push_back(name);
        return at->second;
    }

private:
    std::vector<std::string>& names_;
    std::unordered_map<std::string, std::size_t> numbers_;
};

// The index's value in a cell, and its standard error where it has one.
std::optional<group::IndexData::Value> ValueOf(const study::SessionIndices& s, GroupIndex index)
{
    const auto with = [](const std::optional<long double>& x, const std::optional<long double>& se)
        -> std::optional<group::IndexData::Value> {
        if (!x) return std::nullopt;
        return group::IndexData::Value{*x, se};
    };
    switch (index) {
    case GroupIndex::DPrime: return with(s.dprime, s.seDprime);
    case GroupIndex::C: return with(s.c, s.seC);
    case GroupIndex::LnBeta: return with(s.lnBeta, std::nullopt);
    case GroupIndex::Lambda: return with(s.lambda, std::nullopt);
    case GroupIndex::APrime: return with(s.aPrime, std::nullopt);
    case GroupIndex::BDoublePrime: return with(s.bDoublePrime, std::nullopt);
    case GroupIndex::H: return group::IndexData::Value{s.h, std::nullopt};
    case GroupIndex::F: return group::IndexData::Value{s.f, std::nullopt};
    }
    return std::nullopt;
}

}  // namespace

std::string_view IndexCode(GroupIndex index)
{
    switch (index) {
    case GroupIndex::DPrime: return "dprime";
    case GroupIndex::C: return "c";
    case GroupIndex::LnBeta: return "lnbeta";
    case GroupIndex::Lambda: return "lambda";
    case GroupIndex::APrime: return "aprime";
    case GroupIndex::BDoublePrime: return "bdoubleprime";
    case GroupIndex::H: return "h";
    case GroupIndex::F: return "f";
    }
    return {};
}

std::string_view IndexLabel(GroupIndex index)
{
    switch (index) {
    case GroupIndex::DPrime: return "d'";
    case GroupIndex::C: return "c";
    case GroupIndex::LnBeta: return "ln beta";
    case GroupIndex::Lambda: return "Lambda";
    case GroupIndex::APrime: return "A'";
    case GroupIndex::BDoublePrime: return "B''";
    case GroupIndex::H: return "h";
    case GroupIndex::F: return "f";
    }
    return {};
}

std::optional<GroupIndex> IndexNamed(std::string_view code)
{
    for (GroupIndex index : kIndices) {
        if (IndexCode(index) == code) return index;
    }
    return std::nullopt;
}

StudyCells ComputeStudyCells(Cells cells, study::Correction correction)
{
    StudyCells study;
    study.conditions = cells.conditions;
    study.conditionColumn = cells.roles[Role::Condition].has_value();
    std::unordered_map<std::string, std::size_t> conditionNumbers;
    for (std::size_t c = 0; c < study.conditions.size(); ++c) conditionNumbers.emplace(study.conditions[c], c);
    Numbering participants(study.participants), groups(study.groups);
    study.results.reserve(cells.cells.size());
    study.conditionOf.reserve(cells.cells.size());
    for (const Cell& cell : cells.cells) {
        const std::size_t p = participants.Of(cell.participant);
        if (p == study.firstCell.size()) {
            study.firstCell.push_back(study.results.size());
            study.groupOf.emplace_back();
            if (cells.grouped && !cell.group.empty()) study.groupOf[p] = groups.Of(cell.group);
        }
        study.conditionOf.push_back(conditionNumbers.at(cell.condition));
        study.results.push_back(ComputeCell(cell, correction));
    }
    study.firstCell.push_back(study.results.size());
    study.cells = std::move(cells);
    return study;
}

std::optional<std::size_t> StudyCells::CellAt(std::size_t participant, std::size_t condition) const
{
    const auto from = conditionOf.begin() + static_cast<std::ptrdiff_t>(firstCell[participant]);
    const auto to = conditionOf.begin() + static_cast<std::ptrdiff_t>(firstCell[participant + 1]);
    const auto at = std::lower_bound(from, to, condition);
    if (at == to || *at != condition) return std::nullopt;
    return static_cast<std::size_t>(at - conditionOf.begin());
}

std::string StudyCells::ConditionLabel(std::size_t condition) const
{
    const std::string& name = conditions[condition];
    if (!name.empty()) return name;
    return conditionColumn ? "(empty)" : "all";
}

group::IndexData IndexDataOf(const StudyCells& study, GroupIndex index)
{
    group::IndexData data;
    data.participants = study.participants;
    data.conditions = study.conditions;
    data.groups = study.groups;
    data.groupOf = study.groupOf;
    data.testEachParticipant = index == GroupIndex::DPrime || index == GroupIndex::C;
    data.values.resize(study.participants.size());
    for (std::size_t p = 0; p < study.participants.size(); ++p) {
        for (std::size_t i = study.firstCell[p]; i < study.firstCell[p + 1]; ++i) {
            const auto& indices = study.results[i].indices;
            if (!indices) continue;
            if (const auto value = ValueOf(*indices, index)) data.values[p].push_back({study.conditionOf[i], *value});
        }
    }
    return data;
}

}  // namespace sdt::batch
