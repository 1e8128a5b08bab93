#include "code_ai.h"

#include "ai_model_manager.h"
#include "core/dispatch.h"
#include "core/tool_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QUuid>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvale::CodeAI {

namespace {

const QString kSystemStart = QStringLiteral("<|im_start|>system\n");
const QString kUserStart = QStringLiteral("<|im_end|>\n<|im_start|>user\n");
const QString kAssistantStart = QStringLiteral("<|im_end|>\n<|im_start|>assistant\n");
const QString kStopText = QStringLiteral("<|im_end|>");
const QString kEofMarker = QStringLiteral("> EOF by user");
const QString kEndOfTextMarker = QStringLiteral("[end of text]");
const QString kFence = QStringLiteral("```");

QString& resourceDirectoryOverride() {
    static QString directory;
    return directory;
}

// ---------------------------------------------------------------- prompt file

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Writes a side file that only the user can read (it holds what was on the screen) and renames it
// into place, so the file is either there whole or not at all.
bool writeAtomically(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray side = target + ".part";
    const int fd = ::open(side.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(side.constData(), target.constData()) != 0) {
        ::unlink(side.constData());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the tool's process

// What the run, the reader and the waiter of one tool process share. The run may return before the
// other two have finished; whoever ends last frees it.
struct ToolRun {
    std::mutex mutex;
    std::condition_variable changed;
    pid_t pid = 0;
    bool exited = false; // set, and the process reaped, under the mutex: its pid is never reused early
    bool readerDone = false;
    QByteArray output;

    // The tool runs in a process group of its own, so that a signal reaches whatever it started too,
    // also after the tool itself has ended: the group's id stays taken while any member lives.
    void signalGroup(int signal) { ::kill(-pid, signal); }
};

std::optional<pid_t> launch(const QString& bin, const QStringList& arguments, int stdoutWriteEnd) {
    std::vector<QByteArray> storage;
    storage.push_back(QFile::encodeName(bin));
    for (const QString& argument : arguments)
        storage.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& entry : storage)
        argv.push_back(entry.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is at end of file from the start; the diagnostic stream is never read, so a tool
    // that talks a lot there can never stall on it.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, stdoutWriteEnd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t mask;
    sigemptyset(&mask);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGCHLD, SIGUSR1, SIGUSR2})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &mask);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // The user's environment, not Morvale's: the thread limit Morvale sets for its own recognition
    // would pin the tool's generation to one core.
    std::vector<std::string> environment = toolEnvironment();
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv.front(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return std::nullopt;
    return pid;
}

void readToEnd(const std::shared_ptr<ToolRun>& run, int fd) {
    QByteArray bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, qsizetype(count));
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        break;
    }
    ::close(fd);
    std::lock_guard lock(run->mutex);
    run->output = std::move(bytes);
    run->readerDone = true;
    run->changed.notify_all();
}

