#include "runs/cell_counts.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "analysis/study/text_input.h"
#include "runs/data_error.h"
#include "table/columns.h"
#include "table/table_error.h"
#include "table/table_reader.h"
#include "table/text.h"

namespace sdt::runs {

using table::Trimmed;

namespace {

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
    std::optional<std::uint32_t> Find(std::string_view text)
    {
        if (last_ && names_[*last_] == text) return last_;
        const auto at = numbers_.find(std::string(text));
        if (at == numbers_.end()) return std::nullopt;
        last_ = at->second;
        return last_;
    }
    const std::string& operator[](std::uint32_t number) const { return names_[number]; }
    std::size_t size() const { return names_.size(); }
    const std::vector<std::string>& names() const { return names_; }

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
    std::vector<Cell>& All() { return cells_; }
    // The number of the cell At returned last, while the reading lasts.
    std::size_t LastIndex() const { return lastIndex_; }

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
            cell.participantNumber = order_[i].first;
            cell.conditionNumber = order_[i].second;
            cell.participant = participants[cell.participantNumber];
            cell.condition = conditions[cell.conditionNumber];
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

// A trial counted in a cell, or in an item's share of it.
template <class Counts>
void AddTrial(Counts& counts, bool signal, bool said)
{
    if (signal) {
        ++counts.signalTrials;
        if (said) ++counts.hits;
    } else {
        ++counts.noiseTrials;
        if (said) ++counts.falseAlarms;
    }
}

template <class Counts>
void AddCounts(Counts& counts, const ItemCounts& row)
{
    counts.hits += row.hits;
    counts.falseAlarms += row.falseAlarms;
    counts.signalTrials += row.signalTrials;
    counts.noiseTrials += row.noiseTrials;
}

// Each participant's group, which must not change; a row without one
// leaves it to the participant's other rows.
class Groups {
public:
    // Returns whether the group is new to the study.
    bool Check(std::uint32_t participant, std::string_view group, const std::string& name, long line)
    {
        if (participant >= groups_.size()) groups_.resize(participant + 1);
        auto& known = groups_[participant];
        if (!known) {
            known = {std::string(group), line};
            return names_.insert(known->first).second;
        }
        if (known->first != group) {
            throw DataError({.problem = DataProblem::GroupChanges,
                             .line = line,
                             .value = std::string(group),
                             .otherValue = known->first,
                             .participant = name,
                             .firstLine = known->second});
        }
        return false;
    }
    std::string Of(std::uint32_t participant) const
    {
        return participant < groups_.size() && groups_[participant] ? groups_[participant]->first : std::string();
    }
    std::size_t Count() const { return names_.size(); }
    const std::unordered_set<std::string>& names() const { return names_; }

private:
    std::vector<std::optional<std::pair<std::string, long>>> groups_;
    std::unordered_set<std::string> names_;
};

class CellReader {
public:
    CellReader(const CellsInput& input, const table::CsvRecord& header, const RoleColumns& roles, char decimal)
        : input_(input), header_(header), roles_(roles), filter_(input.where, header, decimal),
          stimulus_(input.stimulus ? *input.stimulus : StimulusWords()),
          response_(input.response         ? *input.response
                    : roles[Role::Correct] ? AccuracyWords()
                                           : ResponseWords()),
          maxLevels_(input.maxLevels ? *input.maxLevels : kDefaultMaxLevels), decimal_(decimal)
    {
    }

