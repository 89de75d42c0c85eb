#include "io/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sdt::io {

int FinishStandardOutput(const char* program)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: writing to standard output failed: %s\n", program, std::strerror(errno));
        return kExitOutputFailed;
    }
    return kExitSuccess;
}

}  // namespace sdt::io
