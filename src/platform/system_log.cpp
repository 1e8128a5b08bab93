/*
 * Writes each line to syslog and standard error under one mutex, then passes it to an optional
 * observer.
 */
#include "system_log.h"

#include <QByteArray>

#include <cstdio>
#include <mutex>
#include <syslog.h>

namespace morvale::platform {

namespace {

std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(const QString&)>& observer() {
    static std::function<void(const QString&)> current;
    return current;
}

} // namespace

void logLine(const QString& line) {
    const QByteArray text = line.toUtf8();
    std::function<void(const QString&)> watching;
    {
        std::lock_guard lock(logMutex());
        // The static initialiser runs openlog once, at the first line logged.
        static const bool opened = [] {
            openlog("morvale", LOG_PID, LOG_USER);
            return true;
        }();
        (void)opened;
        // The text is passed as an argument and not as the format, so a percent sign in it is
        // printed as it is.
        syslog(LOG_NOTICE, "%s", text.constData());
        std::fprintf(stderr, "%s\n", text.constData());
        std::fflush(stderr);
        watching = observer();
    }
    // Called on a copy after the lock is released: an observer that itself logs or calls
    // setLogObserver() would otherwise block on the non-recursive mutex.
    if (watching)
        watching(line);
}

void setLogObserver(std::function<void(const QString&)> replacement) {
    std::lock_guard lock(logMutex());
    observer() = std::move(replacement);
}

} // namespace morvale::platform
