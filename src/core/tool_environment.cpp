/*
 * Copies the process environment for child programs, dropping the OpenMP limit and its marker when
 * the marker is set.
 */
#include "tool_environment.h"

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace morvale {

std::vector<std::string> toolEnvironment() {
    const bool ownLimit = std::getenv(kOwnThreadLimitMarker) != nullptr;
    auto named = [](const char* entry, const char* name) {
        const size_t length = std::strlen(name);
        // The "=" check keeps a longer name with the same beginning, such as OMP_THREAD_LIMIT_X,
        // from matching.
        return std::strncmp(entry, name, length) == 0 && entry[length] == '=';
    };
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        if (ownLimit && (named(*entry, "OMP_THREAD_LIMIT") || named(*entry, kOwnThreadLimitMarker)))
            continue;
        entries.emplace_back(*entry);
    }
    return entries;
}

} // namespace morvale
