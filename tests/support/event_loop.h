#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

namespace morvale::testing {

// Spins the main event loop until the condition holds or the time is up; returns the condition.
inline bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

} // namespace morvale::testing
