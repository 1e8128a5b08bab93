// The model store against a loopback server standing in for the model host: what ends up at the
// model's place, the outcome and the progress reports, and that a download leaves no partial file.

#include "ai/ai_model_manager.h"
#include "core/dispatch.h"

#include "local_http_server.h"
#include "support/event_loop.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace morvale;
using morvale::testing::LocalHttpServer;
using morvale::testing::waitUntil;

namespace {

// The store appends this to its base address, and the routes below compare it with the path of
// each request.
const QByteArray kRemotePath =
    "/Qwen/Qwen2.5-Coder-1.5B-Instruct-GGUF/resolve/main/qwen2.5-coder-1.5b-instruct-q4_k_m.gguf";

// The letters a to z over and over, so equal sizes give equal bytes and a test can rebuild the
// body it expects. Such a body lacks the GGUF start, so finished downloads are judged by the
// file's content and not by isDownloaded().
QByteArray bodyOf(qsizetype size) {
    QByteArray body(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        body[i] = char('a' + i % 26);
    return body;
}

// What one download reported, in the order it arrived.
struct Reports {
    QList<double> progress;
    std::optional<DownloadResult> outcome;
    // Counted apart from the outcome, which keeps just the latest result, so that a second call
    // shows.
    int outcomes = 0;
    bool progressAfterOutcome = false;
    bool offMainThread = false;

    // The handlers hold a pointer to this object, so it must stay in place for as long as the
    // store may call them.
    ModelStore::ProgressHandler onProgress() {
        return [this](double fraction) {
            offMainThread |= !dispatch::onMainThread();
            // The flags are or-ed in, so one bad report stays visible whatever follows it.
            progressAfterOutcome |= outcomes > 0;
            progress << fraction;
        };
    }
    ModelStore::CompletionHandler onDone() {
        return [this](const DownloadResult& result) {
            offMainThread |= !dispatch::onMainThread();
            ++outcomes;
            outcome = result;
        };
    }
};

// Gives each test an empty data folder and a server of its own, and points the store at both
// through the environment. The server answers on the test's own thread, so nothing is served until
// the test runs the event loop, which it does through waitUntil().
class AIModelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        // The store takes its address from this variable when it is constructed, so a test that
        // changes it must do so before making the store.
        qputenv("MORVALE_MODEL_BASE_URL", server.baseURL().toLocal8Bit());
    }
    void TearDown() override {
        qunsetenv("MORVALE_MODEL_BASE_URL");
        qunsetenv("XDG_DATA_HOME");
    }

