#pragma once

// What the fuzz targets of both batch modes share: running a table at one
// and at two threads, and reading a text's records as a second reader would.
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "runs/comparison_table.h"
#include "runs/data_error.h"
#include "table/csv.h"

namespace fuzz {

// Writes the results of the table read from `in`, with `jobs` threads.
using TableWriter = std::function<void(sdt::table::ByteSource& in, std::ostream& out, unsigned jobs)>;

// The output, which must be the same at one thread as at two; none where
// the table is refused, which must be with an error naming its line.
inline std::optional<std::string> RunAtOneAndTwoThreads(const std::string& input, const TableWriter& write)
{
    std::optional<std::string> outputs[2];
    for (unsigned jobs : {1u, 2u}) {
        std::istringstream in(input);
        sdt::table::StreamSource source(in);
        std::ostringstream out;
        try {
            write(source, out, jobs);
            outputs[jobs - 1] = out.str();
        } catch (const sdt::table::TableError& e) {
            if (e.line() < 1) std::abort();
        } catch (const sdt::runs::DataError& e) {
            if (e.line() < 1) std::abort();
        }
    }
    if (outputs[0] != outputs[1]) std::abort();
    return outputs[0];
}

// The records as a second reader sees them, header included, each handed to
// `record`; -1 where the text is not CSV with that delimiter.
inline long Records(const std::string& text, char delimiter,
                    const std::function<void(const sdt::table::CsvRecord&, long index)>& record = {})
{
    std::istringstream in(text);
    sdt::table::StreamSource source(in);
    sdt::table::CsvReader reader(source, delimiter);
    sdt::table::CsvRecord next;
    long records = 0;
    try {
        while (reader.Next(next)) {
            if (record) record(next, records);
            ++records;
        }
    } catch (const sdt::table::TableError&) {
        return -1;
    }
    return records;
}

// The input as the reader takes it, after a byte order mark.
inline std::string WithoutByteOrderMark(std::string input)
{
    if (input.rfind("\xEF\xBB\xBF", 0) == 0) input.erase(0, 3);
    return input;
}

}  // namespace fuzz
