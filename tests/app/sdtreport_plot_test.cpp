// --plot through the built program: each command draws its picture with no
// display, the same bytes every run; a picture it cannot make is said, and
// an unknown format is refused before any work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/app/run_sdtreport.h"
#include "tests/read_file.h"

namespace {

namespace fs = std::filesystem;

// Runs the built sdtreport with --plot and the options that shape a picture, then judges it from
// outside by exit status, standard output, standard error and the bytes of the picture file.
// Tables come from the fixtures or are written into the temporary folder, and RunSdtreport hands
// back a ProgramRun to check. The statuses carry meaning: 2 is a refused command line, 1
// incomplete cells or a picture declined, 3 a file that could not be written, 4 memory run out.
// The print test reads a picture's size and type back through FactsOf and TitleHeight.
std::string Fixture(const std::string& name) { return std::string(RUNS_FIXTURES) + "/" + name; }

// No DISPLAY: the terminal tool draws over ssh and in CI.
const std::vector<std::string> kNoDisplay = {"LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"};

// Both runs of a pair share one path, one argument list and one environment, so differing bytes
// point at the program itself, for example a clock time written into the file.
TEST(SdtreportPlot, EachCommandDrawsTheSameBytesEveryRun)
{
    const std::vector<std::vector<std::string>> commands = {
        {"cells", Fixture("cells/counts_long.csv"), "--correction", "half"},
        {"group", Fixture("group/study.csv"), "--group", "group", "--index", "c,dprime"},
        {"study", "--batch", Fixture("study.csv"), "--plot-index", "lnbeta"},
    };
    for (const auto& command : commands) {
        for (const char* extension : {"svg", "png", "pdf"}) {
            std::string first;
            for (int run = 0; run < 2; ++run) {
                const std::string path = testing::TempDir() + "/plot-" + command[0] + "." + extension;
                // Without this, a second run that wrote nothing would be compared with the first
                // run's file and pass.
                fs::remove(path);
                std::vector<std::string> args = command;
                args.insert(args.end(), {"--plot", path});
                const ProgramRun o = RunSdtreport(args, kNoDisplay);
                // Status 2 would mean the command line was refused. Status 1 has to pass, because
                // a table with incomplete cells, such as the group fixture, gives 1 although its
                // picture is drawn.
                EXPECT_NE(o.status, 2) << o.err;
                // The environment given sets no XDG_RUNTIME_DIR, so a complaint about it from the
                // drawing side would reach the user's terminal and fail here.
                EXPECT_EQ(o.err.find("XDG_RUNTIME_DIR"), std::string::npos) << o.err;
                const std::string bytes = ReadWholeFile(path);
                // Two empty or stub files would also be equal, so the size is checked before the
                // comparison means anything.
                ASSERT_GT(bytes.size(), 1000u) << command[0] << " " << extension << ": " << o.err;
                if (run == 0)
                    first = bytes;
                else
                    EXPECT_EQ(bytes, first) << command[0] << " " << extension;
            }
        }
    }
}

TEST(SdtreportPlot, WhatCannotBeDrawnIsSaid)
{
    // An unknown format: refused before the table is read.
    const ProgramRun gif = RunSdtreport({"cells", Fixture("cells/accuracy.csv"), "--plot", "roc.gif"}, kNoDisplay);
    EXPECT_EQ(gif.out, "");
    // Compared whole: an extra message fails the test, and the hint must name the command that was
    // given, here cells.
    EXPECT_EQ(gif.err,
              "sdtreport: --plot: cannot tell the picture's format from roc.gif: name it .svg, .png or .pdf\n"
              "Try 'sdtreport cells --help'.\n");
    EXPECT_EQ(gif.status, 2);

    // A folder that is not there: the table is written, the picture's failure said.
    const ProgramRun lost = RunSdtreport({"cells", Fixture("cells/accuracy.csv"), "--plot", "/nonexistent/roc.png"},
                                         kNoDisplay);
    EXPECT_FALSE(lost.out.empty());
    EXPECT_NE(lost.err.find("sdtreport: cannot write /nonexistent/roc.png: No such file or directory\n"),
              std::string::npos)
        << lost.err;
    // A status of its own lets a script tell an unwritable picture from incomplete cells (1) and
    // from a refused command line (2).
    EXPECT_EQ(lost.status, 3);

    // Every cell refused: nothing to draw, and no file.
    const std::string empty = testing::TempDir() + "/empty.csv";
    {
        // The x under hits is no count, so the table's one cell is refused and no value is left to
        // draw.
        std::FILE* f = std::fopen(empty.c_str(), "w");
        std::fputs("participant,hits,misses,fas,crs\np1,x,1,1,1\n", f);
        // Closing flushes the text to disk; the program, a separate process, must find the whole
        // table when it starts.
        std::fclose(f);
    }
    const std::string none = testing::TempDir() + "/none.svg";
    // Cleared first, so that the file's absence after the run is this run's doing.
    fs::remove(none);
    const ProgramRun refused = RunSdtreport({"cells", empty, "--plot", none}, kNoDisplay);
    EXPECT_NE(refused.err.find("nothing to plot in " + none + ": no value can be drawn"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(none));
    EXPECT_EQ(refused.status, 1);
}

// Two participants of three conditions: the conditions' covariance is
// singular, so the subtitle's F has no epsilon to give.
TEST(SdtreportPlot, ASubtitleWithoutAnEpsilonGivesTheFAlone)
{
    const std::string table = testing::TempDir() + "/singular.csv";
    {
        std::FILE* f = std::fopen(table.c_str(), "w");
        std::fputs(
            "participant,condition,hits,misses,fas,crs\np1,a,30,10,10,30\np1,b,25,15,10,30\n"
            "p1,c,20,20,12,28\np2,a,28,12,5,35\np2,b,29,11,9,31\np2,c,15,25,6,34\n",
            f);
        std::fclose(f);
    }
    const std::string svg = testing::TempDir() + "/singular.svg";
    // Three conditions and two participants give (3 - 1) = 2 and (3 - 1)(2 - 1) = 2 degrees of
    // freedom, the F(2, 2) looked for below. A participant or condition more changes both the
    // numbers and the singular case.
    const ProgramRun o = RunSdtreport({"group", table, "--index", "dprime", "--plot", svg}, kNoDisplay);
    EXPECT_EQ(o.status, 0) << o.err;
    const std::string drawn = ReadWholeFile(svg);
    // This must hold for the next check to say something: without an F in the file, a missing
    // epsilon would prove nothing.
    EXPECT_NE(drawn.find("F(2, 2) = "), std::string::npos);
    EXPECT_EQ(drawn.find("\u03b5 ="), std::string::npos) << "no epsilon drawn";
}

// A picture of more than can be read is refused with the reason (status
// 1), the table still written; a SOURCE_DATE_EPOCH that is no date is
// warned of and the PDF dated 1970.
TEST(SdtreportPlot, TooMuchToDrawAndABadDateAreSaid)
{
    std::string table = "id,hits1,signal1,fas1,noise1,hits2,signal2,fas2,noise2\n";
    // Rows r0 to r200 are 201, one more than a picture takes, so the limit is tested at its edge.
    // The counts are ordinary ones, which leaves the number of rows as the reason for the refusal.
    for (int i = 0; i < 201; ++i) table += "r" + std::to_string(i) + ",30,40,10,40,25,40,12,40\n";
    const std::string rows = testing::TempDir() + "/many-rows.csv";
    {
        std::FILE* f = std::fopen(rows.c_str(), "w");
        std::fputs(table.c_str(), f);
        std::fclose(f);
    }
    const std::string forest = testing::TempDir() + "/many-rows.svg";
    fs::remove(forest);
    const ProgramRun many = RunSdtreport({"study", "--batch", rows, "--plot", forest}, kNoDisplay);
    EXPECT_EQ(many.status, 1);
    // Equality, not a search, so standard error holds this one line and nothing about the rows
    // themselves.
    EXPECT_EQ(many.err, "sdtreport: not drawn in " + forest + ": 201 rows; a picture shows at most 200\n");
    EXPECT_FALSE(many.out.empty());
    EXPECT_FALSE(fs::exists(forest));

    const std::string pdf = testing::TempDir() + "/dated.pdf";
    // A copy, because kNoDisplay is shared by the other tests, which expect no SOURCE_DATE_EPOCH.
    std::vector<std::string> env = kNoDisplay;
    // 1e9 would be a date in 2001 if read as a floating-point number; the variable has to be whole
    // seconds in plain digits.
    env.push_back("SOURCE_DATE_EPOCH=1e9");
    const ProgramRun dated = RunSdtreport({"cells", Fixture("cells/accuracy.csv"), "--plot", pdf}, env);
    EXPECT_NE(dated.err.find("sdtreport: warning: SOURCE_DATE_EPOCH=1e9 is not whole seconds from 0 to "
                             "253402300799 (the end of 9999); the PDF's creation date is 1970-01-01\n"),
              std::string::npos)
        << dated.err;
    // Found by a plain search of the bytes, so the date has to stand uncompressed in the PDF.
    EXPECT_NE(ReadWholeFile(pdf).find("/CreationDate (D:19700101000000"), std::string::npos);
}

// Memory that runs out while a picture is drawn is said, with its own
// status, in every format and at every limit from the least the program
// starts under: never a crash in the font set-up or an abort in the
// painter's end.
TEST(SdtreportPlot, UnderAMemoryLimit)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#endif
    // Runs sdtreport under prlimit, which sets the address-space limit and then becomes the
    // program named after it. The limit is in bytes, so 64 megabytes is passed as 64 << 20 =
    // 67108864.
    const auto limited = [](long megabytes, std::vector<std::string> args) {
        args.insert(args.begin(), {"/usr/bin/prlimit", "--as=" + std::to_string(megabytes << 20), SDTREPORT_PATH});
        return RunProgram(args, kNoDisplay, "/dev/null", "");
    };
    // Below the least, the loader itself fails, before any code of ours.
    long low = 1, high = 1024;
    // Bisects for the smallest limit at which --version succeeds, taking it that a program that
    // starts under one limit starts under a larger one. The first probe is 512: success moves high
    // to 512, failure moves low to 513. Ten probes settle it.
    while (low < high) {
        const long middle = (low + high) / 2;
        if (limited(middle, {"--version"}).status == 0) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    // The largest limit probed is 1023, so low reaches 1024 just when every probe failed. There is
    // then no starting point for the loops below.
    ASSERT_LT(low, 1024);
    for (const char* extension : {"svg", "pdf", "png"}) {
        const std::string path = testing::TempDir() + "/limited." + extension;
        // Steps of one megabyte over 64 limits move the point of failure through start-up, font
        // loading, drawing and writing, instead of testing one lucky limit.
        for (long megabytes = low; megabytes < low + 64; ++megabytes) {
            const ProgramRun o = limited(megabytes,
                                         {"group", Fixture("group/study.csv"), "--group", "group", "--plot", path});
            // The fixture's incomplete cells give 1 where the picture is drawn.
            EXPECT_TRUE(o.status == 1 || o.status == 4) << extension << " under " << megabytes << " MB: " << o.status;
            if (o.status == 4) {
                // Either message will do, since the limit decides whether the picture's own memory
                // is refused or some other allocation fails first.
                EXPECT_TRUE(o.err.find("sdtreport: out of memory\n") != std::string::npos ||
                            o.err.find("sdtreport: cannot draw " + path +
                                       ": not enough memory for a picture of that size\n") != std::string::npos)
                    << o.err;
            }
        }
    }
}

// Reads four bytes, highest first, as PNG stores its numbers: 00 00 03 EC gives 3 * 256 + 236 =
// 1004. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended into the
// result, and at() throws if the file is too short.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

// A PNG's width, height and pixels a metre across, from its header and pHYs chunk.
struct PngFacts {
    std::uint32_t width = 0, height = 0, perMetre = 0;
};

// A PNG opens with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type,
// which puts the width at 16 and the height at 20. In pHYs the horizontal resolution follows the
// 4-letter type. Without that chunk perMetre stays 0, which the resolution check rejects.
PngFacts FactsOf(const std::string& png)
{
    PngFacts facts{BigEndian(png, 16), BigEndian(png, 20), 0};
    if (const std::size_t at = png.find("pHYs"); at != std::string::npos) facts.perMetre = BigEndian(png, at + 4);
    return facts;
}

// The height of the first text drawn (the title): its glyphs' outline,
// the first path with curves.
double TitleHeight(const std::string& svg)
{
    for (std::size_t at = svg.find("<path "); at != std::string::npos; at = svg.find("<path ", at + 1)) {
        const std::size_t from = svg.find(" d=\"", at) + 4;
        const std::string d = svg.substr(from, svg.find('"', from) - from);
        // Frames, axes and ticks are straight lines; a C command marks a curve, and so a glyph's
        // outline.
        if (d.find('C') == std::string::npos) continue;
        double top = 1e300, bottom = -1e300;
        // Takes the number after every comma as a y, which relies on points being written as x,y
        // in absolute coordinates. Control points count too, so this is a measure for comparing
        // sizes and not an exact glyph height.
        for (std::size_t comma = d.find(','); comma != std::string::npos; comma = d.find(',', comma + 1)) {
            const double y = std::strtod(d.c_str() + comma + 1, nullptr);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        return bottom - top;
    }
    return 0;
}

// A picture set up for a paper: its words, the names shown, its size in
// millimetres at a resolution, and its type.
TEST(SdtreportPlot, APictureIsSetUpForPrint)
{
    const std::string svg = testing::TempDir() + "/print.svg";
    const ProgramRun words = RunSdtreport({"roc",
                                           Fixture("ratings/recognition.csv"),
                                           "--participant",
                                           "subject",
                                           "--stimulus",
                                           "status",
                                           "--condition",
                                           "depth",
                                           "--rating",
                                           "confidence",
                                           "--plot",
                                           svg,
                                           "--plot-title",
                                           "Figure 3",
                                           "--plot-x-label",
                                           "False alarms",
                                           "--plot-y-label",
                                           "Hits",
                                           "--plot-names",
                                           "shallow=Shallow, deep = Deep,nothing=None"},
                                          kNoDisplay);
    EXPECT_EQ(words.status, 0) << words.err;
    // A name that matches nothing is a warning and leaves the status at 0. The blanks around "deep
    // = Deep" are dropped, as the description below shows.
    EXPECT_EQ(words.err, "sdtreport: warning: --plot-names: \"nothing\" names nothing in the picture\n");
    const std::string drawn = ReadWholeFile(svg);
    EXPECT_NE(drawn.find("<title>Figure 3</title>"), std::string::npos);
    EXPECT_NE(drawn.find("<desc>Figure 3: 2 conditions (Shallow, Deep); top row: Hits against False alarms"),
              std::string::npos)
        << drawn.substr(drawn.find("<desc>"), 200);

    const std::string png = testing::TempDir() + "/print.png";
    // Pixels are millimetres / 25.4 * dpi, rounded: 85 mm at 300 dpi is 1003.9, so 1004, and 53 mm
    // is 625.98, so 626. The two named sizes are expected in a ratio of 8 to 5, as 2008 to 1255.
    for (const auto& [size, dpi, width, height] :
         {std::tuple{"85mm,53mm", "300", 1004u, 626u}, std::tuple{"one-column", "600", 2008u, 1255u},
          std::tuple{"two-column", "300", 2055u, 1284u}}) {
        fs::remove(png);
        const ProgramRun o = RunSdtreport(
            {"cells", Fixture("cells/counts_long.csv"), "--plot", png, "--plot-size", size, "--plot-dpi", dpi},
            kNoDisplay);
        EXPECT_NE(o.status, 2) << o.err;
        const PngFacts facts = FactsOf(ReadWholeFile(png));
        EXPECT_EQ(facts.width, width) << size;
        EXPECT_EQ(facts.height, height) << size;
        // A PNG stores whole pixels a metre, so the resolution does not come back exactly: 300 dpi
        // is stored as 11811, which is 299.9994.
        EXPECT_NEAR(facts.perMetre * 0.0254, std::stod(dpi), 0.5) << size;
    }

    const auto title = [&](const char* points) {
        const std::string path = testing::TempDir() + "/type-" + points + ".svg";
        RunSdtreport({"cells", Fixture("cells/counts_long.csv"), "--plot", path, "--plot-font-size", points},
                     kNoDisplay);
        return TitleHeight(ReadWholeFile(path));
    };
    const double six = title("6"), twelve = title("12");
    // TitleHeight gives 0 when it finds no curves; stopping here keeps that from becoming a
    // division by zero.
    ASSERT_GT(six, 1);
    EXPECT_NEAR(twelve / six, 2, 0.1);
}

// Picture options that cannot be taken are refused before any work,
// saying why (status 2).
TEST(SdtreportPlot, PictureOptionsThatCannotBeTakenAreRefused)
{
    const std::string table = Fixture("cells/counts_long.csv");
    // The first case spells out the whole message; the later ones give as much as tells them
    // apart. Some values are fine alone and refused together: 1000mm and 2400 dpi are each at the
    // top of their range, but 1000 / 25.4 * 2400 is 94488 pixels.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--plot-size", "85mm,400"},
         "--plot-size takes W,H in pixels for PNG or points for SVG and PDF (whole numbers from 16 to 20000), in "
         "millimetres (85mm,53mm; 10 to 1000), one-column or two-column, not \"85mm,400\""},
        {{"--plot-size", "three-column"}, "--plot-size takes W,H"},
        {{"--plot-size", "5mm,5mm"}, "--plot-size takes W,H"},
        {{"--plot-dpi", "50"}, "--plot-dpi takes a whole number from 72 to 2400"},
        {{"--plot", "x.svg", "--plot-dpi", "300"},
         "--plot-dpi is a PNG's resolution; x.svg is measured in points, as SVG and PDF are"},
        {{"--plot-size", "1000mm,500mm", "--plot-dpi", "2400", "--plot", "x.png"},
         "--plot-size: 1000mm at 2400 dpi is 94488 pixels; a PNG's side is 16 to 20000"},
        {{"--plot-font-size", "3"}, "--plot-font-size takes points from 4 to 72"},
        {{"--plot-font-size", "8pt"}, "--plot-font-size takes points from 4 to 72"},
        {{"--plot-names", "A=Easy,B"}, "--plot-names takes NAME=SHOWN,NAME=SHOWN,...: \"B\" has no '='"},
        {{"--plot-names", "A=Easy,A=Hard"}, "--plot-names names \"A\" twice"},
        {{"--plot-names", "A=,B=Hard"}, "--plot-names: \"A=\" needs a name on each side of '='"},
        {{"--plot-title", ""}, "--plot-title takes a text that is not empty"},
    };
    for (const auto& [options, said] : cases) {
        std::vector<std::string> args = {"cells", table};
        args.insert(args.end(), options.begin(), options.end());
        const ProgramRun o = RunSdtreport(args, kNoDisplay);
        EXPECT_EQ(o.status, 2) << options[0];
        EXPECT_EQ(o.out, "") << options[0];
        // Matching from the start makes this refusal the first thing said, ahead of any warning.
        EXPECT_TRUE(o.err.starts_with("sdtreport: " + said)) << o.err;
    }
}

}  // namespace
