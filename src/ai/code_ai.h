#pragma once

// The cleanup runner: repairs the recognition damage in a code capture with a small local model, run
// by llama.cpp's llama-completion tool over the model file of the store. No state between calls, no
// network, and no error values: every failure is an absent result.

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace morvale::CodeAI {

using Completion = std::function<void(std::optional<QString> cleaned)>;

// The completion tool is there and executable; asked afresh every time.
bool runtimeAvailable();

// Runs one cleanup of the text. The completion is called exactly once: at once on this thread, with
// nothing, when the tool or the model file is missing; otherwise later on the main thread, with a
// non-empty text without surrounding white space, or with nothing.
void cleanup(const QString& text, Completion completion);

// ---------------------------------------------------------------- internals, open to tests

inline const QString systemInstruction = QStringLiteral(
    "You are an OCR post-processor for source code. The text was extracted from a screenshot and may "
    "contain OCR errors: wrong or mismatched quotes, \"=\" misread as \"-\", missing or extra spaces, "
    "lines word-wrapped onto two lines, and dropped short lines like \");\" or \"}\". Correct ONLY these "
    "OCR artifacts to produce valid code. STRICT RULES: do not rename identifiers, do not add or remove "
    "logic, do not change values or strings, do not add comments, do not wrap output in markdown. Output "
    "ONLY the corrected code.");
inline constexpr int tokenBudget = 768;
inline const QString toolRelativePath = QStringLiteral("llm/llama-completion");

struct RunLimits {
    // A tool still running this long after launch is asked to terminate.
    std::chrono::milliseconds watchdog{90'000};
    // One that ignores that is killed this long afterwards, with anything it started.
    std::chrono::milliseconds killGrace{3'000};
};

// Where the tool's llm/ folder lies: ../libexec/morvale seen from the executable, in the build tree
// as once installed. Empty when it cannot be worked out.
QString resourceDirectory();
// Makes resourceDirectory() answer the given directory; an empty one restores the lookup.
void setResourceDirectoryForTesting(const QString& directory);

std::optional<QString> runtimeBinaryURL();

void transform(const QString& text, const QString& systemPrompt, int maxTokens, Completion completion);

// The chat prompt the tool is given, and the arguments of one run.
QString prompt(const QString& input, const QString& systemPrompt);
QStringList arguments(const QString& model, const QString& promptFile, int maxTokens);

// One run of the tool; blocks the calling thread until the tool has ended or the watchdog fired.
std::optional<QString> run(const QString& bin, const QString& model, const QString& input,
                           const QString& systemPrompt, int maxTokens, RunLimits limits = {});

// The reply without the tool's end markers, surrounding white space and an enclosing code fence.
QString strip(const QString& reply);

} // namespace morvale::CodeAI
