#include "ai_model_manager.h"

#include "core/config.h"
#include "core/dispatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace morvale {

namespace {

const QString kModelHost = QStringLiteral("https://huggingface.co");
const QString kRemotePath = QStringLiteral(
    "/Qwen/Qwen2.5-Coder-1.5B-Instruct-GGUF/resolve/main/qwen2.5-coder-1.5b-instruct-q4_k_m.gguf");
const QString kModelFileName = QStringLiteral("qwen2.5-coder-1.5b-q4_k_m.gguf");

const QString kDownloadDomain = QStringLiteral("morvale.download");
constexpr int kCancelledCode = 1;
constexpr int kFileCode = 2;

// Reads at most this much of the body ahead of the file, so the download never sits in memory.
constexpr qint64 kReadBufferBytes = 1 << 20;

QString partialFileTemplate() {
    return AIModelManager::modelDirectory() + QStringLiteral("/.") + kModelFileName +
           QStringLiteral(".XXXXXX");
}

// What a download that the end of the process cut short left behind; downloads never resume.
void removeLeftoverPartials() {
    QDir directory(AIModelManager::modelDirectory());
    const QStringList names = directory.entryList(
        {QStringLiteral(".") + kModelFileName + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        directory.remove(name);
}

QUrl makeRemoteURL() {
    QString base = qEnvironmentVariable("MORVALE_MODEL_BASE_URL");
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.isEmpty())
        base = kModelHost;
    return QUrl(base + kRemotePath);
}

Error fileError(const QString& what, const QString& reason) {
    return Error{kDownloadDomain, kFileCode, what + QStringLiteral(": ") + reason};
}

// A disk that fills up takes part of a write and gives no reason; the next attempt fails outright
// and says why. So a write goes on until everything is written or an attempt fails, and a failed one
// is followed by a flush of what is still buffered, which fails with the reason.
bool writeAll(QFileDevice& file, const QByteArray& data) {
    for (qint64 done = 0; done < data.size();) {
        const qint64 written = file.write(data.constData() + done, data.size() - done);
        if (written < 0) {
            file.flush();
            return false;
        }
        done += written;
    }
    return true;
}

std::atomic<ModelStore*> g_sharedOverride{nullptr};

} // namespace

namespace AIModelError {

Error badResponse(int httpStatus) {
    return Error{domain, badResponseCode, QStringLiteral("Download failed (HTTP %1).").arg(httpStatus)};
}

Error tooSmall(qint64 bytes) {
    return Error{domain, tooSmallCode,
                 QStringLiteral("Downloaded file looks incomplete (%1 bytes).").arg(bytes)};
}

Error alreadyRunning() {
    return Error{domain, alreadyRunningCode, QStringLiteral("A download is already in progress.")};
}

} // namespace AIModelError

Error downloadCancelledError() {
    return Error{kDownloadDomain, kCancelledCode, QStringLiteral("The download was cancelled.")};
}

namespace {

// Called on the network thread once a finished transfer has passed its checks, just before the model
// file is replaced: where a cancel can land at the last moment.
std::function<void()>& beforeReplacingHook() {
    static std::function<void()> hook;
    return hook;
}

} // namespace

bool isDownloadCancelled(const Error& error) {
    return error.domain == kDownloadDomain && error.code == kCancelledCode;
}

// One running transfer: its connection manager, the reply and the temporary file the body goes to.
struct AIModelManager::Transfer {
    std::uint64_t generation = 0;
    std::unique_ptr<QNetworkAccessManager> session;
    QNetworkReply* task = nullptr; // owned by session
    std::unique_ptr<QTemporaryFile> file;
    qint64 written = 0;

