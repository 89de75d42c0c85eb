#include "analysis/group/index.h"

namespace sdt::group {

namespace {

constexpr GroupIndex kIndices[] = {GroupIndex::DPrime, GroupIndex::C,      GroupIndex::LnBeta,
                                   GroupIndex::Lambda, GroupIndex::APrime, GroupIndex::BDoublePrime,
                                   GroupIndex::H,      GroupIndex::F};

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

}  // namespace sdt::group