    void ReadTrials(table::CsvReader& records)
    {
        const std::size_t stimulusColumn = *roles_[Role::Stimulus];
        const bool accuracy = !roles_[Role::Response];
        const std::size_t responseColumn = accuracy ? *roles_[Role::Correct] : *roles_[Role::Response];
        EachRow(records, [&](const table::CsvRecord& record) {
            if (!Take(record)) return;
            const std::optional<bool> signal = SignalOf(record, stimulusColumn);
            if (!signal) return;
            const std::string_view responseText = record[responseColumn];
            std::optional<bool> yes = response_.Read(responseText);
            if (!yes) {
                if (!Missing(responseText)) {
                    Unknown(record, responseColumn, responseText, response_, accuracy ? Role::Correct : Role::Response);
                }
                if (input_.missing == MissingResponse::Refuse) {
                    Refuse(DataProblem::EmptyResponse, record, responseColumn);
                }
                if (input_.missing == MissingResponse::Skip) {
                    ++trialsLeftOut_;
                    return;
                }
                ++trialsCountedNo_;
                yes = accuracy ? !*signal : false;  // no answer: "no", right on a noise trial
            }
            // A correct answer on a signal trial is a hit, a wrong one on a noise trial a false alarm.
            const bool said = accuracy ? (*signal ? *yes : !*yes) : *yes;
            const std::optional<std::string_view> itemText = ItemText(record, input_.missing == MissingResponse::Skip);
            if (roles_[Role::Item] && !itemText) {
                ++trialsLeftOut_;
                return;
            }
            Cell& cell = CellOf(record);
            AddTrial(cell, *signal, said);
            if (itemText) {
                bool isNew = false;
                AddTrial(ItemIn(cell, *itemText, record.line(), isNew), *signal, said);
            }
        });
    }

    // A rating log: each trial's rating (or yes/no and confidence) counted
    // by its value; the values become the scale's levels in Finish.
    void ReadRatedTrials(table::CsvReader& records)
    {
        const std::size_t stimulusColumn = *roles_[Role::Stimulus];
        const bool confidence = !roles_[Role::Rating];
        const std::size_t ratingColumn = confidence ? *roles_[Role::Confidence] : *roles_[Role::Rating];
        EachRow(records, [&](const table::CsvRecord& record) {
            if (!Take(record)) return;
            const std::optional<bool> signal = SignalOf(record, stimulusColumn);
            if (!signal) return;
            std::size_t key = 0;
            if (confidence) {
                const std::size_t responseColumn = *roles_[Role::Response];
                const std::string_view responseText = record[responseColumn];
                const std::optional<bool> yes = response_.Read(responseText);
                if (!yes && !Missing(responseText)) {
                    Unknown(record, responseColumn, responseText, response_, Role::Response);
                }
                if (!yes) {
                    // Half of the rating is missing.
                    if (input_.missing != MissingResponse::Skip)
                        Refuse(DataProblem::EmptyRating, record, responseColumn);
                    ++trialsLeftOut_;
                    return;
                }
                if (!RatingKey(record, ratingColumn, key)) return;
                key = 2 * key + (*yes ? 1 : 0);
            } else if (!RatingKey(record, ratingColumn, key)) {
                return;
            }
            Cell& cell = CellOf(record);
            std::vector<long double>& counts = *signal ? cell.ratingSignal : cell.ratingNoise;
            if (counts.size() <= key) counts.resize(key + 1, 0);
            ++counts[key];
        });
    }

    // A count table of ratings: each row one cell's counts by level.
    void ReadRatingCounts(table::CsvReader& records, const std::vector<std::size_t>& signal,
                          const std::vector<std::size_t>& noise)
    {
        EachRow(records, [&](const table::CsvRecord& record) {
            if (!Take(record)) return;
            bool isNew = false;
            Cell& cell = CellOf(record, &isNew);
            if (!isNew) SecondRow(record, std::nullopt, cell.line);
            try {
                for (const bool isSignal : {true, false}) {
                    std::vector<long double>& counts = isSignal ? cell.ratingSignal : cell.ratingNoise;
                    for (std::size_t column : isSignal ? signal : noise) {
                        refusedColumn_ = std::string(header_[column]);
                        const study::InputField field = isSignal ? study::InputField::SignalTrials
                                                                 : study::InputField::NoiseTrials;
                        const long double count = study::ReadCount(record[column], {decimal_, input_.naWords}, 0,
                                                                   field);
                        if (count > study::kMaxCount)
                            throw study::InputError(study::InputErrorKind::CountTooLarge, 0, field);
                        counts.push_back(count);
                    }
                }
            } catch (const study::InputError& refused) {
                cell.refused = refused;
                cell.refusedColumn = refusedColumn_;
                cell.ratingSignal.clear();
                cell.ratingNoise.clear();
            }
        });
    }

