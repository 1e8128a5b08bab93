#include "openmp_limit.h"

#include <cstdlib>
#include <unistd.h>

namespace morvale {

void ensureSingleThreadedRecognition(char** argv) {
    if (std::getenv("OMP_THREAD_LIMIT"))
        return;
    if (setenv("OMP_THREAD_LIMIT", "1", 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // exec failed: run on with the default thread limit.
}

} // namespace morvale