    ~Transfer() {
        if (task) {
            task->disconnect();
            task->abort();
        }
    }
};

// ---------------------------------------------------------------- instance

ModelStore& AIModelManager::shared() {
    if (ModelStore* replacement = g_sharedOverride.load())
        return *replacement;
    // Kept for the whole process, never destroyed: its thread may still be busy at exit.
    static AIModelManager* instance = new AIModelManager;
    return *instance;
}

void AIModelManager::setSharedForTesting(ModelStore* store) {
    g_sharedOverride.store(store);
}

AIModelManager::AIModelManager() : AIModelManager(Limits{}) {}

AIModelManager::AIModelManager(Limits limits)
    : remoteURL(makeRemoteURL()), expectedBytes(limits.expectedBytes),
      minAcceptableBytes(limits.minAcceptableBytes), stallTimeout(limits.stallTimeout) {
    m_networkThread.setObjectName(QStringLiteral("Morvale model download"));
    m_networkContext = new QObject;
    m_networkContext->moveToThread(&m_networkThread);
}

AIModelManager::~AIModelManager() {
    {
        std::unique_lock lock(m_mutex);
        m_isDownloading = false;
        m_onProgress = nullptr;
        m_onDone = nullptr;
        ++m_generation;
    }
    if (m_networkThread.isRunning()) {
        // The transfer's objects belong to the network thread and are destroyed there.
        QMetaObject::invokeMethod(
            m_networkContext, [this] { m_transfer.reset(); }, Qt::BlockingQueuedConnection);
        m_networkThread.quit();
        m_networkThread.wait();
    }
    delete m_networkContext;
}

// ---------------------------------------------------------------- the model file

QString AIModelManager::modelDirectory() {
    const QStringList roots = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    const QString root = roots.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : roots.first();
    return root + QLatin1Char('/') + Config::productName + QStringLiteral("/models");
}

QString AIModelManager::modelPath() {
    return modelDirectory() + QLatin1Char('/') + kModelFileName;
}

bool AIModelManager::isDownloaded() const {
    const QFileInfo info(modelPath());
    if (!info.exists() || info.size() < minAcceptableBytes)
        return false;
    // A model file starts with the GGUF magic. A file of the full size that does not (a power loss
    // can leave one of zeros) would make every cleanup fail quietly: it counts as not downloaded.
    QFile file(info.filePath());
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayLiteral("GGUF");
}

bool AIModelManager::isDownloading() const {
    std::lock_guard lock(m_mutex);
    return m_isDownloading;
}

// ---------------------------------------------------------------- starting and ending

void AIModelManager::startDownload(ProgressHandler progress, CompletionHandler completion) {
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(m_mutex);
        if (!m_isDownloading) {
            m_isDownloading = true;
            m_onProgress = std::move(progress);
            m_onDone = std::move(completion);
            generation = ++m_generation;
        }
    }
    if (generation == 0) {
        // The running download keeps its own handlers.
        if (completion)
            completion(AIModelError::alreadyRunning());
        return;
    }
    QDir().mkpath(modelDirectory());
    if (!m_networkThread.isRunning())
        m_networkThread.start(); // the first download: the store is often only asked about the file
    QMetaObject::invokeMethod(m_networkContext, [this, generation] { beginTransfer(generation); });
}

void AIModelManager::cancel() {
    finish(downloadCancelledError());
}

void AIModelManager::finish(DownloadResult result) {
    std::unique_lock lock(m_mutex);
    finishLocked(lock, std::move(result));
}

void AIModelManager::finishIfCurrent(std::uint64_t generation, DownloadResult result) {
    std::unique_lock lock(m_mutex);
    if (!m_isDownloading || generation != m_generation)
        return; // cancelled or ended already: a late report changes nothing
    finishLocked(lock, std::move(result));
}

void AIModelManager::finishLocked(std::unique_lock<std::mutex>& lock, DownloadResult result) {
    CompletionHandler onDone = std::move(m_onDone);
    m_onDone = nullptr;
    m_onProgress = nullptr;
    m_isDownloading = false;
    const std::uint64_t ended = m_generation++;
    if (onDone)
        dispatch::mainAsync([onDone = std::move(onDone), result = std::move(result)] { onDone(result); });
    // Connection and temporary file go on the network thread, never inside one of their own signals.
    QMetaObject::invokeMethod(
        m_networkContext, [this, ended] { tearDown(ended); }, Qt::QueuedConnection);
    lock.unlock();
}

void AIModelManager::reportProgress(std::uint64_t generation, qint64 written, qint64 expectedTotal) {
    const double denominator = double(expectedTotal > 0 ? expectedTotal : expectedBytes);
    const double fraction = std::max(std::min(double(written) / denominator, 1.0), 0.0);
    std::lock_guard lock(m_mutex);
    if (generation != m_generation || !m_onProgress)
        return;
    dispatch::mainAsync([onProgress = m_onProgress, fraction] { onProgress(fraction); });
}

// ---------------------------------------------------------------- on the network thread

void AIModelManager::beginTransfer(std::uint64_t generation) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_isDownloading || generation != m_generation)
            return; // cancelled before it got here
    }
    m_transfer.reset();
    removeLeftoverPartials();

    auto transfer = std::make_unique<Transfer>();
    transfer->generation = generation;
    // The body goes straight to a temporary file beside the model, which is renamed into place.
    transfer->file = std::make_unique<QTemporaryFile>(partialFileTemplate());
    if (!transfer->file->open()) {
        finishIfCurrent(generation, fileError(QStringLiteral("Could not write to ") + modelDirectory(),
                                              transfer->file->errorString()));
        return;
    }
    transfer->session = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(remoteURL);
    request.setTransferTimeout(int(stallTimeout.count()));
    transfer->task = transfer->session->get(request);
    transfer->task->setReadBufferSize(kReadBufferBytes);
    QObject::connect(transfer->task, &QNetworkReply::readyRead, m_networkContext,
                     [this, generation] { receive(generation); });
    QObject::connect(transfer->task, &QNetworkReply::finished, m_networkContext,
                     [this, generation] { complete(generation); });
    m_transfer = std::move(transfer);
}

