#pragma once

#include <optional>
#include <string_view>

namespace sdt::group {

// The indices a group analysis takes.
enum class GroupIndex { DPrime, C, LnBeta, Lambda, APrime, BDoublePrime, H, F };

std::string_view IndexCode(GroupIndex index);   // "dprime", as --index and the tables write it
std::string_view IndexLabel(GroupIndex index);  // "d'", as the report writes it
std::optional<GroupIndex> IndexNamed(std::string_view code);

}  // namespace sdt::group
