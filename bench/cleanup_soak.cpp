// morvale-cleanup-soak: many code-cleanup runs in a row through the same runner captures use, against
// a stand-in llama-completion (a shell script). Prints, after a warm-up and at the end: open file
// descriptors, threads, child processes of this process, processes the stand-in left running, prompt
// files left in the temporary folder,
// and the median time per run. Every fifth run uses a tool that starts a child ignoring SIGTERM and
// never answers, which the watchdog must end with everything it started. A measuring tool, not a
// test: it never fails on its figures, only when it cannot run.
//
//   morvale-cleanup-soak [RUNS]      (default 50)

#include "ai/code_ai.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <unistd.h>

using namespace morvale;

namespace {

int entriesIn(const QString& folder) {
    return int(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
}

// Processes whose parent is this one (zombies included).
int children() {
    const QString self = QString::number(getpid());
    int count = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold spaces, so count from its closing parenthesis.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        count += fields.size() > 1 && fields[1] == self.toLatin1();
    }
    return count;
}

// Processes left from the hanging stand-in: its child ignores SIGTERM and is no child of ours.
int strays() {
    int count = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains("trap '' TERM; while"))
            ++count;
    }
    return count;
}

bool writeTool(const QString& path, const QByteArray& body) {
    QFile file(path);
    file.remove();
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

struct Figures {
    int descriptors, threads, childProcesses, strayProcesses, promptFiles;
};

Figures measure(const QString& temporary) {
    return {entriesIn(QStringLiteral("/proc/self/fd")), entriesIn(QStringLiteral("/proc/self/task")),
            children(), strays(), entriesIn(temporary)};
}

void print(const char* when, const Figures& f) {
    std::printf("%-14s descriptors %3d  threads %3d  children %2d  left running %2d  prompt files left %d\n",
                when, f.descriptors, f.threads, f.childProcesses, f.strayProcesses, f.promptFiles);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 50;
    QTemporaryDir tools, temporary;
    if (!tools.isValid() || !temporary.isValid()) {
        std::fprintf(stderr, "morvale-cleanup-soak: no temporary folder\n");
        return 2;
    }
    qputenv("TMPDIR", temporary.path().toLocal8Bit());
    const QString answers = tools.filePath(QStringLiteral("answers")),
                  hangs = tools.filePath(QStringLiteral("hangs"));
    const QString model = tools.filePath(QStringLiteral("model.gguf"));
    if (!writeTool(answers, "cat \"$4\" > /dev/null; printf 'x = 1\\n'") ||
        !writeTool(hangs, "sh -c \"trap '' TERM; while :; do sleep 1; done\" &\nwait") ||
        !QFile(model).open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "morvale-cleanup-soak: could not write the stand-in tools\n");
        return 2;
    }

    const int warmUp = 5;
    std::vector<double> milliseconds;
    int answered = 0, ended = 0;
    Figures afterWarmUp{};
    for (int i = 0; i < runs; ++i) {
        const bool hanging = i % 5 == 4;
        QElapsedTimer timer;
        timer.start();
        const std::optional<QString> reply = CodeAI::run(
            hanging ? hangs : answers, model, QStringLiteral("x - 1"), CodeAI::systemInstruction,
            CodeAI::tokenBudget, {std::chrono::milliseconds(300), std::chrono::milliseconds(300)});
        if (hanging)
            ended += !reply;
        else {
            answered += reply == QStringLiteral("x = 1");
            milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        if (i + 1 == warmUp) {
            // Children the watchdog killed are reaped before the figures are taken.
            usleep(200'000);
            afterWarmUp = measure(temporary.path());
        }
    }
    usleep(200'000);
    const Figures atEnd = measure(temporary.path());
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("runs: %d (%d answered right of %d, %d hanging tools ended of %d)\n", runs, answered,
                runs - runs / 5, ended, runs / 5);
    print("after warm-up", afterWarmUp);
    print("at the end", atEnd);
    std::printf("growth         descriptors %+d  threads %+d  children %+d\n",
                atEnd.descriptors - afterWarmUp.descriptors, atEnd.threads - afterWarmUp.threads,
                atEnd.childProcesses - afterWarmUp.childProcesses);
    if (!milliseconds.empty())
        std::printf("median run with an answering tool: %.1f ms\n", milliseconds[milliseconds.size() / 2]);
    return 0;
}
