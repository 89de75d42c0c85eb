#pragma once

// How the windows end --help and --version: an answer that did not reach
// standard output is a failure, with sdtreport's status.
namespace sdt::io {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitOutputFailed = 3;

// Flushes standard output; on failure says so on standard error, named after
// `program`, and gives kExitOutputFailed, otherwise kExitSuccess.
int FinishStandardOutput(const char* program);

}  // namespace sdt::io