    void ReadCounts(table::CsvReader& records)
    {
        using study::InputField;
        EachRow(records, [&](const table::CsvRecord& record) {
            if (!Take(record)) return;
            const std::optional<std::string_view> itemText = ItemText(record);
            bool isNew = false;
            Cell& cell = CellOf(record, &isNew);
            // With items a cell has a row for each; one row holds one item's counts.
            ItemCounts* item = itemText ? &ItemIn(cell, *itemText, record.line(), isNew) : nullptr;
            if (!isNew) SecondRow(record, itemText, item ? item->line : cell.line);
            try {
                ItemCounts row;
                row.hits = Count(record, Role::Hits, InputField::Hits);
                row.falseAlarms = Count(record, Role::FalseAlarms, InputField::FalseAlarms);
                row.signalTrials = roles_[Role::SignalTrials]
                                       ? Count(record, Role::SignalTrials, InputField::SignalTrials)
                                       : row.hits + Count(record, Role::Misses, InputField::Misses);
                row.noiseTrials = roles_[Role::NoiseTrials] ? Count(record, Role::NoiseTrials, InputField::NoiseTrials)
                                                            : row.falseAlarms + Count(record, Role::CorrectRejections,
                                                                                      InputField::CorrectRejections);
                if (item) {
                    // The cell's sums cannot show an item's own count beyond its trials.
                    refusedColumn_ = std::string(header_[*roles_[Role::Hits]]);
                    if (row.hits > row.signalTrials) {
                        throw study::InputError(study::InputErrorKind::HitsExceedTrials, 0, InputField::Hits);
                    }
                    refusedColumn_ = std::string(header_[*roles_[Role::FalseAlarms]]);
                    if (row.falseAlarms > row.noiseTrials) {
                        throw study::InputError(study::InputErrorKind::FalseAlarmsExceedTrials, 0,
                                                InputField::FalseAlarms);
                    }
                    AddCounts(*item, row);
                }
                AddCounts(cell, row);
            } catch (const study::InputError& refused) {
                cell.refused = refused;
                cell.refusedColumn = refusedColumn_;
            }
        });
    }

    // The cells, once every row is read; throws DataError where a trial
    // log has a condition level for fewer than ten of its rows on average.
    Cells Finish(long headerLine, bool trials)
    {
        std::vector<std::string> ratingLevels;
        if (roles_[Role::Rating] || roles_[Role::Confidence]) ratingLevels = SettleRatings();
        for (std::size_t k = 1; k <= input_.signalCounts.size(); ++k) ratingLevels.push_back(std::to_string(k));
        if (trials && !input_.maxLevels) {
            for (const Role role : {Role::Condition, Role::Group}) {
                const std::size_t levels = role == Role::Condition ? conditions_.size() : groups_.Count();
                if (levels > kFewLevels && levels * kRowsPerLevel > rows_) {
                    TooManyLevels(role, headerLine, levels, rows_);
                }
            }
        }
        Cells out;
        out.cells = tally_.Ordered(participants_, conditions_);
        if (roles_[Role::Group]) {
            for (Cell& cell : out.cells) cell.group = groups_.Of(cell.participantNumber);
        }
        out.participants = participants_.names();
        out.conditions = conditions_.names();
        out.items = items_.names();
        out.ratingLevels = std::move(ratingLevels);
        if (!input_.conditionOrder.empty()) OrderConditions(out, headerLine);
        if (!input_.groupOrder.empty()) {
            std::vector<std::string> present(groups_.names().begin(), groups_.names().end());
            std::sort(present.begin(), present.end());  // a level left out is named the same each time
            CheckOrder(Role::Group, input_.groupOrder, present, headerLine);
            out.groupOrder = input_.groupOrder;
        }
        out.rowsRead = rowsRead_;
        out.rows = rows_;
        out.trialsLeftOut = trialsLeftOut_;
        out.trialsCountedNo = trialsCountedNo_;
        out.rowsNotNumber = filter_.notNumbers();
        out.firstNotNumber = filter_.firstNotNumber();
        return out;
    }

