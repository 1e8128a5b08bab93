#pragma once

// The update check: reads the JSON feed on the product web site and tells whether it announces a
// version newer than the running one. Nothing is downloaded or installed.

#include "update_info.h"

#include <QString>

#include <functional>
#include <optional>

namespace morvale::UpdateChecker {

using Completion = std::function<void(std::optional<UpdateInfo>)>;

// Starts one check and returns at once. The completion gets the announced update when the feed names
// a newer version, and nothing in every other case; it is called exactly once: at once, on the
// caller's thread, when the feed address cannot be fetched from, otherwise later on the network
// thread, never on the main thread.
void check(Completion completion);

// A check whose server sends nothing for this long ends with no update (10 seconds; shorter in
// tests).
void setTimeoutForTesting(int milliseconds);

// Whether the candidate version is newer than the running one. Versions are dot-separated numbers;
// empty parts are dropped, and a part that is not a plain (optionally signed) 64-bit number counts
// as 0.
bool isNewer(const QString& candidate, const QString& running);

// The running version, from the build.
std::optional<QString> runningVersion();

// What the feed's body announces against the running version: the checks of one completed fetch.
std::optional<UpdateInfo> announcedUpdate(const QByteArray& body, const std::optional<QString>& running);

} // namespace morvale::UpdateChecker
