#pragma once

// The exit statuses of every program: the windows' command lines end with
// the terminal tool's.
namespace sdt::io {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitCalculationStopped = 1;  // or: some row has an error or an empty value
inline constexpr int kExitBadInput = 2;            // an argument refused, or unreadable input
inline constexpr int kExitOutputFailed = 3;        // standard output could not be written
inline constexpr int kExitOutOfMemory = 4;         // memory ran out

}  // namespace sdt::io
