#pragma once

// How the windows end --help and --version: an answer that did not reach
// standard output is a failure, with sdtreport's status.
#include "io/exit_status.h"

namespace sdt::io {

// Flushes standard output; on failure says so on standard error, named after
// `program`, and gives kExitOutputFailed, otherwise kExitSuccess.
int FinishStandardOutput(const char* program);

}  // namespace sdt::io
