#include "app/table_folder.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "io/atomic_file.h"
#include "io/printable.h"

namespace sdt::terminal {

namespace {

std::string InFolder(const std::string& folder, const char* name) { return folder + "/" + name; }

}  // namespace

std::string ReadCsvFolder(std::string_view value)
{
    struct stat status {};
    if (value.empty() || (::stat(std::string(value).c_str(), &status) == 0 && !S_ISDIR(status.st_mode))) {
        throw UsageProblem("--csv takes a folder, not \"" + io::Printable(value) + "\"");
    }
    return std::string(value);
}

int ReadCsvDigits(std::string_view value)
{
    long digits = 0;
    if (!ReadWholeNumber(value, 2, 21, digits)) throw UsageProblem("--csv-digits takes a whole number from 2 to 21");
    return static_cast<int>(digits);
}

std::vector<OutputFile> TableOutputs(const std::string& folder, const std::vector<const char*>& files)
{
    std::vector<OutputFile> outputs;
    if (folder.empty()) return outputs;
    for (const char* file : files) outputs.push_back({"--csv", InFolder(folder, file)});
    return outputs;
}

bool WriteTables(const std::string& folder, const std::vector<NamedTable>& tables, const table::CsvDialect& dialect)
{
    std::error_code made;
    try {
        // A planted link on the way would have the folders made in someone else's.
        io::FollowedPath(folder);
    } catch (const io::FileError& refused) {
        made = std::error_code(refused.systemError(), std::generic_category());
    }
    if (!made) std::filesystem::create_directories(folder, made);
    if (made) {
        std::fprintf(stderr, "sdtreport: cannot make the folder %s: %s\n", io::Printable(folder).c_str(),
                     made.message().c_str());
        return false;
    }
    std::vector<io::FileBytes> files;
    for (const NamedTable& t : tables) files.push_back({InFolder(folder, t.file), table::CsvText(t.table, dialect)});
    try {
        io::WriteFilesBytes(files);
    } catch (const io::FileError& failed) {
        std::fprintf(stderr, "sdtreport: cannot write %s: %s; the tables are left as they were\n",
                     io::Printable(failed.failedPath()).c_str(), io::WriteFailureText(failed.systemError()).c_str());
        return false;
    }
    return true;
}

}  // namespace sdt::terminal