    std::vector<RowSetAside> setAside;
    std::uint64_t setAsideCount = 0;
    std::vector<std::string> valuesSeen;  // the ratings' numbers where no order was given

private:
    // Takes each row; a row that cannot be taken either stops the reading or,
    // where rows are set aside, is left out with its reason. A row throws
    // before it changes any count.
    template <class Take>
    void EachRow(table::CsvReader& records, Take take)
    {
        table::CsvRecord record;
        while (records.Next(record)) {
            ++rowsRead_;
            if (!input_.setRowsAside) {
                take(record);
                continue;
            }
            try {
                take(record);
            } catch (table::TableError& problem) {
                SetAside(std::move(problem));
            } catch (DataError& problem) {
                // The table, not the row.
                if (problem.problem() == DataProblem::TooManyLevels || problem.problem() == DataProblem::TooManyRatings)
                    throw;
                SetAside(std::move(problem));
            }
        }
    }

    void SetAside(RowSetAside problem)
    {
        if (setAside.size() < kMaxSetAside) setAside.push_back(std::move(problem));
        ++setAsideCount;
    }

    // Whether the record is kept; checks its participant and group.
    bool Take(const table::CsvRecord& record)
    {
        if (record.size() != header_.size()) {
            ++rows_;
            throw table::TableError({.problem = table::TableProblem::FieldCount,
                                     .line = record.line(),
                                     .fields = record.size(),
                                     .headerFields = header_.size()});
        }
        if (!filter_.Keeps(record)) return false;
        ++rows_;
        const std::size_t column = *roles_[Role::Participant];
        if (Trimmed(record[column]).empty()) {
            Refuse(DataProblem::EmptyParticipant, record, column);
        }
        return true;
    }

    Cell& CellOf(const table::CsvRecord& record, bool* isNewOut = nullptr)
    {
        const std::uint32_t participant = participants_.Number(Trimmed(record[*roles_[Role::Participant]]));
        if (roles_[Role::Group]) {
            const std::string_view group = Trimmed(record[*roles_[Role::Group]]);
            if (!Missing(group) && groups_.Check(participant, group, participants_[participant], record.line()) &&
                groups_.Count() > maxLevels_) {
                TooManyLevels(Role::Group, header_.line(), maxLevels_);
            }
        }
        const std::size_t knownConditions = conditions_.size();
        const std::uint32_t condition = conditions_.Number(
            roles_[Role::Condition] ? Trimmed(record[*roles_[Role::Condition]]) : std::string_view());
        if (conditions_.size() > knownConditions && conditions_.size() > maxLevels_) {
            TooManyLevels(Role::Condition, header_.line(), maxLevels_);
        }
        bool isNew = false;
        Cell& cell = tally_.At(participant, condition, record.line(), isNew);
        if (isNewOut) *isNewOut = isNew;
        return cell;
    }

    // A count table's second row of one cell (or of one item in it).
    [[noreturn]] void SecondRow(const table::CsvRecord& record, std::optional<std::string_view> item,
                                long firstLine) const
    {
        const std::optional<std::size_t> condition = roles_[Role::Condition];
        throw DataError({.problem = DataProblem::DuplicateCell,
                         .line = record.line(),
                         .participant = std::string(Trimmed(record[*roles_[Role::Participant]])),
                         .condition = condition ? std::string(Trimmed(record[*condition])) : std::string(),
                         .item = item ? std::string(*item) : std::string(),
                         .role = condition ? std::optional(Role::Condition) : std::nullopt,
                         .firstLine = firstLine});
    }

