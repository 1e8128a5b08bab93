#include "wayland_tools.h"

#include "system_log.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <utility>

namespace morvale::platform {

namespace {

constexpr int kClipboardTimeoutMs = 5000;
constexpr int kPasteTimeoutMs = 5000;
constexpr int kSelectionWaitMs = 1000;
constexpr int kOfferSettleMs = 150;
const QString kTextType = QStringLiteral("text/plain;charset=utf-8");

} // namespace

std::optional<QByteArray> runTool(const QString& program, const QStringList& args, const QByteArray& input,
                                  int timeoutMs, bool keepStdout) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!keepStdout)
        process.setStandardOutputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(timeoutMs))
        return std::nullopt;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return keepStdout ? process.readAllStandardOutput() : QByteArray();
}

void WlClipboard::setText(const QString& text) {
    // wl-copy returns once its server process is started, which may be before the compositor took the
    // new selection. Until it has, a paste right after (auto-paste) would give the focused window the
    // previous clipboard; once another client reads our text, the compositor has also told the focused
    // window, ahead of any key that follows. Without data-control (GNOME) wl-copy maps a surface to
    // be given the focus, and a compositor busy moving the focus back from the region selector now
    // and then gives it none: the selection never changes. The text is then offered once more, and
    // a second refusal is logged rather than passed over.
    for (int attempt = 1;; ++attempt) {
        // Replacing the offer also drops every other type the previous owner had on it.
        if (!runTool(QStringLiteral("wl-copy"), {QStringLiteral("--type"), kTextType}, text.toUtf8(),
                     kClipboardTimeoutMs, false)) {
            logLine(QStringLiteral("Morvale: wl-copy could not put the text on the clipboard"));
            return;
        }
        QElapsedTimer waited;
        waited.start();
        bool taken = false;
        while (!(taken = this->text() == text) && waited.elapsed() < kSelectionWaitMs)
            QThread::msleep(10);
        if (taken)
            break;
        if (attempt == 2) {
            logLine(QStringLiteral("Morvale: the compositor did not take the text wl-copy offered"));
            return;
        }
    }
    // The focused window learns of the new offer in an event of its own, which it may not have
    // handled yet when another client can read the text. A Ctrl+V that reached a Qt 6.4 window
    // before it did, while it had no offer (an empty clipboard before), crashed it in its paste
    // (seen once in the sway paste test, a null clipboard in QWidgetTextControl::insertFromMimeData).
    // A moment's wait here, off the main thread, lets it catch up before the paste that follows.
    QThread::msleep(kOfferSettleMs);
}

void WlClipboard::clear() {
    if (!runTool(QStringLiteral("wl-copy"), {QStringLiteral("--clear")}, {}, kClipboardTimeoutMs, false))
        logLine(QStringLiteral("Morvale: wl-copy could not clear the clipboard"));
}

QString WlClipboard::text() const {
    // "text" lets wl-paste pick whichever text type the owner offers; it fails when there is none.
    const auto out =
        runTool(QStringLiteral("wl-paste"),
                {QStringLiteral("--no-newline"), QStringLiteral("--type"), QStringLiteral("text")}, {},
                kClipboardTimeoutMs);
    return out ? QString::fromUtf8(*out) : QString();
}

WtypeKeyInjector::WtypeKeyInjector(bool available) : m_available(available) {}

WtypeKeyInjector::~WtypeKeyInjector() {
    if (QProcess* process = std::exchange(m_running, nullptr)) {
        process->disconnect();
        process->kill();
        process->waitForFinished(1000);
        delete process;
    }
}

bool WtypeKeyInjector::isAvailable() const {
    return m_available;
}

void WtypeKeyInjector::requestAccess() {}

QStringList WtypeKeyInjector::pasteArguments() {
    return {QStringLiteral("-s"), QStringLiteral("200"), QStringLiteral("-M"), QStringLiteral("ctrl"),
            QStringLiteral("-k"), QStringLiteral("v"),   QStringLiteral("-m"), QStringLiteral("ctrl")};
}

void WtypeKeyInjector::sendPaste() {
    if (!m_available)
        return;
    if (m_running) // one paste at a time; the one under way is as good as a second
        return;
    auto* process = new QProcess;
    m_running = process;
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto* watchdog = new QTimer(process);
    watchdog->setSingleShot(true);
    QObject::connect(watchdog, &QTimer::timeout, process, [process] { process->kill(); });
    QObject::connect(process, &QProcess::finished, process,
                     [this, process](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0)
                             logLine(QStringLiteral("Morvale: wtype could not send the paste keys"));
                         m_running = nullptr;
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [this, process](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         logLine(QStringLiteral("Morvale: wtype could not be started"));
                         m_running = nullptr;
                         process->deleteLater();
                     });
    process->start(QStringLiteral("wtype"), pasteArguments());
    watchdog->start(kPasteTimeoutMs);
}

} // namespace morvale::platform
