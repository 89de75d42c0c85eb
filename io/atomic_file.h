#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace sdt::io {

// A failed create, write or close of a file, with its code (FileErrorCode)
// and the system's error number.
class FileError : public std::exception {
public:
    explicit FileError(int code, int systemError = 0, std::string failedPath = {})
        : code_(code), systemError_(systemError), failedPath_(std::move(failedPath))
    {
    }
    int code() const noexcept { return code_; }
    int systemError() const noexcept { return systemError_; }
    // Of a set of files, the one that could not be written.
    const std::string& failedPath() const noexcept { return failedPath_; }
    const char* what() const noexcept override { return "file error"; }

private:
    int code_;
    int systemError_;
    std::string failedPath_;
};

// The code of a system error: 3 for a missing folder, 4 for too many open
// files, 5 for a denied access; any other failure keeps its error number, or
// 1000 more where that number is one of the codes texts::FileErrorText has
// words for (EIO is 5), so that it is told as "I/O error n".
int FileErrorCode(int systemError);

// Writes every row as code page 932 bytes followed by CR LF. A regular file
// (or the file a symbolic link leads to) is replaced only once the new bytes
// are written and flushed, keeping its permissions; any failure leaves it as
// it was and no other file behind. A folder that takes no new file refuses
// the export as a denied access even where the file itself is writable, since
// rewriting in place is what could destroy it. A device or a FIFO is written
// in place, and refused at once when it cannot be opened without waiting; a
// reader that takes nothing for three seconds fails the write (ETIMEDOUT),
// and one that goes away fails it too (EPIPE), without a SIGPIPE. A row that
// cannot be encoded stops it before any file is touched (UnencodableCharacter).
void WriteReportFile(const std::string& path, const std::vector<std::string>& utf8Rows);

// The bytes written as WriteReportFile writes its rows: a file replaced
// whole or not at all, a device or FIFO in place.
void WriteFileBytes(const std::string& path, const std::string& bytes);

// The words of a write's failure: the system's, but for a FIFO or device
// that took nothing for three seconds.
std::string WriteFailureText(int systemError);

// One file of a set and its new bytes.
struct FileBytes {
    std::string path;
    std::string bytes;
};

// Writes a set of files that belong together (a table and its summaries):
// every file's new bytes go to a temporary file first, and only once all are
// on disk are they renamed over the old ones, so that a failure leaves the
// old set whole rather than new files beside old ones. FileError names the
// path that failed in failedPath().
void WriteFilesBytes(const std::vector<FileBytes>& files);

// A path that is a symbolic link, or has one among its folders, is followed
// to the file it names, except a link in a folder anyone may write to with
// the sticky bit (as /tmp), owned by neither the writer nor the folder's
// owner: someone else may have put it there to have the writer replace a
// file of the writer's, or write into a folder of the writer's. That is
// refused with EACCES, wherever in the path the link is, as the kernel's
// protected_symlinks rule refuses to follow it.
//
// FollowedPath is that path with every link followed, for a caller that makes
// folders before it writes: FileError (EACCES) where a link is planted.
std::string FollowedPath(const std::string& path);

// Temporary files of a write under way are removed when the program is
// ended by SIGINT, SIGTERM or SIGHUP (where it has no handler of its own).

}  // namespace sdt::io
