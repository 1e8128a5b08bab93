#pragma once

// Morvale's diagnostic lines: to the system log (journald or syslog) and to standard error.

#include <QString>

#include <functional>

namespace morvale::platform {

void logLine(const QString& line);

// Tests see every line through this hook while it is set; pass nullptr to remove it.
void setLogObserver(std::function<void(const QString&)> observer);

} // namespace morvale::platform
