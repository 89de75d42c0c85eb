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
    Numbering participants(study.participants), conditions(study.conditions), groups(study.groups);
    study.results.reserve(cells.cells.size());
    for (const Cell& cell : cells.cells) {
        const std::size_t p = participants.Of(cell.participant);
        const std::size_t c = conditions.Of(cell.condition);
        if (cells.grouped) {
            const std::size_t g = groups.Of(cell.group);
            if (study.groupOf.size() <= p) study.groupOf.resize(p + 1);
            study.groupOf[p] = g;
        }
        study.results.push_back(ComputeCell(cell, correction));
        if (study.cellAt.size() <= p) study.cellAt.resize(p + 1);
        if (study.cellAt[p].size() <= c) study.cellAt[p].resize(c + 1);
        study.cellAt[p][c] = study.results.size() - 1;
    }
    for (auto& row : study.cellAt) row.resize(study.conditions.size());
    study.cells = std::move(cells);
    return study;
}

group::IndexData IndexDataOf(const StudyCells& study, GroupIndex index)
{
    group::IndexData data;
    data.participants = study.participants;
    data.conditions = study.conditions;
    data.groups = study.groups;
    data.groupOf = study.groupOf;
    data.testEachParticipant = index == GroupIndex::DPrime || index == GroupIndex::C;
    for (const auto& row : study.cellAt) {
        std::vector<std::optional<group::IndexData::Value>> values;
        for (const auto& cell : row) {
            const auto& indices = cell ? study.results[*cell].indices : std::nullopt;
            values.push_back(indices ? ValueOf(*indices, index) : std::nullopt);
        }
        data.values.push_back(std::move(values));
    }
    return data;
}

}  // namespace sdt::batch
