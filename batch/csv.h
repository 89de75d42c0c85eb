#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sdt {

// Input that is not CSV; what() says which line.
class CsvError : public std::runtime_error {
public:
    CsvError(long line, const std::string& problem);
};

// Reads RFC 4180 records one at a time: comma-separated fields, optionally
// in double quotes (which may hold commas, line breaks and doubled quotes),
// records ending in CR LF or LF. Blank lines are skipped.
class CsvReader {
public:
    explicit CsvReader(std::istream& in) : in_(in) {}

    // False at the end of the input.
    bool Next(std::vector<std::string>& fields);
    // The line on which the record last returned began.
    long RecordLine() const { return recordLine_; }

private:
    int Get();
    int Peek() { return in_.peek(); }

    std::istream& in_;
    long line_ = 1;
    long recordLine_ = 0;
};

// Appends the field, quoted where it holds a comma, a quote or a line break.
void AppendCsvField(std::string& out, std::string_view field);

}  // namespace sdt
