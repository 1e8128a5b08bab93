// morvale-download-bench: the model download against `curl -o` of the same file from the same
// loopback server, with the program's memory while it runs. Prints figures; passes or fails nothing.
//
//   morvale-download-bench [BYTES]      (default: the model's expected size)

#include "ai/ai_model_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace morvale;

namespace {

// Returns this process's resident memory in KiB, or -1 when the file cannot be opened or has no
// VmRSS line. "VmRSS:   20480 kB" loses its six-character label, is trimmed and split at the
// space, which leaves 20480.
qint64 residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Read in one go because files under /proc report a size of zero, so a loop on atEnd() would
    // stop at once.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Listening on port 0 lets the system pick an unused port. The probe closes when it goes out of
// scope, which frees the number for the server started later.
quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Counts 10^6 bytes to the MB: 50,000,000 bytes in 250 ms give 200. A time of 0 ms gives 0 instead
// of a division by zero.
double mbPerSecond(qint64 bytes, qint64 ms) {
    return ms > 0 ? bytes / 1e6 / (ms / 1000.0) : 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 bytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : AIModelManager::Limits{}.expectedBytes;

    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const quint16 port = freePort();
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    // Both variables are set before the store is constructed, so whatever reads them from then on
    // sees the loopback address and a folder that goes away with the temporary one.
    qputenv("MORVALE_MODEL_BASE_URL", base.toUtf8());
    qputenv("XDG_DATA_HOME", (work.path() + QStringLiteral("/data")).toUtf8());

    // The file the server hands out: sparse, at the path the store asks for.
    const AIModelManager::Limits limits{bytes, std::min(bytes, AIModelManager::Limits{}.minAcceptableBytes)};
    AIModelManager store(limits);
    const QString served = work.path() + QStringLiteral("/srv") + store.remoteURL.path();
    QDir().mkpath(QFileInfo(served).path());
    {
        // resize() sets the length without writing data. The inner scope closes the file before
        // the server hands it out.
        QFile file(served);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(served));
            return 1;
        }
    }

    QProcess server;
    server.setProgram(QStringLiteral("python3"));
    server.setArguments({QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(port),
                         QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"),
                         work.path() + QStringLiteral("/srv")});
    server.setStandardErrorFile(QProcess::nullDevice());
    server.setStandardOutputFile(QProcess::nullDevice());
    server.start();
    server.waitForStarted();
    // waitForStarted() returns once the process runs, which is before Python has bound the port;
    // the pause gives it time to.
    QThread::msleep(800);

    QElapsedTimer clock;
    clock.start();
    const int curlStatus = QProcess::execute(
        QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-o"),
                                 work.path() + QStringLiteral("/curl.out"), store.remoteURL.toString()});
    const qint64 curlMs = clock.elapsed();
    // Frees the disk space of the first copy before the second download begins.
    QFile::remove(work.path() + QStringLiteral("/curl.out"));

    // curl ran as a process of its own, so its memory is in neither the baseline nor the peak.
    const qint64 rssBefore = residentKiB();
    qint64 rssPeak = rssBefore;
    QTimer sampler;
    // Ticks arrive only while app.exec() runs; the progress callback below takes further samples.
    // A failed reading of -1 cannot lower the peak.
    QObject::connect(&sampler, &QTimer::timeout, [&] { rssPeak = std::max(rssPeak, residentKiB()); });
    sampler.start(20);

    bool ok = false;
    QString error;
    clock.restart();
    // The callbacks hold references to locals of main, which stay alive while app.exec() waits for
    // the result callback to quit the loop.
    store.startDownload([&](double) { rssPeak = std::max(rssPeak, residentKiB()); },
                        [&](const DownloadResult& result) {
                            ok = result.ok();
                            if (!ok)
                                error = result.error().description;
                            app.quit();
                        });
    app.exec();
    const qint64 ms = clock.elapsed();
    server.terminate();
    server.waitForFinished();

    std::printf("model download over loopback, %lld bytes\n", static_cast<long long>(bytes));
    std::printf("  curl -o     %8.1f MB/s  (%.2f s)%s\n", mbPerSecond(bytes, curlMs), curlMs / 1000.0,
                curlStatus == 0 ? "" : "  [curl failed]");
    std::printf("  Morvale     %8.1f MB/s  (%.2f s)%s\n", mbPerSecond(bytes, ms), ms / 1000.0,
                ok ? "" : qPrintable(QStringLiteral("  [failed: %1]").arg(error)));
    // Both downloads move the same number of bytes, so the throughput ratio is the inverse ratio
    // of the times: 2000 ms for curl against 2500 ms gives 0.80.
    std::printf("  ratio       %8.2f  (Morvale / curl throughput)\n",
                curlMs > 0 && ms > 0 ? double(curlMs) / double(ms) : 0.0);
    // Here an MB is 1024 KiB, unlike the 10^6 bytes of the speeds above.
    std::printf("  memory      %8.1f MB before, %.1f MB peak during, growth %.1f MB\n", rssBefore / 1024.0,
                rssPeak / 1024.0, (rssPeak - rssBefore) / 1024.0);
    return ok ? 0 : 1;
}
