#include "io/atomic_file.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#include "io/cp932.h"

namespace sdt::io {

namespace {

constexpr int kInvalidFilename = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;

// The codes with words of their own in texts::FileErrorText.
constexpr int kWordedCodes[] = {2, kInvalidFilename, kTooManyOpenFiles, kAccessDenied, 100, 101, 106};
// Past every system error number.
constexpr int kPastTheWordedCodes = 1000;

}  // namespace

int FileErrorCode(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kInvalidFilename;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY: return kAccessDenied;
    default:
        for (const int worded : kWordedCodes) {
            if (error == worded) return kPastTheWordedCodes + error;
        }
        return error;
    }
}

namespace {

[[noreturn]] void ThrowFileError(int error) { throw FileError(FileErrorCode(error), error); }

// Closes the descriptor on every way out; a failed write keeps its errno.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
    // Returns 0 or the errno of the close.
    int Close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result != 0 && errno != EINTR ? errno : 0;
    }
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Returns 0 or the errno of the failed write.
int WriteAll(int fd, const std::string& bytes)
{
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

// The longest a reader that takes nothing is waited for.
constexpr std::chrono::seconds kReaderWait{3};

// A write to a pipe whose reader has gone raises SIGPIPE, which would end the
// program; blocked, the write fails with EPIPE. The signal it leaves pending
// is taken before the old mask comes back, unless one was pending already.
class SigpipeBlocked {
public:
    SigpipeBlocked()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &saved_);
        wasPending_ = Pending();
    }
    ~SigpipeBlocked()
    {
        if (!wasPending_ && Pending()) {
            const timespec now{};
            static_cast<void>(sigtimedwait(&pipe_, nullptr, &now));
        }
        pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
    }
    SigpipeBlocked(const SigpipeBlocked&) = delete;
    SigpipeBlocked& operator=(const SigpipeBlocked&) = delete;

private:
    static bool Pending()
    {
        sigset_t pending;
        sigpending(&pending);
        return sigismember(&pending, SIGPIPE) == 1;
    }

    sigset_t pipe_{};
    sigset_t saved_{};
    bool wasPending_ = false;
};

// Writes to a FIFO or a device, non-blocking: one that takes nothing for
// kReaderWait fails with ETIMEDOUT. Returns 0 or the errno of the failure.
int WriteToReader(int fd, const std::string& bytes)
{
    const SigpipeBlocked blocked;
    const auto deadline = std::chrono::steady_clock::now() + kReaderWait;
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n > 0) {
            at += n;
            left -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return errno;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return ETIMEDOUT;
        pollfd ready{fd, POLLOUT, 0};
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        if (::poll(&ready, 1, static_cast<int>(wait.count())) < 0 && errno != EINTR) return errno;
    }
    return 0;
}

std::string Folder(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether a link may have been planted by someone else for the writer to
// follow: the kernel's protected_symlinks rule, for links this program
// follows itself.
bool Planted(const std::string& link)
{
    struct stat own {
    }, folder{};
    if (::lstat(link.c_str(), &own) != 0 || ::stat(Folder(link).c_str(), &folder) != 0) return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return shared && own.st_uid != ::geteuid() && own.st_uid != folder.st_uid;
}

// The path with every symbolic link in it followed, folders as well as the
// file itself, which need not exist yet: the export replaces that file and
// leaves the links as they are. Each link is checked before it is followed,
// so that one planted in a shared folder on the way is refused too. What
// stops the walk (nothing there, not a folder) is left for open to report.
std::string LinkTarget(const std::string& path)
{
    if (path.empty()) return path;
    // The parts still to walk, the next one last.
    std::vector<std::string> parts;
    const auto push = [&parts](const std::string& text) {
        std::vector<std::string> split;
        std::size_t at = 0;
        while (at <= text.size()) {
            const std::size_t slash = std::min(text.find('/', at), text.size());
            if (slash > at) split.push_back(text.substr(at, slash - at));
            at = slash + 1;
        }
        parts.insert(parts.end(), split.rbegin(), split.rend());
    };
    const auto inside = [](const std::string& folder, const std::string& name) {
        return folder.empty() ? name : folder == "/" ? "/" + name : folder + "/" + name;
    };
    // Walked so far, without a link in it, so that ".." after it is the
    // kernel's to take.
    std::string done = path.front() == '/' ? "/" : "";
    push(path);
    int hops = 0;
    while (!parts.empty()) {
        const std::string part = std::move(parts.back());
        parts.pop_back();
        if (part == ".") continue;
        const std::string next = inside(done, part);
        struct stat own {};
        if (part == ".." || ::lstat(next.c_str(), &own) != 0 || !S_ISLNK(own.st_mode)) {
            done = next;
            continue;
        }
        if (Planted(next)) ThrowFileError(EACCES);
        if (++hops > 40) ThrowFileError(ELOOP);
        char target[PATH_MAX];
        const ssize_t n = ::readlink(next.c_str(), target, sizeof target - 1);
        if (n <= 0) ThrowFileError(n < 0 ? errno : ENOENT);
        const std::string link(target, static_cast<std::size_t>(n));
        if (link.front() == '/') done = "/";
        push(link);
    }
    if (done.empty()) return ".";
    // "name/" asks for a folder: open refuses it as the path itself would be.
    return path.back() == '/' && done != "/" ? done + "/" : done;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The temporary files being written, for a signal that ends the program to
// remove: fixed slots, since the handler may not allocate or lock.
constexpr std::size_t kTemporarySlots = 16;
std::atomic<const char*> temporaries[kTemporarySlots];

extern "C" void RemoveTemporariesAndEnd(int signal)
{
    for (std::atomic<const char*>& slot : temporaries) {
        if (const char* path = slot.load()) ::unlink(path);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Once per process, for the signals the program leaves to their default.
void WatchEndingSignals()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction current {};
            if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
            struct sigaction removing {};
            removing.sa_handler = RemoveTemporariesAndEnd;
            sigemptyset(&removing.sa_mask);
            ::sigaction(signal, &removing, nullptr);
        }
    });
}

