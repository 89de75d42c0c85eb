#include "runs/roles.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "runs/data_error.h"
#include "table/columns.h"

namespace sdt::runs {

namespace {

constexpr Role kRoles[] = {
    Role::Participant,       Role::Condition,    Role::Group,       Role::Item,   Role::Stimulus,
    Role::Response,          Role::Correct,      Role::Hits,        Role::Misses, Role::FalseAlarms,
    Role::CorrectRejections, Role::SignalTrials, Role::NoiseTrials, Role::Rating, Role::Confidence};

// The names researchers give each role's column, as NameKey writes them.
std::vector<std::string_view> Aliases(Role role)
{
    switch (role) {
    case Role::Participant: return {"participant", "subject", "subj", "id", "pid", "participantid", "subjectid"};
    case Role::Condition: return {"condition", "cond"};
    case Role::Group: return {};
    case Role::Item: return {};
    case Role::Stimulus: return {"stimulus", "stim", "target", "trialtype", "itemtype", "signal"};
    case Role::Response: return {"response", "resp"};
    case Role::Correct: return {"correct", "accuracy", "acc"};
    case Role::Hits: return {"hits", "hit"};
    case Role::Misses: return {"misses", "miss"};
    case Role::FalseAlarms: return {"fas", "fa", "falsealarms"};
    case Role::CorrectRejections: return {"crs", "cr", "correctrejections"};
    case Role::SignalTrials: return {"signaltrials", "nsignal"};
    case Role::NoiseTrials: return {"noisetrials", "nnoise"};
    // Only ever named: a yes/no study may keep a confidence column it is not analysed by.
    case Role::Rating: return {};
    case Role::Confidence: return {};
    }
    return {};
}

std::vector<RoleNeed> Needs(Layout layout, bool rated)
{
    if (layout == Layout::Trials && rated) return {{Role::Participant, {}}, {Role::Stimulus, {}}};
    if (layout == Layout::Trials)
        return {{Role::Participant, {}}, {Role::Stimulus, {}}, {Role::Response, Role::Correct}};
    return {{Role::Participant, {}},
            {Role::Hits, {}},
            {Role::Misses, Role::SignalTrials},
            {Role::FalseAlarms, {}},
            {Role::CorrectRejections, Role::NoiseTrials}};
}

std::vector<std::string> HeaderColumns(const table::CsvRecord& header)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < header.size(); ++i) names.emplace_back(header[i]);
    return names;
}

}  // namespace

std::string_view RoleCode(Role role)
{
    switch (role) {
    case Role::Participant: return "participant";
    case Role::Condition: return "condition";
    case Role::Group: return "group";
    case Role::Item: return "item";
    case Role::Stimulus: return "stimulus";
    case Role::Response: return "response";
    case Role::Correct: return "correct";
    case Role::Hits: return "hits";
    case Role::Misses: return "misses";
    case Role::FalseAlarms: return "fas";
    case Role::CorrectRejections: return "crs";
    case Role::SignalTrials: return "signal-trials";
    case Role::NoiseTrials: return "noise-trials";
    case Role::Rating: return "rating";
    case Role::Confidence: return "confidence";
    }
    return {};
}

RoleColumns FindRoles(const table::CsvRecord& header, const RoleNames& named, bool groupByName)
{
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < header.size(); ++i) keys.push_back(table::NameKey(header[i]));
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
        roles[role] = find(table::NameKey(name));
        if (!roles[role]) {
            throw DataError({.problem = DataProblem::NamedColumnMissing,
                             .line = header.line(),
                             .column = name,
                             .role = role,
                             .header = HeaderColumns(header)});
        }
        taken.push_back(*roles[role]);
    }
    // A column named for one role is not found by name for another.
    for (Role role : kRoles) {
        if (roles[role] || !named[static_cast<std::size_t>(role)].empty()) continue;
        const std::vector<std::string_view> aliases = role == Role::Group && groupByName
                                                          ? std::vector<std::string_view>{"group"}
                                                          : Aliases(role);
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
            throw DataError({.problem = DataProblem::GroupIsParticipant,
                             .line = header.line(),
                             .column = std::string(header[*group])});
        }
    }
    // Only named roles can share a column: one found by name skips those taken.
    for (std::size_t b = 1; b < kRoleCount; ++b) {
        for (std::size_t a = 0; a < b; ++a) {
            if (named[a].empty() || named[b].empty() || roles[kRoles[a]] != roles[kRoles[b]]) continue;
            throw DataError({.problem = DataProblem::ColumnTwice,
                             .line = header.line(),
                             .column = std::string(header[*roles[kRoles[a]]]),
                             .role = kRoles[a],
                             .otherRole = kRoles[b]});
        }
    }
    return roles;
}

bool HasLayout(const table::CsvRecord& header, const RoleNames& named, bool groupByName)
{
    try {
        const RoleColumns roles = FindRoles(header, named, groupByName);
        return roles[Role::Participant] && (roles[Role::Hits] || roles[Role::Stimulus]);
    } catch (const DataError& refused) {
        // The header split so as to show the columns named, though one twice.
        return refused.problem() == DataProblem::ColumnTwice;
    }
}

Layout SettleLayout(const table::CsvRecord& header, RoleColumns& roles, const RoleNames& named,
                    std::optional<Layout> chosen)
{
    const long line = header.line();
    const bool counts = roles[Role::Hits] || roles[Role::FalseAlarms] || roles[Role::Misses] ||
                        roles[Role::CorrectRejections];
    const bool trials = roles[Role::Stimulus] || roles[Role::Response] || roles[Role::Correct] || roles[Role::Rating];
    if (!chosen && counts == trials) {
        throw DataError(
            {.problem = DataProblem::UnknownLayout, .line = line, .both = counts, .header = HeaderColumns(header)});
    }
    const Layout layout = chosen ? *chosen : counts ? Layout::Counts : Layout::Trials;
    const auto isNamed = [&](Role role) { return !named[static_cast<std::size_t>(role)].empty(); };
    if (layout == Layout::Trials && roles[Role::Response] && roles[Role::Correct]) {
        if (isNamed(Role::Correct) && !isNamed(Role::Response))
            roles[Role::Response].reset();
        else if (!isNamed(Role::Correct))
            roles[Role::Correct].reset();
    }
    // A rating is the whole answer; a confidence needs the yes/no response it qualifies.
    const bool rated = roles[Role::Rating].has_value();
    std::vector<RoleNeed> needs = Needs(layout, rated);
    if (roles[Role::Confidence] && !rated) needs.push_back({Role::Response, {}});
    std::vector<std::pair<Role, std::string>> found;
    std::vector<RoleNeed> missing;
    for (const RoleNeed& need : needs) {
        const bool first = roles[need.role].has_value();
        const bool second = need.orElse && roles[*need.orElse];
        if (first && second) {
            throw DataError({.problem = DataProblem::AmbiguousRoles,
                             .line = line,
                             .column = std::string(header[*roles[need.role]]),
                             .otherColumn = std::string(header[*roles[*need.orElse]]),
                             .role = need.role,
                             .otherRole = need.orElse});
        }
        if (first || second) {
            const Role role = first ? need.role : *need.orElse;
            found.emplace_back(role, std::string(header[*roles[role]]));
        } else {
            missing.push_back(need);
        }
    }
    if (!missing.empty()) {
        throw DataError({.problem = DataProblem::MissingRoles,
                         .line = line,
                         .layout = layout,
                         .needs = std::move(needs),
                         .missing = std::move(missing),
                         .found = std::move(found),
                         .header = HeaderColumns(header)});
    }
    return layout;
}

}  // namespace sdt::runs
