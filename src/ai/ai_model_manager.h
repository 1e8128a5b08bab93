#pragma once

// The model store: where the cleanup model lives, whether a usable copy is there, and its one-at-a-time
// download from the model host with progress and a single outcome, both delivered on the main thread.

#include "core/result.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <variant>

namespace morvale {

// The outcome of one model download: success, or an error (the store's own, the cancellation error,
// or one of the network or the file system as it came).
using DownloadResult = Result<std::monostate>;

namespace AIModelError {

inline const QString domain = QStringLiteral("AIModelError");
enum Code { badResponseCode = 1, tooSmallCode = 2, alreadyRunningCode = 3 };

Error badResponse(int httpStatus);
Error tooSmall(qint64 bytes);
Error alreadyRunning();

} // namespace AIModelError

// The error a download ends with when it is cancelled, and nothing else does.
Error downloadCancelledError();
bool isDownloadCancelled(const Error& error);

// What the delegate and the cleanup runner need of the store; tests put a double in its place.
class ModelStore {
public:
    using ProgressHandler = std::function<void(double fraction)>;
    using CompletionHandler = std::function<void(const DownloadResult& result)>;

    virtual ~ModelStore() = default;

    // The model file's path.
    virtual QString modelURL() const = 0;
    // The model file is there and at least the smallest acceptable size; asked afresh every time.
    virtual bool isDownloaded() const = 0;
    virtual bool isDownloading() const = 0;
    // Main thread. Both handlers are called on the main thread, in the order they were posted; the
    // completion once. While a download runs, the new completion gets alreadyRunning at once instead.
    virtual void startDownload(ProgressHandler progress, CompletionHandler completion) = 0;
    // Main thread. Ends a running download with downloadCancelledError(); does nothing when idle.
    virtual void cancel() = 0;
};

class AIModelManager final : public ModelStore {
public:
    struct Limits {
        qint64 expectedBytes = 1117320768;
        qint64 minAcceptableBytes = 1110000000;
        // A transfer that receives nothing for this long (a network change, a suspend) ends as a
        // failed download.
        std::chrono::milliseconds stallTimeout{60000};
    };

    // The one store of the process, created on first use. Tests may put another in its place
    // (nullptr restores the real one).
    static ModelStore& shared();
    static void setSharedForTesting(ModelStore* store);

    AIModelManager();
    explicit AIModelManager(Limits limits);
    ~AIModelManager() override;
    AIModelManager(const AIModelManager&) = delete;
    AIModelManager& operator=(const AIModelManager&) = delete;

    // The model host is huggingface.co; MORVALE_MODEL_BASE_URL (for example a mirror, or a loopback
    // server in tests) replaces "https://huggingface.co" when it is set.
    const QUrl remoteURL;
    const qint64 expectedBytes;
    const qint64 minAcceptableBytes;
    const std::chrono::milliseconds stallTimeout;

    // $XDG_DATA_HOME/Morvale/models (the first per-user data directory).
    static QString modelDirectory();
    // Runs `hook` on the network thread just before a finished download replaces the model file.
    static void setBeforeReplacingHookForTesting(std::function<void()> hook);
    static QString modelPath();

    QString modelURL() const override { return modelPath(); }
    bool isDownloaded() const override;
    bool isDownloading() const override;
    void startDownload(ProgressHandler progress, CompletionHandler completion) override;
    void cancel() override;

private:
    struct Transfer;

    // The single exit of every download, from either thread.
    void finish(DownloadResult result);
    // finish(), unless the download of that generation has already ended.
    void finishIfCurrent(std::uint64_t generation, DownloadResult result);
    void finishLocked(std::unique_lock<std::mutex>& lock, DownloadResult result);
    void reportProgress(std::uint64_t generation, qint64 written, qint64 expectedTotal);

    // Network thread only.
    void beginTransfer(std::uint64_t generation);
    bool writeAvailable(Transfer& transfer);
    void receive(std::uint64_t generation);
    void complete(std::uint64_t generation);
    void tearDown(std::uint64_t generation);

    // Guards the fields below; the progress and the outcome are posted while it is held, so that they
    // reach the main thread in the order in which they happened.
    mutable std::mutex m_mutex;
    bool m_isDownloading = false;
    ProgressHandler m_onProgress;
    CompletionHandler m_onDone;
    std::uint64_t m_generation = 0; // changes when a download starts and when it ends

    // The network connections and the file being written live on their own thread, so that a busy
    // main thread (the region grab blocks it) never stalls a download.
    QThread m_networkThread;
    QObject* m_networkContext = nullptr;
    std::unique_ptr<Transfer> m_transfer; // network thread only
};

} // namespace morvale
