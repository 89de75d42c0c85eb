#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analysis/group/index.h"
#include "analysis/study/input.h"
#include "runs/cell_counts.h"
#include "runs/roles.h"

namespace sdt::study_window {

// Every choice of the column panel and the options, as the user left them:
// what an analysis file keeps and an undo restores.
struct PanelChoices {
    struct RoleChoice {
        std::string column;  // empty: as the header shows it
        bool none = false;   // None chosen, where a column was found by its name
        bool operator==(const RoleChoice&) const = default;
    };
    std::array<RoleChoice, runs::kRoleCount> roles{};
    std::optional<runs::Layout> layout;  // none: found from the header
    char delimiter = 0;                  // 0: found from the header
    char decimal = 0;                    // 0: found from the separator
    // As typed: comma lists, and the rows kept.
    std::string signal, noise, yes, no, ratingOrder, conditionOrder, groupOrder, where;
    runs::MissingResponse missing = runs::MissingResponse::Refuse;
    study::Correction correction = study::Correction::None;
    int levelTenths = 950;  // the confidence level in tenths of a percent
    std::vector<group::GroupIndex> indices = {group::GroupIndex::DPrime, group::GroupIndex::C};
    group::GroupIndex plotted = group::GroupIndex::DPrime;

    bool operator==(const PanelChoices&) const = default;
};

// Whether the table must be read again to go from one to the other, rather
// than the table read be analysed again.
bool ReadingDiffers(const PanelChoices& a, const PanelChoices& b);

}  // namespace sdt::study_window
