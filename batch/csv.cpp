#include "batch/csv.h"

namespace sdt {

CsvError::CsvError(long line, const std::string& problem)
    : std::runtime_error("line " + std::to_string(line) + ": " + problem)
{
}

int CsvReader::Get()
{
    const int c = in_.get();
    if (c == '\n') ++line_;
    return c;
}

bool CsvReader::Next(std::vector<std::string>& fields)
{
    constexpr int kEnd = std::char_traits<char>::eof();
    fields.clear();
    // Blank lines between records carry no record.
    while (Peek() == '\r' || Peek() == '\n') {
        if (Get() == '\r' && Peek() != '\n') throw CsvError(line_, "a carriage return outside quotes");
    }
    if (Peek() == kEnd) return false;
    recordLine_ = line_;

    std::string field;
    for (;;) {
        int c = Get();
        if (c == '"' && field.empty()) {
            const long opened = line_;
            for (;;) {
                c = Get();
                if (c == kEnd) throw CsvError(opened, "a quoted field is not closed");
                if (c == '"') {
                    if (Peek() != '"') break;
                    Get();
                }
                field += static_cast<char>(c);
            }
            c = Get();
            if (c != ',' && c != '\n' && c != '\r' && c != kEnd) {
                throw CsvError(line_, "text after the closing quote of a field");
            }
        } else {
            while (c != ',' && c != '\n' && c != '\r' && c != kEnd) {
                if (c == '"') throw CsvError(line_, "a quote inside an unquoted field");
                field += static_cast<char>(c);
                c = Get();
            }
        }
        fields.push_back(std::move(field));
        field.clear();
        if (c == ',') continue;
        if (c == '\r' && Get() != '\n') throw CsvError(line_, "a carriage return outside quotes");
        return true;
    }
}

void AppendCsvField(std::string& out, std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace sdt