    // The row's stimulus: signal or noise; none where a missing one leaves
    // the trial out (a trial of no known kind counts as neither; --missing no
    // is about responses).
    std::optional<bool> SignalOf(const table::CsvRecord& record, std::size_t column)
    {
        const std::string_view text = record[column];
        const std::optional<bool> signal = stimulus_.Read(text);
        if (signal) return signal;
        if (!Missing(text)) Unknown(record, column, text, stimulus_, Role::Stimulus);
        if (input_.missing != MissingResponse::Skip) Refuse(DataProblem::MissingStimulus, record, column);
        ++trialsLeftOut_;
        return std::nullopt;
    }

    // The row's item, where there is an item column; refuses a row without
    // one, or where `skip` (a trial's, under --missing skip) gives none.
    std::optional<std::string_view> ItemText(const table::CsvRecord& record, bool skip = false) const
    {
        if (!roles_[Role::Item]) return std::nullopt;
        const std::size_t column = *roles_[Role::Item];
        const std::string_view text = Trimmed(record[column]);
        if (text.empty() || Missing(text)) {
            if (skip) return std::nullopt;
            Refuse(DataProblem::EmptyItem, record, column);
        }
        return text;
    }

    // The item's share of the cell CellOf returned last, made at its first row.
    ItemCounts& ItemIn(Cell& cell, std::string_view text, long line, bool& isNew)
    {
        const std::uint32_t item = items_.Number(text);
        const auto [at, added] = itemAt_.try_emplace((std::uint64_t{tally_.LastIndex()} << 32) | item,
                                                     static_cast<std::uint32_t>(cell.items.size()));
        if (added) cell.items.push_back({.item = item, .line = line});
        isNew = added;
        return cell.items[at->second];
    }

    // The number of the row's rating value among those seen; false where a
    // missing value leaves the trial out. A rating cannot be counted as
    // "no": short of skipping, a missing one is refused.
    bool RatingKey(const table::CsvRecord& record, std::size_t column, std::size_t& key)
    {
        const std::string_view text = Trimmed(record[column]);
        if (text.empty() || Missing(text)) {
            if (input_.missing != MissingResponse::Skip) Refuse(DataProblem::EmptyRating, record, column);
            ++trialsLeftOut_;
            return false;
        }
        if (const std::optional<std::uint32_t> known = ratingTexts_.Find(text)) {
            key = *known;
            return true;
        }
        // A new value is numbered only once its place on the scale is known:
        // a row set aside for it leaves every value its place.
        long double rank = 0;
        if (!input_.ratingOrder.empty()) {
            const auto at = std::find(input_.ratingOrder.begin(), input_.ratingOrder.end(), WordKey(text));
            if (at == input_.ratingOrder.end()) {
                throw DataError({.problem = DataProblem::UnknownRating,
                                 .line = record.line(),
                                 .column = std::string(header_[column]),
                                 .value = std::string(text),
                                 .given = input_.ratingOrder});
            }
            rank = static_cast<long double>(at - input_.ratingOrder.begin());
        } else if (const std::optional<long double> number = table::ReadNumber(text, decimal_)) {
            rank = *number;
        } else {
            throw DataError({.problem = DataProblem::RatingNotNumber,
                             .line = record.line(),
                             .column = std::string(header_[column]),
                             .value = std::string(text)});
        }
        if (ratingTexts_.size() >= kMaxRatingLevels) {
            throw DataError({.problem = DataProblem::TooManyRatings,
                             .line = header_.line(),
                             .column = std::string(header_[column]),
                             .levels = kMaxRatingLevels});
        }
        key = ratingTexts_.Number(text);
        ratingRanks_.push_back(rank);
        return true;
    }

