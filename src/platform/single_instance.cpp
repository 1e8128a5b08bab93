#include "single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace morvale::platform {

namespace {

QString lockDirectory() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

SingleInstance::SingleInstance(const QString& applicationId)
    : m_path(lockDirectory() + QLatin1Char('/') + applicationId + QLatin1String(".lock")) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() {
    if (m_lock && m_lock->isLocked())
        return true;
    m_lock = std::make_unique<QLockFile>(m_path);
    // A live holder keeps the lock however long it runs; a lock whose process is gone (or whose pid
    // now belongs to another program) is taken over by tryLock itself.
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(0);
}

} // namespace morvale::platform
