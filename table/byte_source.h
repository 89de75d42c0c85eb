#pragma once

#include <cstddef>
#include <exception>
#include <istream>
#include <string>
#include <string_view>

namespace sdt::table {

// A read that failed. code is the system's error number, or 0 where the
// source does not say why.
class ReadFailed : public std::exception {
public:
    explicit ReadFailed(int code) : code_(code) {}
    int code() const noexcept { return code_; }
    const char* what() const noexcept override { return "read failed"; }
    // The system's words for the code, or nothing.
    std::string reason() const;

private:
    int code_;
};

// Where the bytes of a table come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes into `buffer`; 0 only at the end. Throws ReadFailed.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// An open file, pipe or terminal; the descriptor stays open.
class FileDescriptorSource final : public ByteSource {
public:
    explicit FileDescriptorSource(int fd) : fd_(fd) {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    int fd_;
};

// A stream whose bad() tells a failed read, without the system's reason.
class StreamSource final : public ByteSource {
public:
    explicit StreamSource(std::istream& in) : in_(in) {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    std::istream& in_;
};

// Bytes already in memory, which must outlive the source.
class StringSource final : public ByteSource {
public:
    explicit StringSource(std::string_view text) : text_(text) {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    std::string_view text_;
};

}  // namespace sdt::table
