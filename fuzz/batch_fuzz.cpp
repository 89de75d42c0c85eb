// Any bytes given to the batch mode give either an input error that names a
// line, or one output row for each input record, in the dialect read, the
// same with one thread as with several.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "analysis/report/comparison_input.h"
#include "analysis/report/report_values.h"
#include "fuzz/table_fuzz.h"
#include "numerics/report/solvers.h"
#include "runs/comparison_table.h"

namespace {

void NoBadBracket() { std::abort(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sdt::report::SetBadBracketHandler(NoBadBracket);
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> out = fuzz::RunAtOneAndTwoThreads(
        input, [](sdt::table::ByteSource& in, std::ostream& out, unsigned jobs) {
            sdt::runs::WriteComparisonTable(in, out, {sdt::runs::kDefaultDigits, {}, jobs, {}});
        });
    if (!out) return 0;

    const std::string read = fuzz::WithoutByteOrderMark(input);
    for (char delimiter : {',', ';', '\t'}) {
        std::size_t width = 0;
        const long rows = fuzz::Records(*out, delimiter, [&](const sdt::table::CsvRecord& record, long index) {
            if (index == 0) width = record.size();
        });
        if (width < sdt::report::kComparisonFieldCount + sdt::report::kComputedValueCount + 1) continue;
        // Malformed CSV must not pass, and every record gives one row.
        if (rows != fuzz::Records(read, delimiter)) std::abort();
        return 0;
    }
    std::abort();
}