    QString modelFile() const {
        return data.path() + QStringLiteral("/Morvale/models/qwen2.5-coder-1.5b-q4_k_m.gguf");
    }
    QByteArray modelContent() const {
        QFile file(modelFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // Replaces whatever model is there. The file is closed on return, so its bytes are on record
    // before a test resizes it or starts a download. A failed ASSERT here leaves this helper, not
    // the calling test.
    void putModel(const QByteArray& content) {
        QDir().mkpath(QFileInfo(modelFile()).path());
        QFile file(modelFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Everything in the model folder but the model itself.
    QStringList leftovers() const {
        // Hidden files are listed too, since a partial file with a leading dot would otherwise go
        // unnoticed.
        QStringList names =
            QDir(QFileInfo(modelFile()).path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeAll(QFileInfo(modelFile()).fileName());
        return names;
    }

    QTemporaryDir data;
    LocalHttpServer server;
};

TEST_F(AIModelManagerTest, FetchesTheFixedPathFromTheHostAndKeepsItInTheUsersDataFolder) {
    qunsetenv("MORVALE_MODEL_BASE_URL");
    EXPECT_EQ(AIModelManager().remoteURL.toString(), QStringLiteral("https://huggingface.co") + kRemotePath);
    // The trailing slash must not double up with the one that starts the fixed path.
    qputenv("MORVALE_MODEL_BASE_URL", "http://127.0.0.1:8123/");
    EXPECT_EQ(AIModelManager().remoteURL.toString(), QStringLiteral("http://127.0.0.1:8123") + kRemotePath);
    EXPECT_EQ(AIModelManager::modelDirectory(), data.path() + QStringLiteral("/Morvale/models"));
    EXPECT_EQ(AIModelManager().modelURL(), modelFile());
    EXPECT_EQ(AIModelManager::shared().modelURL(), modelFile());
    EXPECT_FALSE(AIModelManager::shared().isDownloading());
}

// The sizes sit on both sides of the limit: 1,110,000,000 bytes count and one byte fewer does not.
// "GGUG" differs from the magic in its last letter, so all four bytes have to be compared. One
// store answers for every row, so an answer remembered from an earlier row would fail.
TEST_F(AIModelManagerTest, OnlyAModelFileOfAtLeastTheSmallestCompleteSizeCounts) {
    AIModelManager store;
    EXPECT_FALSE(store.isDownloaded());
    EXPECT_FALSE(QFileInfo::exists(AIModelManager::modelDirectory())) << "asking created the folder";

    // A model starts with the GGUF magic; a file of the full size without it (zeros left by a power
    // loss) is no model.
    const struct {
        QByteArray start;
        qint64 size;
        bool downloaded;
    } cases[] = {{"GGUF", 1110000000, true}, {"GGUF", 1109999999, false},
                 {"GGUF", 1117320768, true}, {{}, 0, false},
                 {{}, 1117320768, false},    {"GGUG", 1117320768, false}};
    for (const auto& c : cases) {
        putModel(c.start);
        ASSERT_TRUE(QFile(modelFile()).resize(c.size)); // sparse: takes no room
        EXPECT_EQ(store.isDownloaded(), c.downloaded) << c.start.toStdString() << " " << c.size;
    }
}

// Each row is one server answer with the error, the file and the last progress it must lead to.
// With 40000 bytes expected and 20000 the least accepted, 30000 bytes without a length end at
// 0.75, and 50000 are capped at 1.0 instead of 1.25. A body of 5000 is refused as too small, and
// that row expects no model file afterwards, while the other failures keep the earlier one.
TEST_F(AIModelManagerTest, EachTransferEndsInOneOutcomeAndLeavesNoPartialFile) {
    const QByteArray body = bodyOf(30000);
    const QByteArray earlier = "earlier model";
    const struct {
        const char* name;
        QString basePath; // put before the fixed path: "/mirror" is answered with a redirect
        LocalHttpServer::Answer answer;
        // Empty means success. An Error with an empty domain accepts any failure whose domain is
        // QNetworkReply, since its details come from Qt.
        std::optional<Error> error;
        QByteArray modelAfter;
        double lastProgress; // -1: no progress checked
    } cases[] = {
        {"complete, with length", "", {200, body}, std::nullopt, body, 1.0},
        {"complete, no length", "", LocalHttpServer::Answer(200, body).withoutLength(), std::nullopt, body,
         0.75}, // of the expected 40000
        {"more than expected", "", LocalHttpServer::Answer(200, bodyOf(50000)).withoutLength(), std::nullopt,
         bodyOf(50000), 1.0},
        {"redirected", "/mirror", {}, std::nullopt, body, 1.0},
        {"not found", "", {404, "Not Found"}, AIModelError::badResponse(404), earlier, -1},
        {"too small", "", {200, bodyOf(5000)}, AIModelError::tooSmall(5000), "<none>", -1},
        {"connection cut", "", LocalHttpServer::Answer(200, body).cutAt(10000), Error{}, earlier, -1},
        // Cut past the least acceptable size: still short of the announced length, still no model.
        {"connection cut late", "", LocalHttpServer::Answer(200, body).cutAt(25000), Error{}, earlier, -1},
        {"server error", "", LocalHttpServer::Answer(503, "busy").withoutLength(),
         AIModelError::badResponse(503), earlier, -1},
    };
    AIModelManager::Limits limits;
    limits.expectedBytes = 40000;
    limits.minAcceptableBytes = 20000;

    for (const auto& c : cases) {
        putModel(earlier);
        server.requests.clear();
        // Under "/mirror" the first request gets a 302 to the plain path, and the second one gets
        // the body. Any other path yields 404, so a wrongly built address fails the row.
        server.route = [&](const QByteArray& path) {
            if (path == "/mirror" + kRemotePath)
                return LocalHttpServer::Answer(302).redirectTo(kRemotePath);
            return path == kRemotePath
                       ? (c.basePath.isEmpty() ? c.answer : LocalHttpServer::Answer(200, body))
                       : LocalHttpServer::Answer(404, "wrong path");
        };
        qputenv("MORVALE_MODEL_BASE_URL", (server.baseURL() + c.basePath).toLocal8Bit());
        AIModelManager store(limits);
        Reports reports;
        store.startDownload(reports.onProgress(), reports.onDone());
        EXPECT_TRUE(store.isDownloading()) << c.name;
        ASSERT_TRUE(waitUntil([&] { return reports.outcomes > 0; }, 10000)) << c.name;
        // Waits out the full 100 ms, so that a second outcome or a late progress report would
        // still be caught below.
        waitUntil([] { return false; }, 100);

        EXPECT_EQ(reports.outcomes, 1) << c.name;
        EXPECT_FALSE(reports.offMainThread) << c.name;
        EXPECT_FALSE(reports.progressAfterOutcome) << c.name;
        EXPECT_FALSE(store.isDownloading()) << c.name;
        if (!c.error) {
            EXPECT_TRUE(reports.outcome->ok())
                << c.name << ": " << reports.outcome->error().description.toStdString();
        } else if (c.error->domain.isEmpty()) {
            ASSERT_FALSE(reports.outcome->ok()) << c.name;
            EXPECT_EQ(reports.outcome->error().domain, QStringLiteral("QNetworkReply")) << c.name;
        } else {
            ASSERT_FALSE(reports.outcome->ok()) << c.name;
            EXPECT_EQ(reports.outcome->error(), *c.error) << c.name;
        }
        EXPECT_EQ(modelContent(), c.modelAfter) << c.name;
        EXPECT_EQ(leftovers(), QStringList()) << c.name;
        // Progress may repeat a value but must not go backwards.
        EXPECT_TRUE(std::is_sorted(reports.progress.begin(), reports.progress.end())) << c.name;
        // How many reports there are depends on how the body arrives (a busy machine can read it all at
        // once); reports along the way are checked where the server pauses the body.
        if (c.lastProgress >= 0) {
            ASSERT_FALSE(reports.progress.isEmpty()) << c.name;
            EXPECT_DOUBLE_EQ(reports.progress.last(), c.lastProgress) << c.name;
        }
        // Every download starts from the first byte, also after one that failed.
        for (const QByteArray& request : server.requests)
            EXPECT_FALSE(request.toLower().contains("\r\nrange:")) << c.name;
    }
}

// Success does not push the last report to 1.0: 60000 bytes of 1,117,320,768 stay at about
// 0.00005. The least accepted size is lowered because so small a body would otherwise be refused.
TEST_F(AIModelManagerTest, WithoutALengthProgressCountsAgainstTheModelsKnownSize) {
    // The model is 1,117,320,768 bytes; a server that sends no length is measured against that.
    server.route = [](const QByteArray&) {
        return LocalHttpServer::Answer(200, bodyOf(60000)).withoutLength();
    };
    AIModelManager::Limits limits; // the defaults, but a small file accepted as complete
    limits.minAcceptableBytes = 20000;
    AIModelManager store(limits);
    Reports reports;
    store.startDownload(reports.onProgress(), reports.onDone());
    ASSERT_TRUE(waitUntil([&] { return reports.outcomes > 0; }, 10000));
    ASSERT_TRUE(reports.outcome->ok());
    ASSERT_FALSE(reports.progress.isEmpty());
    EXPECT_DOUBLE_EQ(reports.progress.last(), 60000.0 / 1117320768.0);
}

TEST_F(AIModelManagerTest, AWriteTheDiskTakesOnlyPartOfFailsWithTheReasonAndLeavesNoPartialFile) {
    // A file size limit stands in for a full disk: the write that crosses it stops part-way without a
    // reason and the next one fails (with EFBIG where a full disk gives ENOSPC).
    server.route = [](const QByteArray&) { return LocalHttpServer::Answer(200, bodyOf(60000)); };
    AIModelManager::Limits limits;
    limits.minAcceptableBytes = 20000;
    AIModelManager store(limits);
    putModel("earlier model");

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // Lowers the soft limit alone, so the process may raise it again without privileges. The
    // 60000-byte body is bound to cross it.
    limited.rlim_cur = 20000;
    // By default this signal ends the process; when it is ignored, the write fails with EFBIG
    // instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    Reports reports;
    store.startDownload(reports.onProgress(), reports.onDone());
    // The result is kept and checked after the limit and the handler are restored, because a
    // failing ASSERT returns at once and would leave both in force for later tests.
    const bool ended = waitUntil([&] { return reports.outcomes > 0; }, 10000);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_TRUE(ended);
    ASSERT_FALSE(reports.outcome->ok());
    EXPECT_EQ(reports.outcome->error().description,
              QStringLiteral("Could not write the model file: File too large"));
    EXPECT_EQ(modelContent(), QByteArray("earlier model"));
    // Polled, so the partial file may still go shortly after the outcome arrives.
    EXPECT_TRUE(waitUntil([&] { return leftovers().isEmpty(); }, 2000))
        << leftovers().join(' ').toStdString();
}

// The first download is held at 10000 of 30000 bytes, so it is sure to be running when the second
// one starts. The second gets its refusal through its own completion and must not disturb the
// first.
TEST_F(AIModelManagerTest, ASecondStartIsTurnedAwayWhileTheFirstGoesOn) {
    const QByteArray body = bodyOf(30000);
    server.route = [&](const QByteArray&) { return LocalHttpServer::Answer(200, body).pauseAt(10000); };
    AIModelManager::Limits limits;
    limits.minAcceptableBytes = 20000;
    AIModelManager store(limits);
    Reports first;
    store.startDownload(first.onProgress(), first.onDone());
    ASSERT_TRUE(
        waitUntil([&] { return !first.progress.isEmpty() && first.progress.last() >= 10000.0 / 30000; }));
    EXPECT_LT(first.progress.last(), 1.0); // a report along the way, while the body is held back

    Reports second;
    QThread* answeredOn = nullptr;
    // Wraps the usual handler to note the calling thread as well.
    store.startDownload(second.onProgress(), [&](const DownloadResult& result) {
        answeredOn = QThread::currentThread();
        second.onDone()(result);
    });
    // The event loop has not run since the call, so an outcome counted here was delivered directly
    // and not queued.
    EXPECT_EQ(second.outcomes, 1); // at once, before startDownload returned
    EXPECT_EQ(answeredOn, QThread::currentThread());
    EXPECT_EQ(second.outcome->error(), AIModelError::alreadyRunning());
    EXPECT_EQ(AIModelError::alreadyRunning().description,
              QStringLiteral("A download is already in progress."));

    server.resume();
    ASSERT_TRUE(waitUntil([&] { return first.outcomes > 0; }));
    EXPECT_TRUE(first.outcome->ok());
    EXPECT_DOUBLE_EQ(first.progress.last(), 1.0);
    EXPECT_EQ(modelContent(), body);
    // The refused call's progress handler must not have been attached to the running download.
    EXPECT_TRUE(second.progress.isEmpty());
}

TEST_F(AIModelManagerTest, ACancelAtTheLastMomentLeavesTheModelAsItWas) {
    server.route = [&](const QByteArray&) { return LocalHttpServer::Answer(200, bodyOf(30000)); };
    AIModelManager::Limits limits;
    limits.minAcceptableBytes = 20000;
    AIModelManager store(limits);
    putModel("earlier model");
    // The whole body has arrived and passed its checks; the user cancels before the file is replaced.
    AIModelManager::setBeforeReplacingHookForTesting([&store] { store.cancel(); });
    // The hook is static and refers to this test's store. The guard is declared after the store,
    // so it clears the hook before the store goes, also when an ASSERT returns early.
    const auto restore = qScopeGuard([] { AIModelManager::setBeforeReplacingHookForTesting(nullptr); });
    Reports reports;
    store.startDownload(reports.onProgress(), reports.onDone());
    ASSERT_TRUE(waitUntil([&] { return reports.outcomes > 0; }, 10000));
    // Leaves time for a wrong second outcome, or for the replacement to happen despite the cancel.
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(reports.outcomes, 1);
    EXPECT_TRUE(isDownloadCancelled(reports.outcome->error()));
    EXPECT_EQ(modelContent(), QByteArray("earlier model"));
    EXPECT_TRUE(waitUntil([&] { return leftovers().isEmpty(); }, 2000))
        << leftovers().join(' ').toStdString();
}

TEST_F(AIModelManagerTest, ATransferThatStallsEndsAsAFailedDownload) {
    // The server sends a third of the body and then nothing, never closing the connection.
    server.route = [&](const QByteArray&) {
        // The announced length is still 30000, so the client knows that 20000 bytes are missing
        // and keeps waiting.
        return LocalHttpServer::Answer(200, bodyOf(30000)).pauseAt(10000);
    };
    AIModelManager::Limits limits;
    limits.minAcceptableBytes = 20000;
    // Short enough for a test, and the source of the "0.5 seconds" in the expected message. The
    // 10-second wait below leaves ample room for it.
    limits.stallTimeout = std::chrono::milliseconds(500);
    AIModelManager store(limits);
    putModel("earlier model");
    Reports reports;
    store.startDownload(reports.onProgress(), reports.onDone());
    ASSERT_TRUE(waitUntil([&] { return reports.outcomes > 0; }, 10000)) << "the stalled download never ended";
    EXPECT_EQ(reports.outcomes, 1);
    ASSERT_FALSE(reports.outcome->ok());
    EXPECT_FALSE(isDownloadCancelled(reports.outcome->error())) << "a stall is a failure, not a cancel";
    EXPECT_EQ(reports.outcome->error().description,
              QStringLiteral("Nothing arrived for 0.5 seconds; the download stopped."));
    EXPECT_FALSE(store.isDownloading());
    EXPECT_EQ(modelContent(), QByteArray("earlier model"));
    EXPECT_TRUE(waitUntil([&] { return leftovers().isEmpty(); }, 2000))
        << leftovers().join(' ').toStdString();
}

// Follows one store through a cancel in mid-transfer, a complete second download and a cancel
// while idle, so state left over from one step would show in the next.
TEST_F(AIModelManagerTest, CancelEndsTheDownloadOnceAndLeavesTheModelAsItWas) {
    server.route = [&](const QByteArray&) {
        return LocalHttpServer::Answer(200, bodyOf(30000)).pauseAt(10000);
    };
    AIModelManager::Limits limits;
    limits.minAcceptableBytes = 20000;
    AIModelManager store(limits);

    putModel("earlier model");
    Reports reports;
    store.startDownload(reports.onProgress(), reports.onDone());
    // The first report proves that data is arriving, so the cancel hits a transfer under way and
    // not one still connecting.
    ASSERT_TRUE(waitUntil([&] { return !reports.progress.isEmpty(); }));
    store.cancel();
    // The store counts as idle as soon as cancel() returns, while the outcome may arrive later and
    // is waited for.
    EXPECT_FALSE(store.isDownloading());
    ASSERT_TRUE(waitUntil([&] { return reports.outcomes > 0; }));
    EXPECT_TRUE(isDownloadCancelled(reports.outcome->error()));
    EXPECT_FALSE(reports.offMainThread);

    // What the server still sends changes nothing.
    server.resume();
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(reports.outcomes, 1);
    EXPECT_FALSE(reports.progressAfterOutcome);
    EXPECT_EQ(modelContent(), QByteArray("earlier model"));
    // Has to hold before the next download starts, whose own partial file would blur the check.
    ASSERT_TRUE(waitUntil([&] { return leftovers().isEmpty(); }, 2000))
        << leftovers().join(' ').toStdString();

    // And the next download starts afresh and completes.
    server.route = [&](const QByteArray&) { return LocalHttpServer::Answer(200, bodyOf(30000)); };
    Reports again;
    store.startDownload(again.onProgress(), again.onDone());
    ASSERT_TRUE(waitUntil([&] { return again.outcomes > 0; }));
    EXPECT_TRUE(again.outcome->ok());
    EXPECT_EQ(modelContent(), bodyOf(30000));

    // Cancelling with nothing running calls nobody back and changes nothing.
    store.cancel();
    waitUntil([] { return false; }, 200);
    // Still the one outcome of the completed download: an idle cancel must not call its old
    // handler again.
    EXPECT_EQ(again.outcomes, 1);
    EXPECT_EQ(modelContent(), bodyOf(30000));
}

} // namespace
