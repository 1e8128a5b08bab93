#pragma once

// The few queue operations Morvale's flows are written against: the main queue (the Qt event loop of
// the application's thread), delayed posts to it, and a pool of background workers.

#include <chrono>
#include <functional>

namespace morvale::dispatch {

enum class Priority { userInitiated, standard };

// Runs work on the main thread from the event loop, after what is already queued. Also when called
// on the main thread itself: the work never runs inline.
void mainAsync(std::function<void()> work);

// Runs work on the main thread once the delay has passed.
void mainAfter(std::chrono::milliseconds delay, std::function<void()> work);

// Runs work on a background worker thread.
void globalAsync(Priority priority, std::function<void()> work);

bool onMainThread();

} // namespace morvale::dispatch
