#include "batch/cell_counts.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "analysis/study/text_input.h"
#include "batch/table_error.h"
#include "batch/table_reader.h"

namespace sdt::batch {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Gives each distinct text a number in order of first appearance; the text
// of the row before is checked first, since logs keep a participant's and a
// condition's trials together.
class Names {
public:
    std::uint32_t Number(std::string_view text)
    {
        if (last_ && names_[*last_] == text) return *last_;
        auto [at, added] = numbers_.try_emplace(std::string(text), static_cast<std::uint32_t>(names_.size()));
        if (added) names_.push_back(at->first);
        last_ = at->second;
        return at->second;
    }
    const std::string& operator[](std::uint32_t number) const { return names_[number]; }

private:
    std::unordered_map<std::string, std::uint32_t> numbers_;
    std::vector<std::string> names_;
    std::optional<std::uint32_t> last_;
};

// The cells as they are found: numbered participant and condition, counts.
class Tally {
public:
    // The cell of a participant and condition, made at its first row.
    Cell& At(std::uint32_t participant, std::uint32_t condition, long line, bool& isNew)
    {
        const std::uint64_t key = (std::uint64_t{participant} << 32) | condition;
        isNew = false;
        if (lastKey_ != key || !last_) {
            auto [at, added] = index_.try_emplace(key, cells_.size());
            if (added) {
                cells_.push_back({});
                order_.push_back({participant, condition});
                cells_.back().line = line;
                isNew = true;
            }
            lastKey_ = key;
            last_ = true;
            lastIndex_ = at->second;
        }
        return cells_[lastIndex_];
    }

    // By participant, then condition, each numbered in order of first appearance.
    std::vector<Cell> Ordered(const Names& participants, const Names& conditions)
    {
        std::vector<std::size_t> order(cells_.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return order_[a] < order_[b]; });
        std::vector<Cell> out;
        out.reserve(cells_.size());
        for (std::size_t i : order) {
            Cell& cell = cells_[i];
            cell.participant = participants[order_[i].first];
            cell.condition = conditions[order_[i].second];
            out.push_back(std::move(cell));
        }
        return out;
    }

private:
    std::vector<Cell> cells_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> order_;
    std::unordered_map<std::uint64_t, std::size_t> index_;
    std::uint64_t lastKey_ = 0;
    bool last_ = false;
    std::size_t lastIndex_ = 0;
};

// Each participant's group, which must not change.
class Groups {
public:
    void Check(std::uint32_t participant, std::string_view group, const std::string& name, long line)
    {
        if (participant >= groups_.size()) groups_.resize(participant + 1);
        auto& known = groups_[participant];
        if (!known) {
            known = {std::string(group), line};
        } else if (known->first != group) {
            throw TableError(TableProblem::GroupChanges, line, Quoted(name), Quoted(group),
                             Quoted(known->first) + " on line " + std::to_string(known->second));
        }
    }
    const std::string& Of(std::uint32_t participant) const { return groups_[participant]->first; }

private:
    std::vector<std::optional<std::pair<std::string, long>>> groups_;
};

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

class CellReader {
public:
    CellReader(const CellsInput& input, const CsvRecord& header, const RoleColumns& roles)
        : input_(input), header_(header), roles_(roles), filter_(input.where, header),
          stimulus_(input.stimulus ? *input.stimulus : StimulusWords()),
          response_(input.response ? *input.response : roles[Role::Correct] ? AccuracyWords() : ResponseWords())
    {
    }

    void ReadTrials(CsvReader& records)
    {
        const std::size_t stimulusColumn = *roles_[Role::Stimulus];
        const bool accuracy = !roles_[Role::Response];
        const std::size_t responseColumn = accuracy ? *roles_[Role::Correct] : *roles_[Role::Response];
        EachRow(records, [&](const CsvRecord& record) {
            if (!Take(record)) return;
            const std::string_view stimulusText = record[stimulusColumn];
            const std::optional<bool> signal = stimulus_.Read(stimulusText);
            if (!signal) Unknown(record, stimulusColumn, stimulusText, stimulus_.Accepted("signal", "noise"), "--signal and --noise");
            const std::string_view responseText = record[responseColumn];
            std::optional<bool> yes = response_.Read(responseText);
            if (!yes) {
                if (!Trimmed(responseText).empty()) {
                    Unknown(record, responseColumn, responseText,
                            accuracy ? response_.Accepted("correct", "incorrect") : response_.Accepted("yes", "no"),
                            "--yes and --no");
                }
                if (input_.missing == MissingResponse::Skip) return;
                if (input_.missing == MissingResponse::Refuse) {
                    throw TableError(TableProblem::EmptyResponse, record.line(), Quoted(header_[responseColumn]));
                }
                yes = accuracy ? !*signal : false;  // no answer: "no", right on a noise trial
            }
            // A correct answer on a signal trial is a hit, a wrong one on a noise trial a false alarm.
            const bool said = accuracy ? (*signal ? *yes : !*yes) : *yes;
            Cell& cell = CellOf(record);
            if (*signal) {
                ++cell.signalTrials;
                if (said) ++cell.hits;
            } else {
                ++cell.noiseTrials;
                if (said) ++cell.falseAlarms;
            }
        });
    }