void waitForExit(const std::shared_ptr<ToolRun>& run) {
    // Wait without reaping first, so that the pid stays ours until exited is set under the mutex.
    siginfo_t info{};
    while (::waitid(P_PID, id_t(run->pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    std::lock_guard lock(run->mutex);
    ::waitpid(run->pid, nullptr, 0);
    run->exited = true;
    run->changed.notify_all();
}

// The tool, or something it started, outlived the watchdog: asks the group to end now and kills what
// is left a little later. The group is done when the tool has exited and nothing holds its output
// open any more. The caller waits for it (it runs on a worker thread): the kill is certain to be
// sent before the run ends, also when the program quits right after.
void stop(const std::shared_ptr<ToolRun>& run, std::chrono::milliseconds grace) {
    std::unique_lock lock(run->mutex);
    run->signalGroup(SIGTERM);
    if (!run->changed.wait_for(lock, grace, [&] { return run->exited && run->readerDone; }))
        run->signalGroup(SIGKILL);
}

} // namespace

// ---------------------------------------------------------------- locating the tool

QString resourceDirectory() {
    if (!resourceDirectoryOverride().isEmpty())
        return resourceDirectoryOverride();
    if (!QCoreApplication::instance())
        return {};
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/" MORVALE_LIBEXEC_FROM_BINDIR));
}

void setResourceDirectoryForTesting(const QString& directory) {
    resourceDirectoryOverride() = directory;
}

std::optional<QString> runtimeBinaryURL() {
    const QString directory = resourceDirectory();
    if (directory.isEmpty())
        return std::nullopt;
    const QString path = directory + QLatin1Char('/') + toolRelativePath;
    if (!QFileInfo(path).isFile() || ::access(QFile::encodeName(path).constData(), X_OK) != 0)
        return std::nullopt;
    return path;
}

bool runtimeAvailable() {
    return runtimeBinaryURL().has_value();
}

// ---------------------------------------------------------------- cleanup

void cleanup(const QString& text, Completion completion) {
    transform(text, systemInstruction, tokenBudget, std::move(completion));
}

void transform(const QString& text, const QString& systemPrompt, int maxTokens, Completion completion) {
    const std::optional<QString> bin = runtimeBinaryURL();
    if (!bin) {
        completion(std::nullopt);
        return;
    }
    ModelStore& store = AIModelManager::shared();
    if (!store.isDownloaded()) {
        completion(std::nullopt);
        return;
    }
    const QString model = store.modelURL();
    // A run blocks its thread for up to the watchdog's limit; on a thread of its own it never holds
    // up recognition, whose pool has only as many threads as there are cores.
    std::thread([bin = *bin, model, text, systemPrompt, maxTokens, completion = std::move(completion)] {
        std::optional<QString> result = run(bin, model, text, systemPrompt, maxTokens);
        dispatch::mainAsync([completion, result = std::move(result)] { completion(result); });
    }).detach();
}

QString prompt(const QString& input, const QString& systemPrompt) {
    return kSystemStart + systemPrompt + kUserStart + input + kAssistantStart;
}

QStringList arguments(const QString& model, const QString& promptFile, int maxTokens) {
    return {QStringLiteral("-m"),
            model,
            QStringLiteral("-f"),
            promptFile,
            QStringLiteral("-n"),
            QString::number(maxTokens),
            QStringLiteral("--temp"),
            QStringLiteral("0"),
            QStringLiteral("-ngl"),
            QStringLiteral("0"),
            QStringLiteral("--no-warmup"),
            QStringLiteral("-fit"),
            QStringLiteral("off"),
            QStringLiteral("-no-cnv"),
            QStringLiteral("--no-display-prompt"),
            QStringLiteral("-r"),
            kStopText};
}

std::optional<QString> run(const QString& bin, const QString& model, const QString& input,
                           const QString& systemPrompt, int maxTokens, RunLimits limits) {
    // Empty when TMPDIR names a folder that does not exist: the prompt would go to the root folder.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty())
        return std::nullopt;
    const QString promptFile = folder + QStringLiteral("/tv-aiprompt-") +
                               QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".txt");
    if (!writeAtomically(promptFile, prompt(input, systemPrompt).toUtf8()))
        return std::nullopt;
    const auto removePrompt = qScopeGuard([&] { QFile::remove(promptFile); });

    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    const std::optional<pid_t> pid = launch(bin, arguments(model, promptFile, maxTokens), pipeEnds[1]);
    ::close(pipeEnds[1]);
    if (!pid) {
        ::close(pipeEnds[0]);
        return std::nullopt;
    }

    auto tool = std::make_shared<ToolRun>();
    tool->pid = *pid;
    std::thread([tool, fd = pipeEnds[0]] { readToEnd(tool, fd); }).detach();
    std::thread([tool] { waitForExit(tool); }).detach();

    std::unique_lock lock(tool->mutex);
    const auto deadline = std::chrono::steady_clock::now() + limits.watchdog;
    // Done when the tool has exited and its output is closed: a child it left behind may hold that
    // open, and is stopped with it at the deadline.
    if (!tool->changed.wait_until(lock, deadline, [&] { return tool->exited && tool->readerDone; })) {
        lock.unlock();
        stop(tool, limits.killGrace);
        return std::nullopt; // whatever the reader still gets is dropped with it
    }
    const QByteArray output = std::move(tool->output);
    lock.unlock();

    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder.decode(output);
    if (decoder.hasError())
        return std::nullopt;
    const QString cleaned = strip(text);
    if (cleaned.isEmpty())
        return std::nullopt;
    return cleaned;
}

// ---------------------------------------------------------------- the reply

QString strip(const QString& reply) {
    QString text = reply;
    text.remove(kEofMarker, Qt::CaseSensitive);
    text.remove(kEndOfTextMarker, Qt::CaseSensitive);
    // QString's white space is the Unicode space, line and paragraph separators plus tab, line feed,
    // line tabulation, form feed, carriage return and next line: the set the reply is trimmed of.
    text = text.trimmed();
    if (text.startsWith(kFence)) {
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
        if (lineEnd >= 0)
            text = text.mid(lineEnd + 1);
        const qsizetype closing = text.lastIndexOf(kFence);
        if (closing >= 0)
            text = text.left(closing);
    }
    return text.trimmed();
}

} // namespace morvale::CodeAI
