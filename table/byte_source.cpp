/*
 * Supplies bytes from a descriptor, a stream or memory through one call, Read, which may give
 * fewer bytes than asked.
 */
#include "table/byte_source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace sdt::table {

std::string ReadFailed::reason() const { return code_ ? std::system_category().message(code_) : std::string(); }

std::size_t FileDescriptorSource::Read(char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        // A signal interrupted the read before any byte came, so it is simply tried again.
        if (errno != EINTR) throw ReadFailed(errno);
    }
}

std::size_t StreamSource::Read(char* buffer, std::size_t size)
{
    in_.read(buffer, static_cast<std::streamsize>(size));
    // Reaching the end sets the stream's fail bit but not its bad bit, so a short last read still
    // returns its bytes.
    if (in_.bad()) throw ReadFailed(0);
    return static_cast<std::size_t>(in_.gcount());
}

std::size_t StringSource::Read(char* buffer, std::size_t size)
{
    const std::size_t n = std::min(size, text_.size());
    std::memcpy(buffer, text_.data(), n);
    // Five bytes read three at a time give 3, 2, then 0.
    text_.remove_prefix(n);
    return n;
}

}  // namespace sdt::table