    // The scale, each cell's counts moved onto it: the order given, levels
    // no trial used included, as a count table's columns are; else the
    // numbers seen in ascending order. A confidence's values go on either
    // side of the middle, the surest "no" first and the surest "yes" last.
    std::vector<std::string> SettleRatings()
    {
        const bool confidence = !roles_[Role::Rating];
        const bool ordered = !input_.ratingOrder.empty();
        std::vector<std::uint32_t> order(ratingTexts_.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return ratingRanks_[a] < ratingRanks_[b]; });
        // Each text's place on the scale of values, and each place's name.
        std::vector<std::size_t> placeOf(ratingTexts_.size());
        std::vector<std::string> names = ordered ? input_.ratingOrder : std::vector<std::string>();
        for (std::size_t r = 0; r < order.size(); ++r) {
            const std::uint32_t text = order[r];
            placeOf[text] = ordered ? static_cast<std::size_t>(ratingRanks_[text]) : r;
            if (!ordered) names.push_back(ratingTexts_[text]);
        }
        // A place named by the table keeps the table's spelling.
        if (ordered) {
            for (std::size_t r = order.size(); r-- > 0;) names[placeOf[order[r]]] = ratingTexts_[order[r]];
        }
        if (!ordered) valuesSeen = names;
        const std::size_t m = names.size();
        std::vector<std::size_t> levelOf(confidence ? 2 * ratingTexts_.size() : ratingTexts_.size());
        std::vector<std::string> levels(confidence ? 2 * m : m);
        for (std::size_t text = 0; text < ratingTexts_.size(); ++text) {
            const std::size_t r = placeOf[text];
            if (!confidence) {
                levelOf[text] = r;
                continue;
            }
            levelOf[2 * text] = m - 1 - r;
            levelOf[2 * text + 1] = m + r;
        }
        for (std::size_t r = 0; r < m; ++r) {
            if (!confidence) {
                levels[r] = names[r];
                continue;
            }
            levels[m - 1 - r] = "no " + names[r];
            levels[m + r] = "yes " + names[r];
        }
        for (Cell& cell : tally_.All()) {
            for (std::vector<long double>* counts : {&cell.ratingNoise, &cell.ratingSignal}) {
                std::vector<long double> onScale(levels.size(), 0);
                for (std::size_t key = 0; key < counts->size(); ++key) onScale[levelOf[key]] += (*counts)[key];
                *counts = std::move(onScale);
            }
        }
        return levels;
    }

    long double Count(const table::CsvRecord& record, Role role, study::InputField field)
    {
        refusedColumn_ = std::string(header_[*roles_[role]]);
        return study::ReadCount(record[*roles_[role]], {decimal_, input_.naWords}, 0, field);
    }

    bool Missing(std::string_view text) const { return study::IsMissingValue(text, input_.naWords); }

    // Stops the reading: the column has more levels than a study has.
    // Refuses an order that names a level the table lacks or leaves one out.
    void CheckOrder(Role role, const std::vector<std::string>& order, const std::vector<std::string>& levels,
                    long headerLine) const
    {
        const std::unordered_set<std::string> named(order.begin(), order.end());
        const std::unordered_set<std::string> present(levels.begin(), levels.end());
        const auto refuse = [&](DataProblem problem, const std::string& level) {
            throw DataError({.problem = problem, .line = headerLine, .value = level, .role = role});
        };
        for (const std::string& level : order) {
            if (!present.count(level)) refuse(DataProblem::UnknownLevel, level);
        }
        for (const std::string& level : levels) {
            if (!named.count(level)) refuse(DataProblem::MissingLevel, level);
        }
    }