// A temporary file beside its target, made with its bytes on disk, and
// removed unless renamed over the target; known to the signal handler while
// it exists.
class Temporary {
public:
    explicit Temporary(const std::string& target) : path_(Folder(target) + "/.sdtcompare-XXXXXX")
    {
        WatchEndingSignals();
        fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0) ThrowFileError(errno);
        for (std::atomic<const char*>& slot : temporaries) {
            const char* empty = nullptr;
            if (slot.compare_exchange_strong(empty, path_.c_str())) {
                slot_ = &slot;
                break;
            }
        }
    }
    ~Temporary()
    {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_) ::unlink(path_.c_str());
        if (slot_) slot_->store(nullptr);
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // Writes the bytes with the target's owner and mode, or a new file's.
    void Write(const std::string& bytes, const struct stat* existing)
    {
        int error = 0;
        if (existing) {
            // Only root can hand the file back to another owner, so a refusal is
            // no failure; the mode is kept always.
            [[maybe_unused]] const int owned = ::fchown(fd_, existing->st_uid, existing->st_gid);
            if (::fchmod(fd_, existing->st_mode & 07777) != 0) error = errno;
        } else if (::fchmod(fd_, NewFileMode()) != 0) {
            error = errno;
        }
        if (error == 0) error = WriteAll(fd_, bytes);
        if (error == 0 && ::fsync(fd_) != 0) error = errno;
        if (error == 0) {
            const int result = ::close(fd_);
            fd_ = -1;
            if (result != 0 && errno != EINTR) error = errno;
        }
        if (error != 0) ThrowFileError(error);
    }

    void RenameOver(const std::string& target)
    {
        if (::rename(path_.c_str(), target.c_str()) != 0) ThrowFileError(errno);
        renamed_ = true;
    }

private:
    std::string path_;
    int fd_ = -1;
    std::atomic<const char*>* slot_ = nullptr;
    bool renamed_ = false;
};

// Where a file of a set goes, and how: a regular file (or none yet) is
// replaced through a temporary file, a device or a FIFO written in place.
struct Destination {
    std::string target;
    std::optional<struct stat> existing;  // the regular file replaced
    std::optional<Descriptor> inPlace;    // a device or FIFO open for writing
};

Destination Open(const std::string& path)
{
    Destination destination{LinkTarget(path), std::nullopt, std::nullopt};
    // Opening for writing without truncating touches nothing and asks the
    // file system what a plain overwrite would: a read-only file is refused
    // even where its folder would let it be replaced. Non-blocking: a FIFO
    // without a reader is refused at once instead of freezing the caller.
    Descriptor probe(::open(destination.target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (probe.get() < 0) {
        if (errno != ENOENT) ThrowFileError(errno);
        return destination;
    }
    struct stat status {};
    if (::fstat(probe.get(), &status) != 0) ThrowFileError(errno);
    if (S_ISREG(status.st_mode)) {
        destination.existing = status;
        return destination;
    }
    destination.inPlace.emplace(probe.Release());
    return destination;
}

}  // namespace

std::string FollowedPath(const std::string& path) { return LinkTarget(path); }

std::string WriteFailureText(int systemError)
{
    if (systemError == ETIMEDOUT) {
        return "nothing read it for " + std::to_string(kReaderWait.count()) + " seconds";
    }
    return std::strerror(systemError);
}

void WriteReportFile(const std::string& path, const std::vector<std::string>& utf8Rows)
{
    std::string bytes;
    for (const std::string& row : utf8Rows) {
        bytes += ToCp932(row);
        bytes += "\r\n";
    }
    WriteFileBytes(path, bytes);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) { WriteFilesBytes({{path, bytes}}); }

void WriteFilesBytes(const std::vector<FileBytes>& files)
{
    // Every temporary is removed by its destructor unless it was renamed.
    std::vector<Destination> destinations;
    std::vector<std::unique_ptr<Temporary>> temporaries;
    const auto failing = [&](std::size_t i, const auto& step) {
        try {
            step();
        } catch (const FileError& failed) {
            throw FileError(failed.code(), failed.systemError(), files[i].path);
        }
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        failing(i, [&] {
            Destination& destination = destinations.emplace_back(Open(files[i].path));
            if (destination.inPlace) {
                temporaries.emplace_back();
                return;
            }
            temporaries.push_back(std::make_unique<Temporary>(destination.target));
            temporaries.back()->Write(files[i].bytes, destination.existing ? &*destination.existing : nullptr);
        });
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        failing(i, [&] {
            Destination& destination = destinations[i];
            if (!destination.inPlace) {
                temporaries[i]->RenameOver(destination.target);
                return;
            }
            // A device or a FIFO with a reader cannot be replaced, only written.
            if (const int error = WriteToReader(destination.inPlace->get(), files[i].bytes); error != 0) {
                ThrowFileError(error);
            }
            if (const int error = destination.inPlace->Close(); error != 0) ThrowFileError(error);
        });
    }
}

}  // namespace sdt::io
