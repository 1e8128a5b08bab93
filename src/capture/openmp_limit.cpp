#include "openmp_limit.h"

#include "core/tool_environment.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace morvale {

void ensureSingleThreadedRecognition(char** argv) {
    if (std::getenv("OMP_THREAD_LIMIT"))
        return;
    if (setenv("OMP_THREAD_LIMIT", "1", 1) != 0)
        return;
    // Programs Morvale runs get the environment without this limit (core/tool_environment.h).
    setenv(kOwnThreadLimitMarker, "1", 1);
    // The executable's real path rather than /proc/self/exe, whose name ("exe") would become the
    // process's name in ps, pgrep and killall.
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return;
    path[length] = '\0';
    execv(path, argv);
    // exec failed: run on with the default thread limit.
}

} // namespace morvale