    // Numbers the conditions in the order asked for, and puts each
    // participant's cells in it.
    void OrderConditions(Cells& out, long headerLine) const
    {
        CheckOrder(Role::Condition, input_.conditionOrder, out.conditions, headerLine);
        std::unordered_map<std::string, std::uint32_t> rank;
        for (std::size_t i = 0; i < input_.conditionOrder.size(); ++i) {
            rank.emplace(input_.conditionOrder[i], static_cast<std::uint32_t>(i));
        }
        for (Cell& cell : out.cells) cell.conditionNumber = rank.at(cell.condition);
        std::stable_sort(out.cells.begin(), out.cells.end(), [](const Cell& a, const Cell& b) {
            return a.participantNumber != b.participantNumber ? a.participantNumber < b.participantNumber
                                                              : a.conditionNumber < b.conditionNumber;
        });
        out.conditions = input_.conditionOrder;
    }

    // Over `levels` where `rows` is 0, else `levels` in as many rows.
    [[noreturn]] void TooManyLevels(Role role, long headerLine, std::size_t levels, std::uint64_t rows = 0) const
    {
        throw DataError({.problem = DataProblem::TooManyLevels,
                         .line = headerLine,
                         .column = std::string(header_[*roles_[role]]),
                         .role = role,
                         .levels = levels,
                         .rows = static_cast<std::size_t>(rows)});
    }

    [[noreturn]] void Unknown(const table::CsvRecord& record, std::size_t column, std::string_view value,
                              const ValueReader& values, Role valuesOf) const
    {
        throw DataError({.problem = DataProblem::UnknownValue,
                         .line = record.line(),
                         .column = std::string(header_[column]),
                         .value = std::string(value),
                         .values = values.words(),
                         .valuesOf = valuesOf});
    }

    // A field empty, or holding a missing value.
    [[noreturn]] void Refuse(DataProblem problem, const table::CsvRecord& record, std::size_t column) const
    {
        throw DataError({.problem = problem,
                         .line = record.line(),
                         .column = std::string(header_[column]),
                         .value = std::string(Trimmed(record[column]))});
    }

    const CellsInput& input_;
    const table::CsvRecord& header_;
    const RoleColumns& roles_;
    table::RowFilter filter_;
    ValueReader stimulus_;
    ValueReader response_;
    Names participants_;
    Names conditions_;
    Groups groups_;
    Names items_;
    Names ratingTexts_;
    std::vector<long double> ratingRanks_;  // of each rating text: its place in the order given, or its number
    std::unordered_map<std::uint64_t, std::uint32_t> itemAt_;  // a cell's number and an item's: where in its items
    Tally tally_;
    std::string refusedColumn_;
    std::size_t maxLevels_;
    char decimal_;
    std::uint64_t rowsRead_ = 0, rows_ = 0;
    std::uint64_t trialsLeftOut_ = 0, trialsCountedNo_ = 0;

    // A trial log's conditions should each have this many rows or more on
    // average; below, a column of trial-by-trial values was likely chosen.
    static constexpr std::size_t kRowsPerLevel = 10;
    static constexpr std::size_t kFewLevels = 20;  // any log may have this many
};

}  // namespace

namespace {

std::vector<std::string> HeaderNames(const table::CsvRecord& header)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < header.size(); ++i) names.emplace_back(header[i]);
    return names;
}

// The columns of a rating count table's levels, in the order named.
std::vector<std::size_t> CountColumns(const table::CsvRecord& header, const std::vector<std::string>& names)
{
    std::vector<std::size_t> columns;
    for (const std::string& name : names) {
        std::optional<std::size_t> at;
        for (std::size_t i = 0; i < header.size() && !at; ++i) {
            if (table::NameKey(header[i]) == table::NameKey(name)) at = i;
        }
        if (!at) {
            throw DataError({.problem = DataProblem::RatingCountsMissing,
                             .line = header.line(),
                             .column = name,
                             .header = HeaderNames(header)});
        }
        columns.push_back(*at);
    }
    return columns;
}

