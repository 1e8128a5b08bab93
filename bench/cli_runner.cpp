/*
 * Keeps a small forked helper process that runs tesseract once per request and sends its output,
 * wall time and peak memory back over two pipes. In the benchmark, run() writes a 32-bit length
 * and the image path; in the helper, serve() reads them, lets runTesseract() spawn the program,
 * and answers with a fixed-size Reply followed by the output bytes. start() must succeed before
 * run() can do anything. An exchange that breaks off leaves the pipes at an unknown position, so
 * run() then calls stop() and later runs only report an error.
 */
#include "cli_runner.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace morvale::bench {

namespace {

// Travels through the pipe as raw memory, which works because both ends are the same program after
// a fork and the fields are plain numbers. outputSize tells the reader how many bytes follow.
struct Reply {
    qint32 exitCode = -1;
    qint32 spawnErrno = 0;
    qint64 maxRssKb = 0;
    qint64 helperMaxRssKb = 0;
    double seconds = 0;
    quint64 outputSize = 0;
};

bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// Also false at end of file, which is how serve() learns that the benchmark closed its end.
bool readAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// One tesseract run from the helper: its standard output read to the end, then the process reaped.
Reply runTesseract(const std::string& image, std::string* output) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        // 17 is the length of "OMP_THREAD_LIMIT=". An inherited setting is dropped so that the one
        // added below is the only one.
        if (std::strncmp(*e, "OMP_THREAD_LIMIT=", 17) != 0)
            env.emplace_back(*e);
    }
    env.emplace_back("OMP_THREAD_LIMIT=1");
    std::vector<char*> envp;
    // The pointers are taken only once env is complete, because a growing vector may move its
    // strings.
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = "tesseract", path = image, dash = "-", psm = "--psm", six = "6";
    char* argv[] = {program.data(), path.data(), dash.data(), psm.data(), six.data(), nullptr};

    Reply reply;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        reply.spawnErrno = errno;
        return reply;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto started = std::chrono::steady_clock::now();
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, "tesseract", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        reply.spawnErrno = spawned;
        return reply;
    }
    char buffer[65536];
    // Reading comes before wait4: a child with more output than the pipe holds would block on
    // writing and never exit. End of file arrives only because the helper closed its own write end
    // above.
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        output->append(buffer, size_t(n));
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    reply.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A run killed by signal 9 gives 128 + 9 = 137.
    reply.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    reply.maxRssKb = usage.ru_maxrss;
    reply.outputSize = output->size();
    return reply;
}

// The helper: one request (an image path) at a time until the benchmark closes its end.
[[noreturn]] void serve(int requests, int replies) {
    for (;;) {
        quint32 size = 0;
        if (!readAll(requests, &size, sizeof size))
            _exit(0);
        std::string image(size, '\0');
        if (!readAll(requests, image.data(), size))
            _exit(0);
        std::string output;
        Reply reply = runTesseract(image, &output);
        rusage self{};
        getrusage(RUSAGE_SELF, &self);
        reply.helperMaxRssKb = self.ru_maxrss;
        if (!writeAll(replies, &reply, sizeof reply) || !writeAll(replies, output.data(), output.size()))
            _exit(1);
    }
}

} // namespace

CliRunner::~CliRunner() {
    stop();
}

bool CliRunner::start() {
    int requests[2], replies[2];
    if (pipe2(requests, O_CLOEXEC) != 0)
        return false;
    if (pipe2(replies, O_CLOEXEC) != 0) {
        ::close(requests[0]);
        ::close(requests[1]);
        return false;
    }
    // Each side closes the ends it does not use. If the helper kept a copy of the requests write
    // end, it would never see end of file and stop() would wait forever.
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(requests[1]);
        ::close(replies[0]);
        serve(requests[0], replies[1]);
    }
    ::close(requests[0]);
    ::close(replies[1]);
    if (pid < 0) {
        ::close(requests[1]);
        ::close(replies[0]);
        return false;
    }
    std::signal(SIGPIPE, SIG_IGN); // a helper that died shows as a failed write, not a dead benchmark
    m_helper = pid;
    m_requests = requests[1];
    m_replies = replies[0];
    return true;
}

// Closing the pipes makes the helper leave its loop, and waitpid then reaps it. A second call,
// such as the destructor's, returns at once.
void CliRunner::stop() {
    if (m_helper < 0)
        return;
    ::close(m_requests);
    ::close(m_replies);
    int status = 0;
    while (waitpid(m_helper, &status, 0) < 0 && errno == EINTR) {
    }
    m_helper = -1;
}

CliRunner::Run CliRunner::run(const QString& imagePath) {
    Run run;
    if (m_helper < 0) {
        run.error = QStringLiteral("the helper is not running");
        return run;
    }
    const QByteArray path = imagePath.toLocal8Bit();
    const quint32 size = quint32(path.size());
    Reply reply;
    if (!writeAll(m_requests, &size, sizeof size) || !writeAll(m_requests, path.constData(), size) ||
        !readAll(m_replies, &reply, sizeof reply)) {
        run.error = QStringLiteral("the helper stopped answering");
        stop();
        return run;
    }
    run.output.resize(qsizetype(reply.outputSize));
    if (!readAll(m_replies, run.output.data(), size_t(reply.outputSize))) {
        run.error = QStringLiteral("the helper stopped answering");
        stop();
        return run;
    }
    m_helperMaxRssKb = std::max(m_helperMaxRssKb, reply.helperMaxRssKb);
    // A failed spawn is a complete answer, so the helper stays up for the next image.
    if (reply.spawnErrno != 0) {
        run.error = QStringLiteral("could not start tesseract: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(reply.spawnErrno)));
        return run;
    }
    run.seconds = reply.seconds;
    run.maxRssKb = reply.maxRssKb;
    run.exitCode = reply.exitCode;
    return run;
}

} // namespace morvale::bench
