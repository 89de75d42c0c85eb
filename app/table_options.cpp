#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/terminal.h"

namespace sdt::terminal {

namespace {

bool ReadDelimiter(std::string_view text, char& delimiter)
{
    if (text == "tab" || text == "\t")
        delimiter = '\t';
    else if (text == "," || text == ";")
        delimiter = text[0];
    else
        return false;
    return true;
}

}  // namespace

bool ReadWholeNumber(std::string_view text, long low, long high, long& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

runs::Options TableDefaults()
{
    runs::Options options;
    options.jobs = table::DefaultJobs();
    return options;
}

bool ReadTableOption(const GivenOption& option, runs::Options& options)
{
    long value = 0;
    if (option.name == "--jobs") {
        if (!ReadWholeNumber(option.value, 1, 256, value)) {
            throw UsageProblem("--jobs takes a whole number from 1 to 256");
        }
        options.jobs = static_cast<unsigned>(value);
    } else if (option.name == "--delimiter") {
        if (!ReadDelimiter(option.value, options.dialect.delimiter)) {
            throw UsageProblem("--delimiter takes \",\", \";\" or \"tab\"");
        }
    } else if (option.name == "--decimal") {
        if (option.value != "." && option.value != ",") throw UsageProblem("--decimal takes \".\" or \",\"");
        options.dialect.decimal = option.value[0];
    } else {
        return false;
    }
    if (options.dialect.delimiter && options.dialect.delimiter == options.dialect.decimal) {
        throw UsageProblem("--delimiter and --decimal must differ");
    }
    return true;
}

}  // namespace sdt::terminal
