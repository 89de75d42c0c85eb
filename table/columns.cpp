/*
 * Finds where a table's columns stand from the names in its header. MatchColumns compares names by
 * their ColumnKey and puts each header field either among the named columns or among the
 * passed-through ones. The resulting TableColumns is then asked by the shape's own spelling, not
 * the header's. Faults leave as TableError with the header's line.
 */
#include "table/columns.h"

#include <algorithm>

namespace sdt::table {

namespace {

// Keys keep the order of the names, so an index found among the keys also picks the name in the
// shape.
std::vector<std::string> Keys(const std::vector<std::string>& names)
{
    std::vector<std::string> keys;
    for (const std::string& name : names) keys.push_back(ColumnKey(name));
    return keys;
}

// Where the key stands among the keys, or nothing.
std::optional<std::size_t> IndexOf(const std::vector<std::string>& keys, const std::string& key)
{
    const auto found = std::find(keys.begin(), keys.end(), key);
    if (found == keys.end()) return std::nullopt;
    return static_cast<std::size_t>(found - keys.begin());
}

}  // namespace

std::string ColumnKey(std::string_view name)
{
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    std::string key(name);
    for (char& c : key) {
        // Comparing with the ASCII range keeps the result independent of the locale and leaves the
        // bytes of other letters alone.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

std::string NameKey(std::string_view name)
{
    std::string key;
    for (char c : name) {
        // Looser than ColumnKey, so different columns can share a key: "a_b" and "ab" do.
        if (c == ' ' || c == '\t' || c == '_' || c == '-') continue;
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

// True for an empty list of names. A name the header has twice also passes here; MatchColumns
// refuses it.
bool HasColumns(const CsvRecord& header, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        const std::string key = ColumnKey(name);
        bool found = false;
        for (std::size_t i = 0; i < header.size() && !found; ++i) found = ColumnKey(header[i]) == key;
        if (!found) return false;
    }
    return true;
}

// The name must be one that Find knows. MatchColumns guarantees this for required columns; an
// optional one has to be asked for through Find.
std::size_t TableColumns::At(std::string_view name) const { return *Find(name); }

std::optional<std::size_t> TableColumns::Find(std::string_view name) const
{
    for (const auto& [named, field] : named_) {
        if (named == name) return field;
    }
    return std::nullopt;
}

TableColumns MatchColumns(const CsvRecord& header, const TableShape& shape,
                          const std::function<HeaderLook()>& describeHeader)
{
    const long line = header.line();
    const std::vector<std::string> requiredKeys = Keys(shape.required);
    const std::vector<std::string> optionalKeys = Keys(shape.optional);
    const std::vector<std::string> resultKeys = Keys(shape.results);
    std::vector<std::string> passThroughKeys;
    TableColumns columns;
    columns.width_ = header.size();
    const auto name = [&](const std::string& specName, std::size_t field) {
        // Headers "ID" and " id " share a key, so the second finds the shape's name already taken.
        if (columns.Find(specName)) throw TableError({TableProblem::RepeatedColumn, line, specName});
        columns.named_.emplace_back(specName, field);
    };
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string key = ColumnKey(header[i]);
        // Required names are tried first, so a name in both lists counts as required.
        if (const auto k = IndexOf(requiredKeys, key)) {
            name(shape.required[*k], i);
        } else if (const auto k = IndexOf(optionalKeys, key)) {
            name(shape.optional[*k], i);
        } else {
            // Blank names name nothing, so they cannot be mistaken for another.
            if (!key.empty()) {
                const auto refuse = [&](TableProblem problem) {
                    throw TableError({problem, line, std::string(header[i]), true});
                };
                // Only passed-through columns are held against the result names; a required or
                // optional column may share one.
                if (IndexOf(resultKeys, key)) refuse(TableProblem::ResultColumnName);
                if (IndexOf(passThroughKeys, key)) refuse(TableProblem::RepeatedColumn);
                passThroughKeys.push_back(key);
            }
            // Blank-named fields are passed through too, and several may stand in one header.
            columns.passThrough_.push_back(i);
        }
    }
    // Checked after the whole header, as columns may come in any order. The first one missing in
    // the shape's order is reported, and describeHeader is called for this fault alone.
    for (const std::string& required : shape.required) {
        if (!columns.Find(required)) {
            TableFault fault{TableProblem::MissingColumn, line, required};
            fault.header = describeHeader();
            throw TableError(std::move(fault));
        }
    }
    return columns;
}

}  // namespace sdt::table