bool AIModelManager::writeAvailable(Transfer& transfer) {
    while (transfer.task->bytesAvailable() > 0) {
        const QByteArray chunk = transfer.task->read(kReadBufferBytes);
        if (chunk.isEmpty())
            break;
        if (!writeAll(*transfer.file, chunk)) {
            finishIfCurrent(transfer.generation, fileError(QStringLiteral("Could not write the model file"),
                                                           transfer.file->errorString()));
            return false;
        }
        transfer.written += chunk.size();
    }
    return true;
}

void AIModelManager::receive(std::uint64_t generation) {
    if (!m_transfer || m_transfer->generation != generation)
        return;
    Transfer& transfer = *m_transfer;
    const qint64 before = transfer.written;
    if (!writeAvailable(transfer) || transfer.written == before)
        return;
    const QVariant length = transfer.task->header(QNetworkRequest::ContentLengthHeader);
    reportProgress(generation, transfer.written, length.isValid() ? length.toLongLong() : -1);
}

void AIModelManager::complete(std::uint64_t generation) {
    if (!m_transfer || m_transfer->generation != generation)
        return;
    Transfer& transfer = *m_transfer;
    QNetworkReply* task = transfer.task;

    // The status of the final response, after redirects; an error status is the answer even though
    // the network layer reports it as an error of its own too.
    const QVariant status = task->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        const int code = status.toInt();
        if (code < 200 || code > 299) {
            finishIfCurrent(generation, AIModelError::badResponse(code));
            return;
        }
    }
    // The transfer time-out aborts the reply as a cancel would; a cancel by the user never gets here
    // (it ends the transfer first), so this is a stall and is said as one.
    if (task->error() == QNetworkReply::OperationCanceledError) {
        finishIfCurrent(generation,
                        Error{QStringLiteral("QNetworkReply"), int(QNetworkReply::TimeoutError),
                              QStringLiteral("Nothing arrived for %1 seconds; the download stopped.")
                                  .arg(stallTimeout.count() / 1000.0)});
        return;
    }
    if (task->error() != QNetworkReply::NoError) {
        finishIfCurrent(generation,
                        Error{QStringLiteral("QNetworkReply"), int(task->error()), task->errorString()});
        return;
    }
    if (!writeAvailable(transfer))
        return;
    // Tried twice, as writeAll does: only the second attempt on a full disk says why.
    if (!transfer.file->flush() && !transfer.file->flush()) {
        finishIfCurrent(generation, fileError(QStringLiteral("Could not write the model file"),
                                              transfer.file->errorString()));
        return;
    }
    // On the disk before it takes the model's name, so that a power loss cannot leave a model file of
    // the full size whose blocks were never written.
    if (::fsync(transfer.file->handle()) != 0) {
        finishIfCurrent(generation, fileError(QStringLiteral("Could not write the model file"),
                                              QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }

    // A connection closed before the announced length arrived can end without an error from the
    // network layer (seen when the server closes right after its last write): the length decides.
    // (A compressed body, which the network layer unpacks, is announced by its packed length.)
    const QVariant announced = task->header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = task->rawHeader("Content-Encoding").trimmed().toLower();
    const qint64 received = transfer.file->size();
    if (announced.isValid() && (encoding.isEmpty() || encoding == "identity") &&
        announced.toLongLong() != received) {
        finishIfCurrent(
            generation,
            Error{QStringLiteral("QNetworkReply"), int(QNetworkReply::RemoteHostClosedError),
                  QStringLiteral("The connection closed after %1 of %2 bytes; the download stopped.")
                      .arg(received)
                      .arg(announced.toLongLong())});
        return;
    }

    if (beforeReplacingHook())
        beforeReplacingHook()();

    // From here on the model file changes: under the lock, so that a cancel either comes first and
    // leaves the file as it was, or comes after the download has ended and changes nothing.
    std::unique_lock lock(m_mutex);
    if (!m_isDownloading || generation != m_generation)
        return; // cancelled meanwhile: the temporary file goes with the transfer
    // rename(2) puts the new file in the old one's place in one step: until then the old model stays.
    const QString destination = modelPath();
    if (::rename(QFile::encodeName(transfer.file->fileName()).constData(),
                 QFile::encodeName(destination).constData()) != 0) {
        finishLocked(lock, fileError(QStringLiteral("Could not move the download to ") + destination,
                                     QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    transfer.file->setAutoRemove(false);
    transfer.file->close();
    // The folder's entry for the new name on the disk as well.
    const int folder =
        ::open(QFile::encodeName(QFileInfo(destination).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }

    const QFileInfo info(destination);
    const qint64 size = info.exists() ? info.size() : 0;
    if (size >= minAcceptableBytes) {
        finishLocked(lock, std::monostate{});
        return;
    }
    QFile::remove(destination);
    finishLocked(lock, AIModelError::tooSmall(size));
}

void AIModelManager::setBeforeReplacingHookForTesting(std::function<void()> hook) {
    beforeReplacingHook() = std::move(hook);
}

void AIModelManager::tearDown(std::uint64_t generation) {
    // A newer download may have begun meanwhile; only the ended one goes.
    if (m_transfer && m_transfer->generation == generation)
        m_transfer.reset();
}

} // namespace morvale
