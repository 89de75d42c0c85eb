/*
 * Splits bytes into CSV records and quotes fields for writing. CsvReader works from one buffer
 * that Fill renews once at_ reaches end_; Get and Peek take single bytes, while Next scans longer
 * runs in the buffer itself. Field texts are joined in the record's text_ with their ends in
 * ends_, so a record used again for the next call keeps its memory.
 */
#include "table/csv.h"

namespace sdt::table {

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

}  // namespace

void CsvRecord::Trim()
{
    // Swapping with a new string releases the memory, which clear() would keep. The text goes with
    // it, so trim only when the fields are no longer needed.
    if (text_.capacity() > kBufferSize) std::string().swap(text_);
    if (ends_.capacity() > 1024) std::vector<std::uint32_t>().swap(ends_);
}

CsvReader::CsvReader(ByteSource& source, char delimiter) : source_(source), delimiter_(delimiter), buffer_(kBufferSize)
{
}

bool CsvReader::Fill()
{
    // Once the end is seen the source is not read again; a terminal could otherwise give more
    // after its end.
    if (ended_) return false;
    try {
        end_ = source_.Read(buffer_.data(), buffer_.size());
    } catch (const ReadFailed& failed) {
        throw TableError({.problem = TableProblem::ReadFailed, .line = line_, .reason = failed.reason()});
    }
    at_ = 0;
    ended_ = end_ == 0;
    return !ended_;
}

void CsvReader::Append(CsvRecord& record, const char* from, std::size_t count)
{
    // The text never exceeds the limit, so this subtraction cannot wrap around, whereas adding
    // count to the size could.
    if (count > kMaxRecordBytes - record.text_.size()) {
        throw TableError(TableProblem::RecordTooLong, recordLine_);
    }
    record.text_.append(from, count);
}

void CsvReader::EndField(CsvRecord& record)
{
    if (record.ends_.size() == kMaxRecordFields) {
        throw TableError(TableProblem::TooManyFields, recordLine_);
    }
    // Fields "a", "" and "bc" give the text abc with ends 1, 1 and 3. The limit on the text keeps
    // ends within 32 bits.
    record.ends_.push_back(static_cast<std::uint32_t>(record.text_.size()));
}

bool CsvReader::Next(CsvRecord& record)
{
    record.text_.clear();
    record.ends_.clear();
    // Blank lines between records carry no record.
    while (Peek() == '\r' || Peek() == '\n') {
        if (Get() == '\r' && Peek() != '\n') throw TableError(TableProblem::CarriageReturn, line_);
    }
    if (Peek() == kEnd) return false;
    // Taken after the blank lines, so that size faults name the line the record began on, even
    // when quoted fields span several.
    recordLine_ = line_;
    record.line_ = line_;

    // Whole runs of plain bytes are taken from the buffer at once.
    for (;;) {
        int c = 0;
        if (Peek() == '"') {
            Get();
            // An unclosed quote swallows the rest of the input, so the fault names the line where
            // it opened.
            const long opened = line_;
            for (;;) {
                if (at_ == end_ && !Fill()) throw TableError(TableProblem::UnclosedQuote, opened);
                std::size_t i = at_;
                while (i < end_ && buffer_[i] != '"') line_ += buffer_[i++] == '\n';
                Append(record, buffer_.data() + at_, i - at_);
                at_ = i;
                // The buffer ended inside the field; the run so far is already appended, and the
                // loop refills and goes on.
                if (i == end_) continue;
                Get();
                // A second quote right after the first stands for one quote in the text: "a""b"
                // reads a"b.
                if (Peek() != '"') break;
                Get();
                Append(record, "\"", 1);
            }
            c = Get();
            if (c != delimiter_ && c != '\n' && c != '\r' && c != kEnd) {
                throw TableError(TableProblem::TextAfterQuote, line_);
            }
        } else {
            for (;;) {
                // The end of input also ends a field, so a last record without a line break still
                // counts, and "a," gives two fields, the second empty.
                if (at_ == end_ && !Fill()) {
                    c = kEnd;
                    break;
                }
                std::size_t i = at_;
                while (i < end_ && buffer_[i] != delimiter_ && buffer_[i] != '\n' && buffer_[i] != '\r' &&
                       buffer_[i] != '"') {
                    ++i;
                }
                Append(record, buffer_.data() + at_, i - at_);
                at_ = i;
                if (i == end_) continue;
                c = Get();
                if (c == '"') throw TableError(TableProblem::QuoteInField, line_);
                break;
            }
        }
        EndField(record);
        if (c == delimiter_) continue;
        if (c == '\r' && Get() != '\n') throw TableError(TableProblem::CarriageReturn, line_);
        return true;
    }
}

void AppendCsvField(std::string& out, std::string_view field, char delimiter)
{
    bool plain = true;
    for (const char c : field) plain = plain && c != delimiter && c != '"' && c != '\r' && c != '\n';
    if (plain) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        // Doubles each inner quote, the form Next turns back into one.
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace sdt::table
