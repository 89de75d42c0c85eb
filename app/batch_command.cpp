#include <iostream>
#include <string_view>

#include "app/terminal.h"
#include "runs/comparison_table.h"

namespace sdt::terminal {

int RunBatch(const Arguments& arguments)
{
    runs::Options options = TableDefaults();
    try {
        CheckOptions(arguments, Mode::Batch);
        for (const GivenOption& option : arguments.options) {
            if (ReadTableOption(option, options)) continue;
            if (option.name == "--digits") {
                long value = 0;
                if (!ReadWholeNumber(option.value, 2, 18, value)) {
                    throw UsageProblem("--digits takes a whole number from 2 to 18");
                }
                options.digits = static_cast<int>(value);
            }
        }
        if (arguments.operands.size() > 1) throw UsageProblem("--batch reads one table; more than one file was given");
    } catch (const UsageProblem& problem) {
        return UsageError(Mode::Batch, problem.what());
    }
    const std::string_view file = arguments.operands.empty() ? std::string_view() : arguments.operands[0];
    return RunOnTable(file, [&](table::ByteSource& in) { return runs::WriteComparisonTable(in, std::cout, options); });
}

}  // namespace sdt::terminal
