/*
 * Opens the table that a command reads, or takes standard input, and runs the command's work on it
 * with the bytes counted for the progress line. It first refuses an output that is the table
 * itself, since writing it would destroy the input. Errors in the table or its data, thrown by the
 * work, become a message and an exit status here. RunOnTable is the form for commands that stream
 * rows to standard output; it wraps their work and goes through RunOnFile.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/problem_words.h"
#include "app/progress.h"
#include "app/terminal.h"
#include "io/printable.h"
#include "table/table_error.h"

namespace sdt::terminal {

using io::Printable;

// Flushes both std::cout and stdout, as each may hold results in its own buffer. The first flush
// is stored so that the second runs whatever its outcome. ferror also catches a write that failed
// earlier, which a clean last flush would hide. A failure replaces the status given.
int FinishOutput(int status)
{
    const bool streamFailed = !std::cout.flush();
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || streamFailed) {
        std::fprintf(stderr, "sdtreport: writing to standard output failed: %s\n", std::strerror(errno));
        return kExitOutputFailed;
    }
    return status;
}

// "3 of 40 cells are incomplete (see their error column): 2 have a rate of
// 0 or 1, which --correction loglinear or half fills; 1 was refused".
std::string IncompleteText(const runs::RowTally& tally, std::string_view rows, std::string_view see,
                           const IncompleteWords& words)
{
    using runs::RowResult;
    const std::uint64_t incomplete = tally.rows() - tally[RowResult::Complete];
    std::string text = std::to_string(incomplete) + " of " + std::to_string(tally.rows()) + " " + std::string(rows) +
                       (incomplete == 1 ? " is" : " are") + " incomplete (see " + std::string(see) + "):";
    // The text ends in ':' only until the first part is added, which tells whether a ';' is due. A
    // count of 0 adds nothing.
    const auto part = [&](RowResult result, const char* one, const char* many, std::string_view what) {
        const std::uint64_t n = tally[result];
        if (n == 0) return;
        if (text.back() != ':') text += ';';
        text += " " + std::to_string(n) + " " + (n == 1 ? one : many) + " " + std::string(what);
    };
    part(RowResult::RateAtBound, "has", "have", "a rate of 0 or 1, which --correction loglinear or half fills");
    part(RowResult::Incomplete, "has", "have", words.incomplete);
    part(RowResult::Refused, "was", "were", words.refused);
    return text;
}

namespace {

// Device and inode together identify a file whatever path leads to it, so links to the table are
// recognised too.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The first output that is the table being read, in words; empty where none is.
std::string OutputOverInput(int input, const std::string& inputName, const std::vector<OutputFile>& outputs)
{
    struct stat table {};
    // Works on the descriptor, so a table redirected into standard input is checked as well. A
    // pipe or terminal cannot be overwritten this way and is let through.
    if (::fstat(input, &table) != 0 || !S_ISREG(table.st_mode)) return {};
    const std::string named = inputName == "-" ? "standard input" : inputName;
    for (const OutputFile& output : outputs) {
        struct stat written {};
        // An output that does not exist yet fails stat, and so cannot be the table.
        if (::stat(output.path.c_str(), &written) == 0 && SameFile(table, written)) {
            return std::string(output.option) + " would replace " + output.path + ", which is the table being read (" +
                   named + "); choose another name";
        }
    }
    // Where standard output was closed, the table itself took its number.
    struct stat out {};
    if (input != STDOUT_FILENO && ::fstat(STDOUT_FILENO, &out) == 0 && SameFile(table, out)) {
        return "standard output is the table being read (" + named + "); write the results to another file";
    }
    return {};
}

}  // namespace

int RunOnFile(std::string_view file, const std::vector<OutputFile>& outputs,
              const std::function<int(table::ByteSource& in)>& run)
{
    // Comes before the work writes anything, as a later call need not take effect.
    std::ios::sync_with_stdio(false);
    const bool fromStdin = file.empty() || file == "-";
    const std::string name = fromStdin ? "-" : std::string(file);
    int fd = STDIN_FILENO;
    if (!fromStdin) {
        fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::fprintf(stderr, "sdtreport: cannot read %s: %s\n", Printable(name).c_str(), std::strerror(errno));
            return kExitBadInput;
        }
    }
    // Stands when the check refuses an output; otherwise the work or a catch below sets it.
    int status = kExitBadInput;
    if (const std::string clash = OutputOverInput(fd, name, outputs); !clash.empty()) {
        std::fprintf(stderr, "sdtreport: %s\n", Printable(clash).c_str());
    } else {
        struct stat table {};
        if (::fstat(fd, &table) == 0 && S_ISREG(table.st_mode))
            Progress().bytes = static_cast<std::uint64_t>(table.st_size);
        table::FileDescriptorSource file(fd);
        CountedSource in(file);
        try {
            status = run(in);
        } catch (const table::TableError& unreadable) {
            // Results written before the error are flushed ahead of its message. If that flush
            // fails, the status reports the output failure instead.
            status = FinishOutput(kExitBadInput);
            std::fprintf(stderr, "sdtreport: %s: %s\n", Printable(name).c_str(), TableErrorText(unreadable).c_str());
        } catch (const runs::DataError& unusable) {
            status = FinishOutput(kExitBadInput);
            std::fprintf(stderr, "sdtreport: %s: %s\n", Printable(name).c_str(), DataErrorText(unusable).c_str());
        }
    }
    // Only a descriptor opened here is closed; standard input is left open.
    if (!fromStdin) ::close(fd);
    return status;
}

// Runs work that returns a tally of its rows and derives the status from it. An empty rows
// suppresses the message about incomplete rows, but the status still tells of them. No output
// files are passed, yet standard output is still compared with the table.
int RunOnTable(std::string_view file, const std::function<runs::RowTally(table::ByteSource& in)>& write,
               std::string_view rows)
{
    return RunOnFile(file, {}, [&](table::ByteSource& in) {
        // The rows go to standard output as they are made: a terminal there
        // would have them crossed by the line.
        std::optional<ProgressShown> shown;
        if (!::isatty(STDOUT_FILENO)) shown.emplace(ProgressShown::Phase::Reading);
        const runs::RowTally tally = write(in);
        // Ends the progress line before any message goes to standard error.
        shown.reset();
        const int status = FinishOutput(tally.AllComplete() ? kExitSuccess : kExitCalculationStopped);
        if (!rows.empty() && !tally.AllComplete()) {
            std::fprintf(stderr, "sdtreport: %s\n", IncompleteText(tally, rows).c_str());
        }
        return status;
    });
}

}  // namespace sdt::terminal
