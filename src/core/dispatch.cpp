/*
 * Passes work to Qt's main event loop, directly or after a delay, and to the global thread pool.
 * The main-thread calls go through the application object, so it must exist before they are used.
 */
#include "dispatch.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

namespace morvale::dispatch {

void mainAsync(std::function<void()> work) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

void mainAfter(std::chrono::milliseconds delay, std::function<void()> work) {
    // The timer has to be created on the main thread to fire there.
    mainAsync([delay, work = std::move(work)]() mutable {
        QTimer::singleShot(delay, QCoreApplication::instance(), std::move(work));
    });
}

void globalAsync(Priority priority, std::function<void()> work) {
    // The number orders only work still waiting for a free thread: 1 is taken before 0, and
    // running work is not interrupted.
    QThreadPool::globalInstance()->start(std::move(work), priority == Priority::userInitiated ? 1 : 0);
}

bool onMainThread() {
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace morvale::dispatch