// Each level's counts in a column of their own, none of them the
// participant's, condition's or group's.
void CheckCountColumns(const table::CsvRecord& header, const RoleColumns& roles, const std::vector<std::size_t>& signal,
                       const std::vector<std::size_t>& noise)
{
    std::vector<std::pair<std::size_t, std::optional<Role>>> taken;
    for (const Role role : {Role::Participant, Role::Condition, Role::Group}) {
        if (roles[role]) taken.emplace_back(*roles[role], role);
    }
    for (const std::vector<std::size_t>* columns : {&signal, &noise}) {
        for (const std::size_t column : *columns) {
            for (const auto& [other, role] : taken) {
                if (other != column) continue;
                throw DataError({.problem = DataProblem::ColumnTwice,
                                 .line = header.line(),
                                 .column = std::string(header[column]),
                                 .role = role});
            }
            taken.emplace_back(column, std::nullopt);
        }
    }
}

}  // namespace

Cells ReadCells(table::ByteSource& in, const CellsInput& input, table::DialectChoice dialect)
{
    const bool ratingCounts = !input.signalCounts.empty();
    table::TableShape shape;
    shape.fits = [&](const table::CsvRecord& header) {
        if (ratingCounts) {
            try {
                return FindRoles(header, input.columns, input.groupByName)[Role::Participant].has_value();
            } catch (const DataError& refused) {
                return refused.problem() == DataProblem::ColumnTwice;
            }
        }
        return HasLayout(header, input.columns, input.groupByName);
    };
    table::TableReader table(in, shape, dialect);
    const table::CsvRecord& header = table.header();
    RoleColumns roles = FindRoles(header, input.columns, input.groupByName);
    if (ratingCounts && !roles[Role::Participant]) {
        throw DataError({.problem = DataProblem::MissingRoles,
                         .line = header.line(),
                         .layout = Layout::Counts,
                         .needs = {{Role::Participant, {}}},
                         .missing = {{Role::Participant, {}}},
                         .header = HeaderNames(header)});
    }
    // Settled before the reader is made: a log with both a response and an
    // accuracy column is read by one of them, and the reader's words follow.
    const Layout layout = ratingCounts ? Layout::Counts : SettleLayout(header, roles, input.columns, input.layout);
    CellReader reader(input, header, roles, table.dialect().decimal);
    if (ratingCounts) {
        const std::vector<std::size_t> signal = CountColumns(header, input.signalCounts);
        const std::vector<std::size_t> noise = CountColumns(header, input.noiseCounts);
        CheckCountColumns(header, roles, signal, noise);
        reader.ReadRatingCounts(table.records(), signal, noise);
    } else if (layout == Layout::Trials && (roles[Role::Rating] || roles[Role::Confidence])) {
        // The order is the scale, each of its values a level.
        if (input.ratingOrder.size() > kMaxRatingLevels) {
            const Role rating = roles[Role::Rating] ? Role::Rating : Role::Confidence;
            throw DataError({.problem = DataProblem::TooManyRatings,
                             .line = header.line(),
                             .column = std::string(header[*roles[rating]]),
                             .levels = kMaxRatingLevels});
        }
        reader.ReadRatedTrials(table.records());
    } else if (layout == Layout::Trials) {
        reader.ReadTrials(table.records());
    } else {
        reader.ReadCounts(table.records());
    }
    Cells cells = reader.Finish(header.line(), layout == Layout::Trials);
    cells.header = HeaderNames(header);
    cells.dialect = table.dialect();
    cells.grouped = roles[Role::Group].has_value();
    cells.roles = roles;
    cells.layout = layout;
    cells.setAside = std::move(reader.setAside);
    cells.setAsideCount = reader.setAsideCount;
    cells.ratingValuesSeen = std::move(reader.valuesSeen);
    return cells;
}

}  // namespace sdt::runs
