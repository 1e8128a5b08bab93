/*
 * Fetches a JSON feed over HTTP or HTTPS and reports an update when the version it names is
 * greater than the running one. check() vets the address, then hands it to a process-wide session
 * whose network manager lives on a thread of its own. The reply's body goes through
 * announcedUpdate(), which parses it and compares the versions with isNewer(). Completions
 * therefore run on the network thread, except for a refused address, which is answered on the
 * caller's. The time limit is atomic because callers set it while the network thread reads it.
 */
#include "update_checker.h"

#include "core/config.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <charconv>
#include <cstdint>
#include <string>

#ifndef MORVALE_VERSION
#error "MORVALE_VERSION must be defined by the build"
#endif

namespace morvale::UpdateChecker {

namespace {

std::atomic<int> timeoutMs{10'000};

// The connection shared by every check: a network access manager on a thread of its own, so that
// answers never wait for the main thread.
class Session {
public:
    static Session& shared() {
        // Held by pointer and not deleted, so no static destructor runs for it; stop() ends its
        // thread and manager instead.
        static Session* session = [] {
            auto* s = new Session;
            // Stopped before the application object goes, with whatever is still in flight.
            qAddPostRoutine([] { Session::shared().stop(); });
            return s;
        }();
        return *session;
    }

    void get(const QUrl& url, std::function<void(QByteArray)> done) {
        // The manager may be used only on its own thread, so the request is queued there and get()
        // returns without waiting.
        QMetaObject::invokeMethod(
            m_manager,
            [manager = m_manager, url, done = std::move(done)] {
                QNetworkRequest request(url);
                request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                                     QNetworkRequest::AlwaysNetwork);
                // Read for each request, so a changed limit applies from the next one. An expired
                // limit aborts the reply, which still emits finished, so done runs then too.
                request.setTransferTimeout(timeoutMs.load());
                QNetworkReply* reply = manager->get(request);
                QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done] {
                    // Only the body counts: the status and the error are not looked at. A failed
                    // transfer has no body.
                    const QByteArray body = reply->readAll();
                    // Deferred, because the reply is still emitting the signal that runs this
                    // handler.
                    reply->deleteLater();
                    done(body);
                });
            },
            Qt::QueuedConnection);
    }

private:
    Session() : m_thread(new QThread), m_manager(new QNetworkAccessManager) {
        m_thread->setObjectName(QStringLiteral("morvale-network"));
        m_manager->moveToThread(m_thread);
        m_thread->start();
    }

    void stop() {
        if (!m_thread)
            return;
        // The manager has to be deleted on its own thread while that thread's event loop still
        // runs, so this blocks until it is done and quits afterwards. Replies are the manager's
        // children and go with it.
        QMetaObject::invokeMethod(
            m_manager, [manager = m_manager] { delete manager; }, Qt::BlockingQueuedConnection);
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }

    QThread* m_thread;
    QNetworkAccessManager* m_manager;
};

std::int64_t versionPart(const QString& text) {
    const std::string part = text.toStdString();
    std::size_t digits = 0;
    if (!part.empty() && (part[0] == '+' || part[0] == '-'))
        digits = 1;
    // Catches both an empty part and a lone sign.
    if (digits == part.size())
        return 0;
    // One stray character voids the whole part: "4rc1" counts as 0, not 4.
    for (std::size_t i = digits; i < part.size(); ++i) {
        if (part[i] < '0' || part[i] > '9')
            return 0;
    }
    // from_chars takes a minus sign but not a plus sign.
    const char* first = part.data() + (part[0] == '+' ? 1 : 0);
    const char* last = part.data() + part.size();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return 0; // too large for 64 bits
    return value;
}

QList<std::int64_t> versionParts(const QString& version) {
    QList<std::int64_t> parts;
    for (const QString& part : version.split(u'.', Qt::SkipEmptyParts))
        parts << versionPart(part);
    return parts;
}

} // namespace

bool isNewer(const QString& candidate, const QString& running) {
    const QList<std::int64_t> a = versionParts(candidate);
    const QList<std::int64_t> b = versionParts(running);
    // Missing parts count as 0, so "1.2" equals "1.2.0". The first difference decides, by number:
    // "1.10" is newer than "1.9".
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::int64_t x = i < a.size() ? a[i] : 0;
        const std::int64_t y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x > y;
    }
    return false;
}

std::optional<QString> runningVersion() {
    const QString version = QStringLiteral(MORVALE_VERSION);
    if (version.isEmpty())
        return std::nullopt;
    return version;
}

// A feed without a string version and a string url announces nothing, whereas notes of a wrong
// type are merely dropped.
std::optional<UpdateInfo> announcedUpdate(const QByteArray& body, const std::optional<QString>& running) {
    if (body.isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject feed = document.object();
    const QJsonValue version = feed.value(QStringLiteral("version"));
    if (!version.isString())
        return std::nullopt;
    const QJsonValue url = feed.value(QStringLiteral("url"));
    if (!url.isString())
        return std::nullopt;
    if (!running)
        return std::nullopt;
    if (!isNewer(version.toString(), *running))
        return std::nullopt;
    const QJsonValue notes = feed.value(QStringLiteral("notes"));
    return UpdateInfo{version.toString(), url.toString(),
                      notes.isString() ? std::optional<QString>(notes.toString()) : std::nullopt};
}

void check(Completion completion) {
    const QUrl url(Config::updateFeedURL(), QUrl::StrictMode);
    // Only a web address is fetched: the network access manager would also read local files.
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        completion(std::nullopt);
        return;
    }
    Session::shared().get(url, [completion = std::move(completion)](const QByteArray& body) {
        completion(announcedUpdate(body, runningVersion()));
    });
}

void setTimeoutForTesting(int milliseconds) {
    timeoutMs = milliseconds;
}

} // namespace morvale::UpdateChecker
