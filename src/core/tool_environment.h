#pragma once

// The environment of the programs Morvale runs (llama.cpp's completion tool): the one the user started
// Morvale with. Morvale limits the OpenMP threads of its own recognition by putting OMP_THREAD_LIMIT=1
// in its environment before it starts (capture/openmp_limit.h) and marks that it did so; a tool that
// uses OpenMP must not inherit that limit, or it runs on one core.

#include <string>
#include <vector>

namespace morvale {

// Set beside OMP_THREAD_LIMIT when Morvale put the limit there itself.
inline constexpr char kOwnThreadLimitMarker[] = "MORVALE_OWN_OMP_THREAD_LIMIT";

// This process's environment as NAME=VALUE entries, without the limit Morvale set for itself (a limit
// the user set stays).
std::vector<std::string> toolEnvironment();

} // namespace morvale
