#include "table/table_reader.h"

#include <algorithm>
#include <cstring>

namespace sdt::table {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kChunk = 1 << 16;
// More than this without the header's end means the header passes a record
// limit, whatever the delimiter.
constexpr std::size_t kMaxHeaderBytes = 2 * kMaxRecordBytes + 3 * kMaxRecordFields + 4096;

// Follows the bytes read so far until the first record ends, outside
// quotes, whatever the delimiter: after the byte order mark and the blank
// lines before it, however the reads cut them.
class FirstRecordEnd {
public:
    bool Found(std::string_view bytes)
    {
        if (at_ == 0) {
            if (bytes.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(bytes)) return false;
            if (bytes.starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();
        }
        for (; at_ < bytes.size(); ++at_) {
            const char c = bytes[at_];
            if (!started_ && (c == '\r' || c == '\n')) continue;
            started_ = true;
            if (c == '"') quoted_ = !quoted_;
            if (c == '\n' && !quoted_) return true;
        }
        return false;
    }

private:
    std::size_t at_ = 0;
    bool started_ = false;
    bool quoted_ = false;
};

// UTF-16 starts with its byte order mark, and writes ASCII letters with a
// NUL before or after each.
bool LooksUtf16(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;
    const std::string_view head = bytes.substr(0, 64);
    std::size_t nuls = 0;
    for (char c : head) nuls += c == '\0';
    return head.size() >= 4 && nuls * 3 >= head.size();
}

}  // namespace

// Gives the bytes read to settle the header again, then the rest.
class TableReader::Replay final : public ByteSource {
public:
    explicit Replay(ByteSource& source) : source_(source) {}

    std::string bytes;

    std::size_t Read(char* buffer, std::size_t size) override
    {
        if (at_ < bytes.size()) {
            const std::size_t n = std::min(size, bytes.size() - at_);
            std::memcpy(buffer, bytes.data() + at_, n);
            at_ += n;
            if (at_ == bytes.size()) std::string().swap(bytes), at_ = 0;
            return n;
        }
        return ended_ ? 0 : source_.Read(buffer, size);
    }

    // Reads until the bytes hold the first record, the end, or too much.
    void ReadHeader()
    {
        FirstRecordEnd end;
        try {
            while (!end.Found(bytes) && bytes.size() < kMaxHeaderBytes) {
                const std::size_t had = bytes.size();
                bytes.resize(had + kChunk);
                const std::size_t n = source_.Read(bytes.data() + had, kChunk);
                bytes.resize(had + n);
                if (n == 0) {
                    ended_ = true;
                    break;
                }
            }
        } catch (const ReadFailed& failed) {
            throw TableError({.problem = TableProblem::ReadFailed,
                              .line = 1 + std::count(bytes.begin(), bytes.end(), '\n'),
                              .reason = failed.reason()});
        }
        if (std::string_view(bytes).starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();
    }

    std::string_view Unread() const { return std::string_view(bytes).substr(at_); }

private:
    ByteSource& source_;
    std::size_t at_ = 0;
    bool ended_ = false;
};

TableReader::~TableReader() = default;

TableReader::TableReader(ByteSource& source, const TableShape& shape, DialectChoice choice)
    : replay_(std::make_unique<Replay>(source)), results_(shape.results)
{
    replay_->ReadHeader();
    const std::string headerBytes(replay_->Unread());
    if (LooksUtf16(headerBytes)) throw TableError(TableProblem::Utf16, 1);
    const auto hasRequired = [&](const CsvRecord& header) { return HasColumns(header, shape.required); };
    dialect_ = SettleDialect(headerBytes, shape.fits ? shape.fits : hasRequired, choice);
    reader_ = std::make_unique<CsvReader>(*replay_, dialect_.delimiter);
    if (!reader_->Next(header_)) throw TableError(TableProblem::NoHeader, 1);
    columns_ = MatchColumns(header_, shape, [&] { return HeaderLooks(headerBytes, header_, dialect_.delimiter); });
}

std::string TableReader::OutputHeader() const
{
    std::string line;
    AppendPassThrough(line, header_);
    for (const std::string& name : results_) {
        AppendCsvField(line, name, dialect_.delimiter);
        line += dialect_.delimiter;
    }
    if (!line.empty()) line.pop_back();
    return line + "\r\n";
}

void TableReader::AppendPassThrough(std::string& line, const CsvRecord& record) const
{
    for (std::size_t i : columns_.passThrough()) {
        AppendCsvField(line, record[i], dialect_.delimiter);
        line += dialect_.delimiter;
    }
}

}  // namespace sdt::table
