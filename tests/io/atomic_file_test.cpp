#include "io/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <thread>

#include "io/cp932.h"
#include "io/texts.h"
#include "tests/read_file.h"

namespace sdt::io {
namespace {

TEST(ToCp932, EncodesShiftJisWithTheWindowsExtensions)
{
    struct Case {
        const char* utf8;
        const char* cp932;
    };
    const Case cases[] = {
        {"N = 100", "N = 100"},
        {"日本語", "\x93\xfa\x96\x7b\x8c\xea"},
        {"値を設定", "\x92\x6c\x82\xf0\x90\xdd\x92\xe8"},
        {"ｶﾅ", "\xb6\xc5"},  // half-width katakana: one byte each
        {"①", "\x87\x40"},   // NEC special character
        {"～", "\x81\x60"},  // FULLWIDTH TILDE, as Windows maps it
        {"\u3000", "\x81\x40"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToCp932(c.utf8), c.cp932) << c.utf8;
}

TEST(ToCp932, NamesTheFirstCharacterItCannotHold)
{
    for (const auto& [text, character] :
         {std::pair<const char*, char32_t>{"ok \U0001F600", U'\U0001F600'}, {"é", U'é'}, {"12\u066B5", U'\u066B'}}) {
        try {
            ToCp932(text);
            ADD_FAILURE() << text;
        } catch (const UnencodableCharacter& e) {
            EXPECT_EQ(e.codePoint(), character);
        }
    }
}

// Only the failures the table names take its codes; every other system error
// is told as "I/O error n", even where its number is one of the table's.
TEST(FileErrorCode, OnlyTheNamedFailuresTakeTheTablesTexts)
{
    struct Case {
        int error;
        const char* text;
    };
    const Case named[] = {
        {ENOENT, "Invalid filename"},    {ENOTDIR, "Invalid filename"},   {ENAMETOOLONG, "Invalid filename"},
        {EMFILE, "Too many open files"}, {ENFILE, "Too many open files"}, {EACCES, "File access denied"},
        {EPERM, "File access denied"},   {EROFS, "File access denied"},   {EISDIR, "File access denied"},
        {ENOSPC, "I/O error 28"},        {EPIPE, "I/O error 32"},         {ENXIO, "I/O error 6"},
    };
    for (const Case& c : named) EXPECT_EQ(texts::FileErrorText(FileErrorCode(c.error)), c.text) << c.error;

    const int mapped[] = {ENOENT, ENOTDIR, ENAMETOOLONG, ELOOP, EMFILE, ENFILE, EACCES, EPERM, EISDIR, EROFS, ETXTBSY};
    for (int error = 1; error < 256; ++error) {
        if (std::find(std::begin(mapped), std::end(mapped), error) != std::end(mapped)) continue;
        EXPECT_TRUE(texts::FileErrorText(FileErrorCode(error)).starts_with("I/O error "))
            << error << ": " << texts::FileErrorText(FileErrorCode(error));
    }
}

class ReportFile : public testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("sdt-report-file-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir);
    }
    static std::string Bytes(const std::filesystem::path& path) { return ReadWholeFile(path.string()); }
    static int CodeOf(const std::filesystem::path& path, const std::vector<std::string>& rows = {"x"})
    {
        try {
            WriteReportFile(path.string(), rows);
        } catch (const FileError& e) {
            return e.code();
        }
        return 0;
    }
    std::filesystem::path dir;
};

TEST_F(ReportFile, RowsWithCrLfReplacingTheOldContents)
{
    const auto path = dir / "report";
    std::ofstream(path) << "a much longer earlier content";
    WriteReportFile(path.string(), {"N = 100", " ", "", "値"});
    EXPECT_EQ(Bytes(path), "N = 100\r\n \r\n\r\n\x92\x6c\r\n");
    WriteReportFile(path.string(), {});
    EXPECT_EQ(Bytes(path), "");
}

TEST_F(ReportFile, FailuresAndTheirCodes)
{
    EXPECT_EQ(CodeOf(dir / "missing" / "report.txt"), 3);
    EXPECT_EQ(CodeOf(dir), 5);  // a directory
    std::ofstream(dir / "file") << "x";
    EXPECT_EQ(CodeOf(dir / "file" / "below"), 3);
    EXPECT_EQ(CodeOf(dir / std::string(300, 'n')), 3);
    if (access("/dev/full", W_OK) == 0) {
        EXPECT_EQ(CodeOf("/dev/full"), ENOSPC);
    }
    if (geteuid() != 0) {
        const auto readOnly = dir / "readonly";
        std::ofstream(readOnly) << "keep";
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
        EXPECT_EQ(CodeOf(readOnly), 5);
        EXPECT_EQ(Bytes(readOnly), "keep");
    }
}

TEST_F(ReportFile, TooManyOpenFiles)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' own runtime needs descriptors this test takes away";
#endif
    ToCp932("x");  // the converter loads its tables while files can still be opened
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    rlimit tight = saved;
    tight.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    std::vector<int> filler;
    for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;) filler.push_back(fd);
    const int code = CodeOf(dir / "report");
    for (int fd : filler) close(fd);
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(code, 4);
}

