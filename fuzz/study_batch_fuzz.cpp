// Any bytes given to the study batch mode give either an input error that
// names a line, or one output row for each input record, each with every
// study value, the correction, a known error code and a reason; the same
// with one thread as with several.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "analysis/study/columns.h"
#include "fuzz/table_fuzz.h"
#include "runs/study_table.h"
#include "table/byte_source.h"
#include "table/csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::set<std::string, std::less<>> kCodes = {"",
                                                              "rate_at_bound",
                                                              "out_of_range",
                                                              "undefined",
                                                              "missing_value",
                                                              "not_a_count",
                                                              "count_too_large",
                                                              "no_trials",
                                                              "hits_exceed_trials",
                                                              "false_alarms_exceed_trials",
                                                              "not_a_number",
                                                              "wrong_decimal_separator",
                                                              "too_small",
                                                              "rate_out_of_range"};
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> out = fuzz::RunAtOneAndTwoThreads(
        input, [](sdt::table::ByteSource& in, std::ostream& out, unsigned jobs) {
            sdt::runs::Options options;
            options.digits = 6;
            options.jobs = jobs;
            sdt::runs::WriteStudyTable(in, out, options, {sdt::study::Correction::Half});
        });
    if (!out) return 0;

    // The output's delimiter is the one that ends its header in the three
    // columns every study row ends in; a field of the data cannot fake it.
    char delimiter = ',';
    for (char candidate : {',', ';', '\t'}) {
        sdt::table::StringSource source(*out);
        sdt::table::CsvReader reader(source, candidate);
        sdt::table::CsvRecord header;
        try {
            if (!reader.Next(header) || header.size() < 3) continue;
        } catch (const sdt::table::TableError&) {
            continue;
        }
        const std::size_t n = header.size();
        if (header[n - 3] == "correction" && header[n - 2] == "error_code" && header[n - 1] == "error") {
            delimiter = candidate;
            break;
        }
    }
    const long rows = fuzz::Records(*out, delimiter, [](const sdt::table::CsvRecord& record, long index) {
        if (index == 0) return;
        if (record.size() < sdt::study::Columns().size() + 3) std::abort();
        if (!kCodes.contains(record[record.size() - 2])) std::abort();
    });
    if (rows != fuzz::Records(fuzz::WithoutByteOrderMark(input), delimiter)) std::abort();
    return 0;
}