    void ReadCounts(CsvReader& records)
    {
        using study::InputField;
        EachRow(records, [&](const CsvRecord& record) {
            if (!Take(record)) return;
            bool isNew = false;
            Cell& cell = CellOf(record, &isNew);
            if (!isNew) {
                throw TableError(TableProblem::DuplicateCell, record.line(), CellName(record), std::to_string(cell.line));
            }
            try {
                cell.hits = Count(record, Role::Hits, InputField::Hits);
                cell.falseAlarms = Count(record, Role::FalseAlarms, InputField::FalseAlarms);
                cell.signalTrials = roles_[Role::SignalTrials]
                                        ? Count(record, Role::SignalTrials, InputField::SignalTrials)
                                        : cell.hits + Count(record, Role::Misses, InputField::Misses);
                cell.noiseTrials = roles_[Role::NoiseTrials]
                                       ? Count(record, Role::NoiseTrials, InputField::NoiseTrials)
                                       : cell.falseAlarms +
                                             Count(record, Role::CorrectRejections, InputField::CorrectRejections);
            } catch (const study::InputError& refused) {
                cell.refused = refused;
                cell.refusedColumn = refusedColumn_;
            }
        });
    }

    std::vector<Cell> Finish()
    {
        std::vector<Cell> cells = tally_.Ordered(participants_, conditions_);
        if (roles_[Role::Group]) {
            for (Cell& cell : cells) cell.group = groups_.Of(participants_.Number(cell.participant));
        }
        return cells;
    }

    std::vector<TableError> setAside;
    std::uint64_t setAsideCount = 0;

private:
    // Takes each row; a row that cannot be taken either stops the reading or,
    // where rows are set aside, is left out with its reason. A row throws
    // before it changes any count.
    template <class Take>
    void EachRow(CsvReader& records, Take take)
    {
        CsvRecord record;
        while (records.Next(record)) {
            if (!input_.setRowsAside) {
                take(record);
                continue;
            }
            try {
                take(record);
            } catch (TableError& problem) {
                if (setAside.size() < kMaxSetAside) setAside.push_back(std::move(problem));
                ++setAsideCount;
            }
        }
    }

    // Whether the record is kept; checks its participant and group.
    bool Take(const CsvRecord& record)
    {
        if (record.size() != header_.size()) {
            throw TableError(TableProblem::FieldCount, record.line(), std::to_string(record.size()),
                             std::to_string(header_.size()));
        }
        if (!filter_.Keeps(record)) return false;
        const std::size_t column = *roles_[Role::Participant];
        if (Trimmed(record[column]).empty()) {
            throw TableError(TableProblem::EmptyParticipant, record.line(), Quoted(header_[column]));
        }
        return true;
    }

    Cell& CellOf(const CsvRecord& record, bool* isNewOut = nullptr)
    {
        const std::uint32_t participant = participants_.Number(Trimmed(record[*roles_[Role::Participant]]));
        if (roles_[Role::Group]) {
            groups_.Check(participant, Trimmed(record[*roles_[Role::Group]]), participants_[participant],
                          record.line());
        }
        const std::uint32_t condition =
            conditions_.Number(roles_[Role::Condition] ? Trimmed(record[*roles_[Role::Condition]]) : std::string_view());
        bool isNew = false;
        Cell& cell = tally_.At(participant, condition, record.line(), isNew);
        if (isNewOut) *isNewOut = isNew;
        return cell;
    }

    std::string CellName(const CsvRecord& record) const
    {
        std::string name = "participant " + Quoted(Trimmed(record[*roles_[Role::Participant]]));
        if (roles_[Role::Condition]) name += " in condition " + Quoted(Trimmed(record[*roles_[Role::Condition]]));
        return name;
    }

    long double Count(const CsvRecord& record, Role role, study::InputField field)
    {
        refusedColumn_ = std::string(header_[*roles_[role]]);
        return study::ReadCount(record[*roles_[role]], 0, field);
    }

    [[noreturn]] void Unknown(const CsvRecord& record, std::size_t column, std::string_view value,
                              const std::string& accepted, const char* options) const
    {
        throw TableError(TableProblem::UnknownValue, record.line(), Quoted(header_[column]), std::string(value),
                         "it takes " + accepted + " (in any case); " + options + " name others");
    }

    const CellsInput& input_;
    const CsvRecord& header_;
    const RoleColumns& roles_;
    RowFilter filter_;
    ValueReader stimulus_;
    ValueReader response_;
    Names participants_;
    Names conditions_;
    Groups groups_;
    Tally tally_;
    std::string refusedColumn_;
};

}  // namespace

Cells ReadCells(ByteSource& in, const CellsInput& input, DialectChoice dialect)
{
    TableShape shape;
    shape.fits = [&](const CsvRecord& header) { return HasLayout(header, input.columns); };
    TableReader table(in, shape, dialect);
    const CsvRecord& header = table.header();
    RoleColumns roles = FindRoles(header, input.columns);
    const Layout layout = SettleLayout(header, roles, input.columns, input.layout);
    CellReader reader(input, header, roles);
    if (layout == Layout::Trials) reader.ReadTrials(table.records());
    else reader.ReadCounts(table.records());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < header.size(); ++i) names.emplace_back(header[i]);
    return {reader.Finish(), table.dialect(), roles[Role::Group].has_value(), std::move(names), roles, layout,
            std::move(reader.setAside), reader.setAsideCount};
}

}  // namespace sdt::batch