TEST_F(ReportFile, UnencodableRowLeavesTheFileUntouched)
{
    const auto path = dir / "kept";
    std::ofstream(path) << "earlier";
    EXPECT_THROW(WriteReportFile(path.string(), {"fine", "smile \U0001F600"}), UnencodableCharacter);
    EXPECT_EQ(Bytes(path), "earlier");
    EXPECT_FALSE(std::filesystem::exists(dir / "new"));
    EXPECT_THROW(WriteReportFile((dir / "new").string(), {"\U0001F600"}), UnencodableCharacter);
    EXPECT_FALSE(std::filesystem::exists(dir / "new"));
}

// Everything a directory holds, by name.
std::vector<std::string> Names(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Rows that make a file of several pages, more than a nearly full disk holds.
std::vector<std::string> LongReport() { return std::vector<std::string>(400, std::string(30, 'z')); }

// Root passes every permission check; these make it as nobody.
class AsNobody {
public:
    AsNobody() : saved_(geteuid() == 0 ? setfsuid(65534) : -1) {}
    ~AsNobody()
    {
        if (saved_ >= 0) setfsuid(saved_);
    }

private:
    int saved_;
};

// The file a failed export would replace, and what must stay of it.
TEST_F(ReportFile, EveryFailedExportKeepsTheOldFileAndLeavesNothingBehind)
{
    struct Case {
        const char* name;
        int code;
        // Prepares `folder` (holding only `old`) so that the export fails;
        // returns false where this machine cannot.
        std::function<bool(const std::filesystem::path& folder)> arrange;
        std::function<int(const std::filesystem::path& old)> exportTo;
    };
    const auto plainExport = [](const std::filesystem::path& old) { return CodeOf(old, LongReport()); };
    const Case cases[] = {
        {"full disk", ENOSPC,
         [](const std::filesystem::path& folder) {
             if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0777") != 0) return false;
             std::ofstream(folder / "old") << "old bytes";
             std::ofstream filler(folder / "filler", std::ios::binary);
             const std::string page(4096, 'f');
             for (int i = 0; i < 64 && filler.write(page.data(), page.size()) && filler.flush(); ++i) {}
             return true;
         },
         plainExport},
        {"write error: file size limit", EFBIG, [](const std::filesystem::path&) { return true; },
         [](const std::filesystem::path& old) {
             rlimit saved{};
             getrlimit(RLIMIT_FSIZE, &saved);
             rlimit tight = saved;
             tight.rlim_cur = 1000;
             const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
             setrlimit(RLIMIT_FSIZE, &tight);
             const int code = CodeOf(old, LongReport());
             setrlimit(RLIMIT_FSIZE, &saved);
             std::signal(SIGXFSZ, oldHandler);
             return code;
         }},
        {"folder without room for a new file", 5,
         [](const std::filesystem::path& folder) {
             chmod((folder / "old").c_str(), 0666);
             return chmod(folder.c_str(), 0555) == 0;
         },
         [](const std::filesystem::path& old) {
             AsNobody nobody;
             return CodeOf(old, LongReport());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto folder = dir / "folder";
        std::filesystem::create_directory(folder);
        std::ofstream(folder / "old") << "old bytes";
        if (!c.arrange(folder)) {
            std::cout << "not tried here: " << c.name << "\n";
            std::filesystem::remove_all(folder);
            continue;
        }
        const auto before = Names(folder);
        EXPECT_EQ(c.exportTo(folder / "old"), c.code);
        EXPECT_EQ(Bytes(folder / "old"), "old bytes");
        EXPECT_EQ(Names(folder), before) << "no temporary file left";
        chmod(folder.c_str(), 0755);
        umount(folder.c_str());
        std::filesystem::remove_all(folder);
    }
}

TEST_F(ReportFile, ReplacesTheFileALinkLeadsToAndKeepsItsPermissions)
{
    std::filesystem::create_directory(dir / "real");
    const auto target = dir / "real" / "report.txt";
    std::ofstream(target) << "old";
    chmod(target.c_str(), 0640);
    std::filesystem::create_symlink("real/report.txt", dir / "link");
    std::filesystem::create_symlink(dir / "link", dir / "link-to-link");

    WriteReportFile((dir / "link-to-link").string(), {"new"});
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link-to-link"));
    EXPECT_EQ(Bytes(target), "new\r\n");
    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(dir / "real"), std::vector<std::string>{"report.txt"});

    // A link to a file not there yet creates that file.
    std::filesystem::create_symlink("real/later.txt", dir / "dangling");
    WriteReportFile((dir / "dangling").string(), {"later"});
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling"));
    EXPECT_EQ(Bytes(dir / "real" / "later.txt"), "later\r\n");

    // A new file gets the usual permissions, not those of a private temporary file.
    const mode_t mask = umask(022);
    WriteReportFile((dir / "fresh").string(), {"x"});
    umask(mask);
    ASSERT_EQ(stat((dir / "fresh").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
}

TEST_F(ReportFile, FifoIsRefusedAtOnceWithoutAReaderAndWrittenWithOne)
{
    const auto fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    auto code = std::async(std::launch::async, [&] { return CodeOf(fifo); });
    if (code.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the export waits for a reader";
        const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // lets it finish
        code.wait();
        close(reader);
    }
    EXPECT_EQ(code.get(), ENXIO);

    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    WriteReportFile(fifo.string(), {"through"});
    char got[16] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 9);
    EXPECT_EQ(std::string(got), "through\r\n");
    close(reader);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// A reader that stops reading, or goes away, makes a failed write like any
// other: the export neither waits on it for long nor ends the program
// (SIGPIPE). The report is longer than a pipe holds.
TEST_F(ReportFile, FifoWhoseReaderStopsReadingOrGoesAway)
{
    struct Case {
        const char* name;
        int code;
        bool readerLeaves;
    };
    const Case cases[] = {
        {"reader never reads", ETIMEDOUT, false},
        {"reader goes away", EPIPE, true},
    };
    const std::vector<std::string> rows(4000, std::string(40, 'p'));  // 168,000 bytes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fifo = dir / "fifo";
        std::filesystem::remove(fifo);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
        int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        auto code = std::async(std::launch::async, [&] { return CodeOf(fifo, rows); });
        if (c.readerLeaves) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            close(reader);
            reader = -1;
        }
        if (code.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "the export waits on the reader";
            char sink[65536];
            while (code.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
                static_cast<void>(read(reader, sink, sizeof sink));
            }
        }
        EXPECT_EQ(code.get(), c.code);
        if (reader >= 0) close(reader);
    }
}

// A link planted in a folder others may write to (/tmp) by someone who is
// neither the writer nor the folder's owner is not followed: root would
// replace a file of its choosing. Links of the writer's own are followed.
TEST_F(ReportFile, ALinkPlantedInASharedFolderIsRefused)
{
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link owned by another user";
    const auto shared = dir / "shared";
    std::filesystem::create_directory(shared);
    chmod(shared.c_str(), 01777);
    const auto precious = dir / "precious";
    std::ofstream(precious) << "keep";
    const auto planted = shared / "report.txt";
    std::filesystem::create_symlink(precious, planted);
    ASSERT_EQ(lchown(planted.c_str(), 65534, 65534), 0);
    EXPECT_EQ(CodeOf(planted), 5);
    EXPECT_EQ(Bytes(precious), "keep");
    try {
        WriteFilesBytes({{(dir / "beside.csv").string(), "x"}, {planted.string(), "y"}});
        ADD_FAILURE() << "written";
    } catch (const FileError& refused) {
        EXPECT_EQ(refused.systemError(), EACCES);
        EXPECT_EQ(refused.failedPath(), planted.string());
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "beside.csv")) << "a set is written whole or not at all";

    const auto own = shared / "own.txt";
    std::filesystem::create_symlink(precious, own);
    WriteReportFile(own.string(), {"mine"});
    EXPECT_EQ(Bytes(precious), "mine\r\n");
}

// A link among the folders of the path is held to the same rule: a planted
// one would have the tables written into a folder of the victim's, beside
// and over its files. Each case makes the link "dl" leading to the folder
// "victim", and writes a set into it through `through`.
TEST_F(ReportFile, ALinkPlantedAsAFolderOfThePathIsRefused)
{
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link owned by another user";
    struct Case {
        const char* name;
        mode_t shared;        // the mode of the folder holding the link
        uid_t sharedOwner;    // its owner
        uid_t linkOwner;      // the link's owner
        const char* through;  // the path written through, under dir
        bool followed;
    };
    const Case cases[] = {
        {"planted in a sticky shared folder", 01777, 0, 65534, "shared/dl", false},
        {"planted, then walked past with ..", 01777, 0, 65534, "shared/dl/../dl", false},
        {"reached through a link of one's own", 01777, 0, 65534, "mine", false},
        {"the writer's own link", 01777, 0, 0, "shared/dl", true},
        {"the shared folder's owner's link", 01777, 65534, 65534, "shared/dl", true},
        {"a folder without the sticky bit", 0777, 0, 65534, "shared/dl", true},
        {"a sticky folder others cannot write to", 01755, 0, 65534, "shared/dl", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shared = dir / "shared";
        const auto victim = dir / "victim";
        std::filesystem::remove_all(shared);
        std::filesystem::remove_all(victim);
        std::filesystem::remove(dir / "mine");
        std::filesystem::create_directory(shared);
        std::filesystem::create_directory(victim);
        std::ofstream(victim / "summary.csv") << "keep";
        ASSERT_EQ(chown(shared.c_str(), c.sharedOwner, c.sharedOwner), 0);
        ASSERT_EQ(chmod(shared.c_str(), c.shared), 0);
        std::filesystem::create_symlink(victim, shared / "dl");
        ASSERT_EQ(lchown((shared / "dl").c_str(), c.linkOwner, c.linkOwner), 0);
        std::filesystem::create_symlink("shared/dl", dir / "mine");

        const std::string folder = (dir / c.through).string();
        try {
            WriteFilesBytes({{folder + "/cells.csv", "cells"}, {folder + "/summary.csv", "summary"}});
            EXPECT_TRUE(c.followed) << "written through the planted link";
        } catch (const FileError& refused) {
            EXPECT_FALSE(c.followed) << "refused: " << refused.systemError();
            EXPECT_EQ(refused.systemError(), EACCES);
            EXPECT_EQ(refused.failedPath(), folder + "/cells.csv");
        }
        if (c.followed) {
            EXPECT_EQ(Bytes(victim / "summary.csv"), "summary");
            EXPECT_EQ(Names(victim), (std::vector<std::string>{"cells.csv", "summary.csv"}));
        } else {
            EXPECT_EQ(Bytes(victim / "summary.csv"), "keep");
            EXPECT_EQ(Names(victim), std::vector<std::string>{"summary.csv"});
        }
        EXPECT_TRUE(std::filesystem::is_symlink(shared / "dl"));
    }
}

// A set is replaced together: each file's bytes wait in a temporary file
// until every one is on disk. A signal that ends the program meanwhile
// takes the temporary files with it.
TEST_F(ReportFile, ASetOfFilesLeavesNoTemporaryFileWhenTheProgramIsEnded)
{
    const auto fifo = dir / "cells.csv";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // never reads: the write waits
    ASSERT_GE(reader, 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            WriteFilesBytes({{fifo.string(), std::string(1 << 20, 'c')}, {(dir / "tests.csv").string(), "t"}});
        } catch (...) {
        }
        _exit(0);
    }
    // The temporary file of tests.csv is there while cells.csv is written.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (Names(dir).size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Names(dir).size(), 2u);
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    close(reader);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(Names(dir), std::vector<std::string>{"cells.csv"});
}

TEST(WriteFailureText, AReaderThatTakesNothingIsSaidInWords)
{
    EXPECT_EQ(WriteFailureText(ETIMEDOUT), "nothing read it for 3 seconds");
    EXPECT_EQ(WriteFailureText(ENOSPC), "No space left on device");
}

}  // namespace
}  // namespace sdt::io
