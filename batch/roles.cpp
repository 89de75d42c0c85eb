#include "batch/roles.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "batch/table_error.h"

namespace sdt::batch {

namespace {

constexpr Role kRoles[] = {Role::Participant, Role::Condition,   Role::Group,       Role::Stimulus,
                           Role::Response,    Role::Correct,     Role::Hits,        Role::Misses,
                           Role::FalseAlarms, Role::CorrectRejections, Role::SignalTrials, Role::NoiseTrials};

// The names researchers give each role's column, as NameKey writes them.
std::vector<std::string_view> Aliases(Role role)
{
    switch (role) {
    case Role::Participant: return {"participant", "subject", "subj", "id", "pid", "participantid", "subjectid"};
    case Role::Condition: return {"condition", "cond"};
    case Role::Group: return {};
    case Role::Stimulus: return {"stimulus", "stim", "target", "trialtype", "itemtype", "signal"};
    case Role::Response: return {"response", "resp"};
    case Role::Correct: return {"correct", "accuracy", "acc"};
    case Role::Hits: return {"hits", "hit"};
    case Role::Misses: return {"misses", "miss"};
    case Role::FalseAlarms: return {"fas", "fa", "falsealarms"};
    case Role::CorrectRejections: return {"crs", "cr", "correctrejections"};
    case Role::SignalTrials: return {"signaltrials", "nsignal"};
    case Role::NoiseTrials: return {"noisetrials", "nnoise"};
    }
    return {};
}

// The roles a layout needs; a pair is "one of the two".
struct Need {
    Role role;
    std::optional<Role> orElse;
};

std::vector<Need> Needs(Layout layout)
{
    if (layout == Layout::Trials) return {{Role::Participant, {}}, {Role::Stimulus, {}}, {Role::Response, Role::Correct}};
    return {{Role::Participant, {}},
            {Role::Hits, {}},
            {Role::Misses, Role::SignalTrials},
            {Role::FalseAlarms, {}},
            {Role::CorrectRejections, Role::NoiseTrials}};
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string NeedName(const Need& need)
{
    std::string name(RoleName(need.role));
    if (need.orElse) name += " or " + std::string(RoleName(*need.orElse));
    return name;
}

std::string Listed(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += i == 0 ? "" : i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

std::string HeaderColumns(const CsvRecord& header)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < header.size() && i < 12; ++i) names.push_back(Quoted(header[i].substr(0, 40)));
    if (header.size() > 12) names.push_back("...");
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

std::string_view RoleName(Role role)
{
    switch (role) {
    case Role::Participant: return "participant";
    case Role::Condition: return "condition";
    case Role::Group: return "group";
    case Role::Stimulus: return "stimulus";
    case Role::Response: return "response";
    case Role::Correct: return "correct";
    case Role::Hits: return "hits";
    case Role::Misses: return "misses";
    case Role::FalseAlarms: return "false alarms";
    case Role::CorrectRejections: return "correct rejections";
    case Role::SignalTrials: return "signal trials";
    case Role::NoiseTrials: return "noise trials";
    }
    return {};
}

std::string_view RoleOption(Role role)
{
    switch (role) {
    case Role::Participant: return "--participant";
    case Role::Condition: return "--condition";
    case Role::Group: return "--group";
    case Role::Stimulus: return "--stimulus";
    case Role::Response: return "--response";
    case Role::Correct: return "--correct";
    case Role::Hits: return "--hits";
    case Role::Misses: return "--misses";
    case Role::FalseAlarms: return "--fas";
    case Role::CorrectRejections: return "--crs";
    case Role::SignalTrials: return "--signal-trials";
    case Role::NoiseTrials: return "--noise-trials";
    }
    return {};
}

std::string_view LayoutName(Layout layout)
{
    switch (layout) {
    case Layout::Trials: return "trials";
    case Layout::Counts: return "counts";
    }
    return {};
}

std::string NameKey(std::string_view name)
{
    std::string key;
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '_' || c == '-') continue;
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

RoleColumns FindRoles(const CsvRecord& header, const RoleNames& named, bool groupByName)
{
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < header.size(); ++i) keys.push_back(NameKey(header[i]));
    const auto find = [&](std::string_view key) -> std::optional<std::size_t> {
        const auto at = std::find(keys.begin(), keys.end(), key);
        if (at == keys.end()) return std::nullopt;
        return static_cast<std::size_t>(at - keys.begin());
    };
    RoleColumns roles;
    std::vector<std::size_t> taken;
    for (Role role : kRoles) {
        const std::string& name = named[static_cast<std::size_t>(role)];
        if (name.empty()) continue;
        roles[role] = find(NameKey(name));
        if (!roles[role]) {
            throw TableError(TableProblem::NamedColumnMissing, header.line(), Quoted(name),
                             std::string(RoleOption(role)) + "; the header has the columns " + HeaderColumns(header));
        }
        taken.push_back(*roles[role]);
    }
    // A column named for one role is not found by name for another.
    for (Role role : kRoles) {
        if (roles[role] || !named[static_cast<std::size_t>(role)].empty()) continue;
        const std::vector<std::string_view> aliases =
            role == Role::Group && groupByName ? std::vector<std::string_view>{"group"} : Aliases(role);
        for (std::string_view alias : aliases) {
            const std::optional<std::size_t> at = find(alias);
            if (at && std::find(taken.begin(), taken.end(), *at) == taken.end()) {
                roles[role] = at;
                break;
            }
        }
    }
    // A group of each participant alone is no group: the participant column
    // was named where the group's was meant.
    if (const std::optional<std::size_t> group = roles[Role::Group]) {
        const auto aliases = Aliases(Role::Participant);
        const bool participantsName = std::find(aliases.begin(), aliases.end(), keys[*group]) != aliases.end();
        if (roles[Role::Participant] == group || (!roles[Role::Participant] && participantsName)) {
            throw TableError(TableProblem::GroupIsParticipant, header.line(), Quoted(header[*group]));
        }
    }
    return roles;
}

bool HasLayout(const CsvRecord& header, const RoleNames& named, bool groupByName)
{
    try {
        const RoleColumns roles = FindRoles(header, named, groupByName);
        return roles[Role::Participant] && (roles[Role::Hits] || roles[Role::Stimulus]);
    } catch (const TableError&) {
        return false;
    }
}

Layout SettleLayout(const CsvRecord& header, RoleColumns& roles, const RoleNames& named, std::optional<Layout> chosen)
{
    const long line = header.line();
    const bool counts = roles[Role::Hits] || roles[Role::FalseAlarms] || roles[Role::Misses] ||
                        roles[Role::CorrectRejections];
    const bool trials = roles[Role::Stimulus] || roles[Role::Response] || roles[Role::Correct];
    if (!chosen && counts == trials) {
        throw TableError(TableProblem::UnknownLayout, line, {},
                         std::string(counts ? "the header has columns of both" : "the header has columns of neither") +
                             " (its columns are " + HeaderColumns(header) + "); --layout trials or --layout counts "
                             "says which it is");
    }
    const Layout layout = chosen ? *chosen : counts ? Layout::Counts : Layout::Trials;
    const auto isNamed = [&](Role role) { return !named[static_cast<std::size_t>(role)].empty(); };
    if (layout == Layout::Trials && roles[Role::Response] && roles[Role::Correct]) {
        if (isNamed(Role::Correct) && !isNamed(Role::Response)) roles[Role::Response].reset();
        else if (!isNamed(Role::Correct)) roles[Role::Correct].reset();
    }
    std::vector<std::string> found, missing;
    for (const Need& need : Needs(layout)) {
        const bool first = roles[need.role].has_value();
        const bool second = need.orElse && roles[*need.orElse];
        if (first && second) {
            throw TableError(TableProblem::AmbiguousRoles, line, NeedName(need),
                             Quoted(header[*roles[need.role]]) + " and " + Quoted(header[*roles[*need.orElse]]) +
                                 "; " + std::string(RoleOption(need.role)) + " or " +
                                 std::string(RoleOption(*need.orElse)) + " chooses");
        }
        if (first || second) {
            const Role role = first ? need.role : *need.orElse;
            found.push_back(std::string(RoleName(role)) + " (" + Quoted(header[*roles[role]]) + ")");
        } else {
            missing.push_back(NeedName(need));
        }
    }
    if (!missing.empty()) {
        std::vector<std::string> needed;
        for (const Need& need : Needs(layout)) needed.push_back(NeedName(need));
        throw TableError(TableProblem::MissingRoles, line, std::string(LayoutName(layout)),
                         Listed(needed) + "; found " + (found.empty() ? "none" : Listed(found)) + "; not found " +
                             Listed(missing) + "; the header has the columns " + HeaderColumns(header) +
                             " (--participant, --stimulus and the like name a column)");
    }
    return layout;
}

}  // namespace sdt::batch
