#pragma once

// One running copy per user and application identifier.

#include <QString>

#include <memory>

class QLockFile;

namespace morvale::platform {

class SingleInstance {
public:
    explicit SingleInstance(const QString& applicationId);
    ~SingleInstance();

    // True when no other live copy holds the lock (a lock left by a crashed copy is taken over); the
    // lock is then held until this object is destroyed or the process ends.
    bool acquire();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace morvale::platform
