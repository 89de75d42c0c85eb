// Delimited tables read, passed through the row pipeline and written:
// records and their lines, the pipeline's order and memory, typed fields
// written in each dialect.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "table/byte_source.h"
#include "table/csv.h"
#include "table/output_table.h"
#include "table/row_filter.h"
#include "table/row_pipeline.h"
#include "table/table_error.h"

namespace sdt::table {
namespace {

std::vector<std::string> Fields(const CsvRecord& record)
{
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < record.size(); ++i) fields.emplace_back(record[i]);
    return fields;
}

TEST(CsvReader, QuotedFieldsAndLineNumbers)
{
    std::istringstream in("a,\"b,\"\"c\"\"\",\n\n\"multi\nline\",x\r\nlast,\"\"");
    StreamSource source(in);
    CsvReader reader(source);
    CsvRecord record;
    ASSERT_TRUE(reader.Next(record));
    EXPECT_EQ(Fields(record), (std::vector<std::string>{"a", "b,\"c\"", ""}));
    ASSERT_TRUE(reader.Next(record));
    EXPECT_EQ(Fields(record), (std::vector<std::string>{"multi\nline", "x"}));
    EXPECT_EQ(record.line(), 3);
    ASSERT_TRUE(reader.Next(record));
    EXPECT_EQ(Fields(record), (std::vector<std::string>{"last", ""}));
    EXPECT_EQ(record.line(), 5);
    EXPECT_FALSE(reader.Next(record));

    std::string out;
    for (const char* field : {"plain", "a,b", "say \"hi\"", "two\nlines", "a;b"}) {
        AppendCsvField(out, field);
        out += '|';
    }
    EXPECT_EQ(out, "plain|\"a,b\"|\"say \"\"hi\"\"\"|\"two\nlines\"|a;b|");
    out.clear();
    AppendCsvField(out, "0,5;1", ';');
    EXPECT_EQ(out, "\"0,5;1\"");
}

// A number's text has a point; a dialect writes it with its own decimal
// mark, quoting the field only where that mark is the delimiter.
TEST(OutputTable, NumbersTakeTheDialectsDecimalMark)
{
    const OutputTable output{{"name", "x"}, 2, [](std::size_t i, FieldRow& row) {
                                 row.push_back({i ? "b;c" : "a,b", std::nullopt});
                                 row.push_back(i ? Field{} : Field{"0.25", 0.25L});
                             }};
    EXPECT_EQ(CsvText(output, {',', '.'}), "name,x\r\n\"a,b\",0.25\r\nb;c,\r\n");
    EXPECT_EQ(CsvText(output, {';', ','}), "name;x\r\na,b;0,25\r\n\"b;c\";\r\n");
    EXPECT_EQ(CsvText(output, {',', ','}), "name,x\r\n\"a,b\",\"0,25\"\r\nb;c,\r\n");
    EXPECT_EQ(AllRows(output).at(0).at(1), (Field{"0.25", 0.25L}));
}

TEST(RowFilter, ClausesAndTheirFaults)
{
    const struct {
        const char* text;
        std::optional<WhereFault> fault;
        Comparison comparison;
        const char* value;
    } cases[] = {
        {"block=2", std::nullopt, Comparison::Equal, "2"},
        {"session != practice ", std::nullopt, Comparison::NotEqual, "practice"},
        {"rt<3000", std::nullopt, Comparison::Less, "3000"},
        {"rt<=2.5e3", std::nullopt, Comparison::LessOrEqual, "2.5e3"},
        {"rt>-1", std::nullopt, Comparison::Greater, "-1"},
        {"rt >= 200", std::nullopt, Comparison::GreaterOrEqual, "200"},
        {"note=a<b", std::nullopt, Comparison::Equal, "a<b"},
        {"rt", WhereFault::NoComparison, {}, ""},
        {" =2", WhereFault::NoColumn, {}, ""},
        {"rt<fast", WhereFault::NotANumber, {}, ""},
        {"rt<0,5", WhereFault::NotANumber, {}, ""},
        {"rt>inf", WhereFault::NotANumber, {}, ""},
        // Past a double's range a bound is as infinite as "inf".
        {"rt>1e400", WhereFault::OutOfRange, {}, ""},
        {"rt<-1e400", WhereFault::OutOfRange, {}, ""},
        {"rt<1e5000", WhereFault::OutOfRange, {}, ""},
        {"rt<1e308", std::nullopt, Comparison::Less, "1e308"},
    };
    for (const auto& c : cases) {
        WhereClause clause;
        EXPECT_EQ(ReadWhereClause(c.text, clause), c.fault) << c.text;
        if (c.fault) continue;
        EXPECT_EQ(clause.comparison, c.comparison) << c.text;
        EXPECT_EQ(clause.value, c.value) << c.text;
    }
}

// Numbers are read in the table's decimal mark; a field that holds none
// keeps its row out, and is counted with the first such row.
TEST(RowFilter, NumbersInTheTablesDecimalMark)
{
    CsvRecord header;
    StringSource source("id;RT\na;0,5\nb;1,5\nc;NA\nd;\ne;1.5\nf; 0,25 \n");
    CsvReader reader(source, ';');
    ASSERT_TRUE(reader.Next(header));
    WhereClause below;
    ASSERT_FALSE(ReadWhereClause("rt<1", below));
    RowFilter filter({below}, header, ',');
    std::string kept;
    for (CsvRecord record; reader.Next(record);) {
        if (filter.Keeps(record)) kept += std::string(record[0]);
    }
    EXPECT_EQ(kept, "af");
    EXPECT_EQ(filter.notNumbers(), 3u);
    ASSERT_TRUE(filter.firstNotNumber());
    EXPECT_EQ(filter.firstNotNumber()->line, 4);
    EXPECT_EQ(filter.firstNotNumber()->column, "RT");
    EXPECT_EQ(filter.firstNotNumber()->value, "NA");
}

// Lines come out in input order whatever the number of workers, and an
// input error still comes after every line before it.
TEST(RowPipeline, KeepsInputOrder)
{
    std::string csv;
    for (int i = 0; i < 5000; ++i) csv += std::to_string(i) + ",x\n";
    const RowWriter echo = [](const CsvRecord& record, std::string& line) {
        line.append(record[0]).append("\n");
        return std::size_t{record[0] == "4321" ? 1u : record[0] == "42" ? 2u : 0u};
    };
    std::string inOrder;
    for (int i = 0; i < 5000; ++i) inOrder += std::to_string(i) + "\n";
    for (unsigned jobs : {1u, 2u, 7u}) {
        std::istringstream in(csv);
        StreamSource source(in);
        CsvReader reader(source);
        std::ostringstream out;
        const RowCounts tally = RunRowPipeline(reader, 2, echo, out, jobs);
        EXPECT_EQ(out.str(), inOrder);
        EXPECT_EQ(tally.counts[0], 4998u);
        EXPECT_EQ(tally.counts[1], 1u);
        EXPECT_EQ(tally.counts[2], 1u);

        std::istringstream wrong(csv + "5000\n5001,x\n");
        StreamSource wrongSource(wrong);
        CsvReader wrongReader(wrongSource);
        std::ostringstream partial;
        try {
            RunRowPipeline(wrongReader, 2, echo, partial, jobs);
            ADD_FAILURE() << "a row of one field passed";
        } catch (const TableError& e) {
            EXPECT_EQ(e.problem(), TableProblem::FieldCount);
            EXPECT_EQ(e.line(), 5001);
            EXPECT_EQ(e.fault().fields, 1u);
            EXPECT_EQ(e.fault().headerFields, 2u);
        }
        EXPECT_EQ(partial.str(), inOrder);
    }
}

// However many threads compute and however slowly the output is taken, the
// records read ahead of the writer hold no more than the budget.
TEST(RowPipeline, WhatIsInFlightStaysWithinTheBudget)
{
    constexpr std::size_t kRowBytes = 100 * 1024;
    constexpr int kRows = 400;
    std::string csv;
    for (int i = 0; i < kRows; ++i) csv += std::string(kRowBytes, 'x') + "\n";
    for (unsigned jobs : {2u, 64u}) {
        std::atomic<int> computed{0};
        const RowWriter row = [&](const CsvRecord& record, std::string& line) {
            line.append(record[0].substr(0, 1)).append("\n");
            ++computed;
            return std::size_t{0};
        };
        // The first write waits until the workers have gone as far ahead as
        // they will.
        class HeldBack : public std::streambuf {
        public:
            explicit HeldBack(const std::atomic<int>& computed) : computed_(computed) {}
            int aheadAtFirstWrite = -1;

        protected:
            std::streamsize xsputn(const char*, std::streamsize n) override
            {
                if (aheadAtFirstWrite < 0) {
                    for (int last = -1; computed_ != last && computed_ < kRows;) {
                        last = computed_;
                        std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    }
                    aheadAtFirstWrite = computed_;
                }
                return n;
            }

        private:
            const std::atomic<int>& computed_;
        } held(computed);
        std::ostream out(&held);
        StringSource source(csv);
        CsvReader reader(source);
        EXPECT_EQ(RunRowPipeline(reader, 1, row, out, jobs).counts[0], std::uint64_t{kRows});
        EXPECT_EQ(computed, kRows);
        // Each record's text is counted with the room it takes, and the last
        // block may start just under the budget.
        EXPECT_LE(static_cast<std::size_t>(held.aheadAtFirstWrite) * kRowBytes, kBytesInFlight + 4 * kRowBytes)
            << jobs << " jobs";
    }
}

// Memory that runs out in a row stops the run with std::bad_alloc, on
// whatever thread it happened, after the rows before it.
TEST(RowPipeline, RunningOutOfMemoryIsThrownNotFatal)
{
    std::string csv;
    for (int i = 0; i < 3000; ++i) csv += std::to_string(i) + "\n";
    const RowWriter row = [](const CsvRecord& record, std::string& line) {
        if (record[0] == "2000") throw std::bad_alloc();
        line.append(record[0]).append("\n");
        return std::size_t{0};
    };
    for (unsigned jobs : {1u, 3u}) {
        StringSource source(csv);
        CsvReader reader(source);
        std::ostringstream out;
        EXPECT_THROW(RunRowPipeline(reader, 1, row, out, jobs), std::bad_alloc);
        EXPECT_TRUE(out.str().ends_with("\n1999\n")) << jobs;
        EXPECT_EQ(out.str().find("2000"), std::string::npos);
    }
}

}  // namespace
}  // namespace sdt::table
