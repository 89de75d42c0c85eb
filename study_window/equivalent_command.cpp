/*
 * Writes out the window's current analysis as a terminal command. CommandFor gathers plain,
 * unquoted words: first the subcommand, then the file, then the options for reading the table,
 * then those of the analysis. Only at the end does each word go through ShellWord, so values are
 * joined and compared as they are, and quoting happens once. Choices left at their defaults add no
 * words.
 */
#include "study_window/equivalent_command.h"

#include <QString>

#include <algorithm>
#include <vector>

#include "analysis/group/index.h"
#include "analysis/study/input.h"
#include "runs/roles.h"

namespace sdt::study_window {

namespace {

// {"old", "similar"} gives "old,similar", and an empty list gives an empty text.
std::string Joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : ",") + word;
    return text;
}

// Column, sign and value are joined without spaces: "rt", Greater and "200" give "rt>200", which
// ShellWord later quotes because of the ">".
std::string WhereText(const table::WhereClause& clause)
{
    const char* comparison = "=";
    switch (clause.comparison) {
    case table::Comparison::Equal: comparison = "="; break;
    case table::Comparison::NotEqual: comparison = "!="; break;
    case table::Comparison::Less: comparison = "<"; break;
    case table::Comparison::LessOrEqual: comparison = "<="; break;
    case table::Comparison::Greater: comparison = ">"; break;
    case table::Comparison::GreaterOrEqual: comparison = ">="; break;
    }
    return clause.column + comparison + clause.value;
}

}  // namespace

// An empty word has to become '' or the shell would drop it, hence the test for emptiness.
std::string ShellWord(std::string_view word)
{
    // The ranges are spelled out rather than asked of the locale, so the bytes of a non-ASCII name
    // never count as plain and the name is quoted.
    const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("_-+.,/:=@%").find(c) != std::string_view::npos;
    });
    if (plain) return std::string(word);
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped one and
    // opens them again: it's becomes 'it'\''s'.
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

EquivalentCommand CommandFor(const Source& source, const ReadOptions& reading, const AnalysisOptions& analysis,
                             const Loaded& loaded)
{
    using runs::Role;
    const bool studyTable = loaded.studyTable.has_value();
    // Rating levels among the cells choose roc over group, and below they also decide which
    // options are written.
    const bool rated = loaded.cells && !loaded.cells->ratingLevels.empty();
    std::vector<std::string> words = {"sdtreport"};
    if (studyTable) {
        words.insert(words.end(), {"study", "--batch"});
    } else {
        words.push_back(rated ? "roc" : "group");
    }
    if (!source.path.empty()) words.push_back(source.path);
    const auto option = [&](std::string name, std::string value) {
        words.push_back(std::move(name));
        words.push_back(std::move(value));
    };
    // A zero character means that none was chosen, and the option is left out; the same goes for
    // the decimal mark.
    if (const char delimiter = reading.dialect.delimiter)
        option("--delimiter", delimiter == '\t' ? std::string("tab") : std::string(1, delimiter));
    if (const char decimal = reading.dialect.decimal) option("--decimal", std::string(1, decimal));
    if (!studyTable) {
        const runs::CellsInput& input = reading.input;
        if (input.layout) option("--layout", *input.layout == runs::Layout::Trials ? "trials" : "counts");
        // Every role by its column, as the window read it: the terminal tool
        // takes no column called "group" by its name alone.
        for (std::size_t i = 0; i < runs::kRoleCount; ++i) {
            const Role role = static_cast<Role>(i);
            const std::optional<std::size_t>& at = loaded.roles[role];
            // An index past the header has no name to give, and the item role is not passed on.
            if (!at || *at >= loaded.header.size() || role == Role::Item) continue;
            // Without rating levels the subcommand is group, and these two columns are left out.
            if (!rated && (role == Role::Rating || role == Role::Confidence)) continue;
            // A log with responses is read by them unless the accuracy column is named.
            if (role == Role::Correct && loaded.roles[Role::Response] && input.columns[i].empty()) continue;
            option("--" + std::string(runs::RoleCode(role)), loaded.header[*at]);
        }
        if (input.stimulus) {
            option("--signal", Joined(input.stimulus->yes));
            option("--noise", Joined(input.stimulus->no));
        }
        if (input.response) {
            option("--yes", Joined(input.response->yes));
            option("--no", Joined(input.response->no));
        }
        if (rated && !input.ratingOrder.empty()) option("--rating-order", Joined(input.ratingOrder));
        if (!input.conditionOrder.empty()) option("--levels", "condition=" + Joined(input.conditionOrder));
        if (!input.groupOrder.empty()) option("--levels", "group=" + Joined(input.groupOrder));
        // Refuse writes no option.
        switch (input.missing) {
        case runs::MissingResponse::Refuse: break;
        case runs::MissingResponse::Skip: option("--missing", "skip"); break;
        case runs::MissingResponse::No: option("--missing", "no"); break;
        }
        for (const table::WhereClause& clause : input.where) option("--where", WhereText(clause));
    }
    // Left out for ratings, as is the index list below.
    if (!rated && analysis.settings.correction != study::Correction::None)
        option("--correction", std::string(study::CorrectionCode(analysis.settings.correction)));
    // The literal is a long double like the one compared with, since 0.95 as a double is a
    // different number. Six significant digits are written, with a point whatever the locale: 0.9
    // gives "0.9".
    if (analysis.settings.level != 0.95L)
        option("--level", QString::number(static_cast<double>(analysis.settings.level), 'g', 6).toStdString());
    if (!rated && !studyTable) {
        std::vector<std::string> indices;
        for (group::GroupIndex index : analysis.indices) indices.emplace_back(group::IndexCode(index));
        if (!indices.empty()) option("--index", Joined(indices));
    }
    EquivalentCommand command;
    // Quoted whole, so a list with a space in it, such as "very old,new", stays one argument.
    for (const std::string& word : words) command.text += (command.text.empty() ? "" : " ") + ShellWord(word);
    command.readsStandardInput = source.path.empty();
    return command;
}

}  // namespace sdt::study_window
