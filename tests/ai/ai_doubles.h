#pragma once

// Doubles for the code cleanup tests: a model store whose answers and download a test controls, and
// stand-ins for llama.cpp's llama-completion written as small shell scripts.

#include "ai/ai_model_manager.h"
#include "core/dispatch.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace morvale::testing {

class FakeModelStore : public ModelStore {
public:
    QString modelURL() const override { return modelPath; }
    bool isDownloaded() const override { return downloaded; }
    bool isDownloading() const override { return downloading; }
    void startDownload(ProgressHandler progress, CompletionHandler completion) override {
        ++starts;
        if (downloading) {
            completion(AIModelError::alreadyRunning());
            return;
        }
        downloading = true;
        m_progress = std::move(progress);
        m_completion = std::move(completion);
    }
    void cancel() override {
        ++cancels;
        finish(downloadCancelledError());
    }

    // The store's reports, on the main thread as the real store delivers them.
    void report(double fraction) {
        if (m_progress)
            m_progress(fraction);
    }
    void finish(DownloadResult result) {
        if (!downloading)
            return;
        downloading = false;
        m_progress = nullptr;
        dispatch::mainAsync([completion = std::move(m_completion), result] { completion(result); });
        m_completion = nullptr;
    }

    QString modelPath = QStringLiteral("/nonexistent/model.gguf");
    bool downloaded = false;
    bool downloading = false;
    int starts = 0;
    int cancels = 0;

private:
    ProgressHandler m_progress;
    CompletionHandler m_completion;
};

// Writes <resourceDirectory>/llm/llama-completion: a script that takes the options the real tool
// takes (anything else ends it with status 1 and no output, as the real one does), notes its
// arguments, a copy of the prompt file and that file's mode in logDirectory, grumbles on standard
// error like the real tool, and then runs body. Returns the script's path.
inline QString installFakeTool(const QString& resourceDirectory, const QString& logDirectory,
                               const QString& body) {
    QDir(resourceDirectory).mkpath(QStringLiteral("llm"));
    const QString path = resourceDirectory + QStringLiteral("/llm/llama-completion");
    const QString script = QStringLiteral(R"(#!/bin/sh
log='%1'
printf '%s\n' "$@" > "$log/args"
printf '%s\n' "$4" >> "$log/prompt-paths"
cat "$4" > "$log/prompt"
stat -c %a "$4" > "$log/prompt-mode"
while [ $# -gt 0 ]; do
    case "$1" in
        -m|-f|-n|--temp|-ngl|-fit|-r) [ $# -ge 2 ] || exit 1; shift 2 ;;
        --no-warmup|-no-cnv|--no-display-prompt) shift ;;
        *) echo "error: invalid argument: $1" >&2; exit 1 ;;
    esac
done
echo "warning: no usable GPU found, --gpu-layers option will be ignored" >&2
%2
)")
                               .arg(logDirectory, body);
    QFile file(path);
    file.remove();
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(script.toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace morvale::testing
