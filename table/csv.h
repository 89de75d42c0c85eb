#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "table/byte_source.h"
#include "table/table_error.h"

namespace sdt::table {

// The largest record a reader takes: far above any real table (a
// spreadsheet row is at most 16,384 cells), and small enough that memory
// stays bounded whatever the input.
inline constexpr std::size_t kMaxRecordFields = 16384;
inline constexpr std::size_t kMaxRecordBytes = 1 << 20;  // of field text

// One record: its fields, and the line it began on.
class CsvRecord {
public:
    std::size_t size() const { return ends_.size(); }
    std::string_view operator[](std::size_t i) const
    {
        const std::uint32_t from = i ? ends_[i - 1] : 0;
        return std::string_view(text_).substr(from, ends_[i] - from);
    }
    long line() const { return line_; }
    std::size_t bytes() const { return text_.size(); }
    // What the record holds on to, itself included.
    std::size_t memory() const { return sizeof *this + text_.capacity() + ends_.capacity() * sizeof(std::uint32_t); }
    // Gives back memory a very long record left behind.
    void Trim();

private:
    friend class CsvReader;
    std::string text_;                 // the fields, one after another
    std::vector<std::uint32_t> ends_;  // where each field ends in text_
    long line_ = 0;
};

// Reads RFC 4180 records one at a time: fields separated by `delimiter`,
// optionally in double quotes (which may hold delimiters, line breaks and
// doubled quotes), records ending in CR LF or LF. Blank lines are skipped.
// A record with more than kMaxRecordFields fields or kMaxRecordBytes bytes
// of text is refused at its line; so is a failed read, with the system's
// reason, and no record is returned from a part read before it.
class CsvReader {
public:
    explicit CsvReader(ByteSource& source, char delimiter = ',');

    // False at the end of the input.
    bool Next(CsvRecord& record);

private:
    static constexpr int kEnd = -1;
    int Get()
    {
        if (at_ == end_ && !Fill()) return kEnd;
        const unsigned char c = static_cast<unsigned char>(buffer_[at_++]);
        if (c == '\n') ++line_;
        return c;
    }
    int Peek()
    {
        if (at_ == end_ && !Fill()) return kEnd;
        return static_cast<unsigned char>(buffer_[at_]);
    }
    bool Fill();
    void Append(CsvRecord& record, const char* from, std::size_t count);
    void EndField(CsvRecord& record);

    ByteSource& source_;
    char delimiter_;
    std::vector<char> buffer_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
    long line_ = 1;
    long recordLine_ = 0;
};

// Appends the field, quoted where it holds the delimiter, a quote or a line
// break.
void AppendCsvField(std::string& out, std::string_view field, char delimiter = ',');

}  // namespace sdt::table
