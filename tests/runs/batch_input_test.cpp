// How the batch reads what it is given: faults of the input (records past
// the limits, failed reads, colliding column names), the tables that
// spreadsheet programs write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <streambuf>
#include <string>

#include "app/problem_words.h"
#include "runs/comparison_table.h"
#include "table/byte_source.h"
#include "table/csv.h"
#include "table/table_reader.h"
#include "tests/read_file.h"

namespace sdt::runs {
namespace {

constexpr char kRow[] = "0.15,0.75,0.3,0.9,100";

// Gives its text in pieces of `piece` bytes, then fails as a disk does.
class FailingSource final : public table::ByteSource {
public:
    FailingSource(std::string text, std::size_t piece) : text_(std::move(text)), piece_(piece) {}
    std::size_t Read(char* buffer, std::size_t size) override
    {
        if (at_ == text_.size()) throw table::ReadFailed(EIO);
        const std::size_t n = std::min({size, piece_, text_.size() - at_});
        std::memcpy(buffer, text_.data() + at_, n);
        at_ += n;
        return n;
    }

private:
    std::string text_;
    std::size_t piece_;
    std::size_t at_ = 0;
};

struct BatchRun {
    std::string out;
    std::string error;  // the input error in the terminal's words, empty when none
};

BatchRun Batch(table::ByteSource& in, unsigned jobs = 1, table::DialectChoice dialect = {}, int digits = 15)
{
    std::ostringstream out;
    BatchRun run;
    try {
        WriteComparisonTable(in, out, {digits, dialect, jobs, {}});
    } catch (const table::TableError& e) {
        run.error = terminal::TableErrorText(e);
    }
    run.out = out.str();
    return run;
}

BatchRun Batch(const std::string& csv, unsigned jobs = 1, table::DialectChoice dialect = {}, int digits = 15)
{
    table::StringSource source(csv);
    return Batch(source, jobs, dialect, digits);
}

TEST(BatchInput, RecordsPastTheLimitsStopAtTheirLine)
{
    const std::string header = "f1,h1,f2,h2,n\n" + std::string(kRow) + "\n";
    struct Case {
        std::string record;
        const char* error;
    } const cases[] = {
        {std::string(table::kMaxRecordFields, ','), "line 3: the record has more than 16384 fields"},
        {std::string(table::kMaxRecordBytes + 1, 'x'), "line 3: the record is longer than 1048576 bytes"},
        {"\"" + std::string(2 * table::kMaxRecordBytes + 2, '"') + "\"",
         "line 3: the record is longer than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        for (unsigned jobs : {1u, 2u}) {
            const BatchRun run = Batch(header + c.record + "\n" + kRow + "\n", jobs);
            EXPECT_EQ(run.error, c.error);
            EXPECT_EQ(Batch(header, jobs).out, run.out) << "the rows before it, and no more";
        }
    }
    // At the limits a record is still read.
    const std::string widest = "f1,h1,f2,h2,n" + std::string(table::kMaxRecordFields - 5, ',') + "\n";
    EXPECT_EQ(Batch(widest).error, "");
}

TEST(BatchInput, FailedReadWritesNoRowFromThePartRead)
{
    const std::string complete = "f1,h1,f2,h2,n\n" + std::string(kRow) + "\n";
    // The third record is cut at "10": a row with N = 10 must not appear.
    const std::string cut = complete + "0.15,0.75,0.3,0.9,10";
    for (unsigned jobs : {1u, 3u}) {
        for (std::size_t piece : {std::size_t(7), std::size_t(1) << 16}) {
            FailingSource source(cut, piece);
            const BatchRun run = Batch(source, jobs);
            EXPECT_EQ(run.error, "line 3: reading failed: Input/output error");
            std::istringstream whole(complete);
            table::StreamSource again(whole);
            EXPECT_EQ(run.out, Batch(again).out);
        }
        FailingSource header("f1,h1,f2", 4);
        EXPECT_EQ(Batch(header, jobs).error, "line 1: reading failed: Input/output error");
    }
}

TEST(BatchInput, ColumnNamesThatCollide)
{
    struct Case {
        const char* header;
        const char* error;
    } const cases[] = {
        {"id,f1,h1,f2,h2,n,error", "line 1: the column \"error\" has the name of a result column"},
        {"Lambda1 ,f1,h1,f2,h2,n", "line 1: the column \"Lambda1 \" has the name of a result column"},
        {"id,f1,h1,f2,h2,n,ID", "line 1: the column \"ID\" appears twice"},
        {"F1,f1,h1,f2,h2,n", "line 1: the column f1 appears twice"},
        {",f1,h1,f2,h2,n,", ""},  // blank names name nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Batch(std::string(c.header) + "\n").error, c.error) << c.header;
    }
}

// The same table as a spreadsheet program may write it, and what comes out.
TEST(BatchInput, SpreadsheetTables)
{
    const std::string plain = "id,f1,h1,f2,h2,n\nP1,0.15,0.75,0.3,0.9,100\nP2,0.15,0.75,0.3,0.9,0\n";
    const std::string out = Batch(plain).out;
    auto replaced = [](std::string text, char from, char to) {
        for (char& c : text) c = c == from ? to : c;
        return text;
    };
    // Decimal commas and ';' between fields, as the output comes back.
    std::string semicolons = replaced(replaced(out, ',', ';'), '.', ',');

    struct Case {
        std::string csv;
        table::DialectChoice dialect;
        std::string out;
    } const cases[] = {
        {"\xEF\xBB\xBF\"id\",\"f1\",h1,f2,h2,n\r\nP1,0.15,0.75,0.3,0.9,100\r\nP2,0.15,0.75,0.3,0.9,0\r\n", {}, out},
        {"ID, F1 ,H1,f2,h2,\tN\nP1,0.15,0.75,0.3,0.9,100\nP2,0.15,0.75,0.3,0.9,0\n", {}, "ID" + out.substr(2)},
        {replaced(replaced(plain, ',', ';'), '.', ','), {}, semicolons},
        {"\xEF\xBB\xBF" + replaced(plain, ',', '\t'), {}, replaced(out, ',', '\t')},
        {replaced(plain, ',', ';'), {0, '.'}, replaced(out, ',', ';')},
    };
    for (const Case& c : cases) {
        const BatchRun run = Batch(c.csv, 1, c.dialect);
        EXPECT_EQ(run.error, "") << c.csv;
        EXPECT_EQ(run.out, c.out) << c.csv;
    }
    // Decimal commas in a ','-separated table are quoted, coming and going.
    const BatchRun quoted = Batch("f1,h1,f2,h2,n\n\"0,15\",\"0,75\",\"0,3\",\"0,9\",100\n", 1, {0, ','});
    EXPECT_NE(quoted.out.find("\r\n\"0,15\",\"0,75\",\"0,3\",\"0,9\",100,\"1,03643338949379\","), std::string::npos)
        << quoted.out;
}

// Gives its text in pieces of `piece` bytes, as a pipe may.
class PieceSource final : public table::ByteSource {
public:
    PieceSource(std::string_view text, std::size_t piece) : text_(text), piece_(piece) {}
    std::size_t Read(char* buffer, std::size_t size) override
    {
        const std::size_t n = std::min({size, piece_, text_.size()});
        std::memcpy(buffer, text_.data(), n);
        text_.remove_prefix(n);
        return n;
    }

private:
    std::string_view text_;
    std::size_t piece_;
};

// The header is settled the same whether the bytes come at once or in pieces.
TEST(BatchInput, TheOutputDoesNotDependOnHowTheInputArrives)
{
    const std::string tables[] = {
        "\xEF\xBB\xBF\nf1;h1;f2;h2;n\n0,15;0,75;0,3;0,9;100\n",
        "\xEF\xBB\xBF\r\n\r\nf1\th1\tf2\th2\tn\r\n0.15\t0.75\t0.3\t0.9\t100\r\n",
        "\n\nf1;h1;f2;h2;n\n0,15;0,75;0,3;0,9;100\n",
    };
    for (const std::string& table : tables) {
        table::StringSource whole(table);
        const BatchRun expected = Batch(whole);
        ASSERT_EQ(expected.error, "") << table;
        for (std::size_t piece : {1, 2, 3, 4, 5}) {
            PieceSource pieces(table, piece);
            const BatchRun run = Batch(pieces);
            EXPECT_EQ(run.error, "") << piece;
            EXPECT_EQ(run.out, expected.out) << piece;
        }
    }
}

TEST(BatchInput, AMissingColumnSaysWhatTheHeaderLooksLike)
{
    struct Case {
        const char* csv;
        table::DialectChoice dialect;
        const char* error;
    } const cases[] = {
        {"f1;h1;f2;h2;n\n", {',', 0}, "line 1: no column named f1 (the header seems to be ';'-separated)"},
        {"f1\th1\tf2\th2\n", {}, "line 1: no column named f1 (the header seems to be tab-separated)"},
        {"id,rate1,rate2\n",
         {},
         "line 1: no column named f1 (the header, ','-separated, has the columns \"id\", \"rate1\", \"rate2\")"},
    };
    for (const Case& c : cases) EXPECT_EQ(Batch(c.csv, 1, c.dialect).error, c.error) << c.csv;
}

}  // namespace
}  // namespace sdt::runs
