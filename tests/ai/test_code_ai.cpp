// The cleanup runner against stand-ins for llama.cpp's llama-completion: what the tool is given, what
// is made of its reply, and that no prompt file or process outlives a run.

#include "ai/code_ai.h"
#include "core/tool_environment.h"

#include "ai_doubles.h"
#include "support/event_loop.h"
#include "support/printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

using namespace morvale;
using morvale::testing::installFakeTool;
using morvale::testing::waitUntil;

namespace {

// A file that cannot be opened reads as empty, so a log the tool never wrote shows up as a
// mismatch in the comparison.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Gone, or a zombie that only waits for its parent to collect it. A zombie may be collected between
// the two looks: a status that can no longer be read is a process gone.
bool processGone(pid_t pid) {
    // Signal 0 delivers nothing and only asks whether the process can be signalled.
    if (::kill(pid, 0) != 0)
        return true;
    const QString stat = readText(QStringLiteral("/proc/%1/stat").arg(pid));
    // The process name stands in brackets and may contain brackets or blanks itself, so the last
    // closing one is searched for. In "42 (sh) Z 1" it is at index 6, and the state letter follows
    // two places on, at 8.
    const qsizetype afterName = stat.lastIndexOf(QLatin1Char(')'));
    return afterName < 0 || stat.mid(afterName + 2, 1) == QLatin1String("Z");
}

TEST(CodeAIStrip, CleansRepliesAsTheToolWritesThem) {
    // The order of the steps matters. Removing "> EOF by user" from "[end of > EOF by usertext]"
    // first leaves "[end of text]", which then goes too. The ends are trimmed before the fence is
    // looked for, so blank lines ahead of it do no harm. An opening fence takes its whole line
    // with it, language name included, which is why "```python" alone becomes empty. Blanks inside
    // the text stay.
    const struct {
        QString reply;
        QString cleaned;
    } cases[] = {
        {"let a = 1;\n [end of text]\n\n", "let a = 1;"},
        {"```swift\nprint(\"hi\")\n```", "print(\"hi\")"},
        {"  \n```\nx = 1\n```\n [end of text]\n", "x = 1"},
        {"```js\nlet a = 1;\nlet b = 2;", "let a = 1;\nlet b = 2;"}, // fence never closed
        {"```\na\n```\nb\n```", "a\n```\nb"},                        // cut at the last fence
        {"```", ""},
        {"```python", ""},
        {"Here it is:\n```\ncode\n```", "Here it is:\n```\ncode\n```"}, // prose first: fences stay
        {"foo[end of text]bar", "foobar"},
        {"a> EOF by userb", "ab"},
        {"[end of > EOF by usertext]", ""}, // the EOF marker goes first
        {" \n[end of text]\n\n> EOF by user\t", ""},
        {"[END OF TEXT]", "[END OF TEXT]"},
        {QStringLiteral("\u00a0\u2028\u3000code\u0085\u2029\v\f\r"), "code"},
        {QStringLiteral("\u200bcode\ufeff"), QStringLiteral("\u200bcode\ufeff")}, // not white space
        {"  int x;  \n\n  int y;  ", "int x;  \n\n  int y;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodeAI::strip(c.reply), c.cleaned) << c.reply.toStdString();
}

TEST(CodeAIInstruction, IsOneLineOf508AsciiBytes) {
    const QByteArray bytes = CodeAI::systemInstruction.toUtf8();
    // The exact size pins the wording, so any edit to the instruction has to be made knowingly and
    // this number changed with it.
    EXPECT_EQ(bytes.size(), 508);
    EXPECT_EQ(bytes.count('"'), 8);
    EXPECT_FALSE(bytes.contains('\n'));
    // Where char is signed, a byte above 127 is negative and fails the first bound; where it is
    // unsigned, it fails the second.
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0 && c < 127; }));
}

TEST(CodeAIResources, TheToolFolderIsLibexecBesideTheExecutablesFolder) {
    // cleanPath folds the two dots away, so /opt/app/bin gives /opt/app/libexec/morvale. This
    // holds only while no test folder is set, so the fixtures have to take theirs back.
    const QString expected =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../libexec/morvale"));
    EXPECT_EQ(CodeAI::resourceDirectory(), expected);
}

// Gives each test its own folders for the tool, its logs and temporary files. With TMPDIR pointing
// to a folder that starts empty, any file left in it after a run was left by that run.
class CodeAIRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(resources.isValid() && logs.isValid() && temporary.isValid());
        previousTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporary.path().toLocal8Bit());
        CodeAI::setResourceDirectoryForTesting(resources.path());
        store.downloaded = true;
        // The blank in the folder name shows that the path reaches the tool as one argument and is
        // not split.
        store.modelPath = resources.path() + QStringLiteral("/model dir/qwen.gguf");
        AIModelManager::setSharedForTesting(&store);
    }
    void TearDown() override {
        AIModelManager::setSharedForTesting(nullptr);
        CodeAI::setResourceDirectoryForTesting({});
        qputenv("TMPDIR", previousTmp);
    }

    // Installs a script with this body and returns its path. The script also records its
    // arguments, its prompt and the prompt's file mode in the log folder, where logged() reads
    // them.
    QString tool(const QString& body) { return installFakeTool(resources.path(), logs.path(), body); }
    QString logged(const QString& name) const { return readText(logs.path() + QLatin1Char('/') + name); }
    QStringList promptFilesLeft() const {
        // Hidden files count as well, so a leftover with a leading dot would not be missed.
        return QDir(temporary.path()).entryList(QDir::Files | QDir::Hidden);
    }
    // Calls the blocking runner directly, past the checks for tool and model that cleanup() makes
    // first. That lets a test hand it a tool that is missing or cannot be executed.
    std::optional<QString> run(const QString& bin, const QString& input = QStringLiteral("x - 1"),
                               CodeAI::RunLimits limits = {}) {
        return CodeAI::run(bin, store.modelPath, input, CodeAI::systemInstruction, CodeAI::tokenBudget,
                           limits);
    }

    QTemporaryDir resources;
    QTemporaryDir logs;
    QTemporaryDir temporary;
    QByteArray previousTmp;
    morvale::testing::FakeModelStore store;
};

TEST_F(CodeAIRun, CleanupGivesTheToolItsArgumentsAndAPromptOnlyTheUserCanRead) {
    tool(R"(printf 'let greeting = "hi";\n [end of text]\n\n')");
    // Curly quotes, a line feed and a tab, so that the prompt check below would notice a changed
    // encoding or any escaping.
    const QString input = QStringLiteral("let greeting - \u201chi\u201d;\n\tnext line");
    std::optional<QString> result;
    int calls = 0;
    bool onMainThread = false;
    // The callback writes to locals of this test, so the test has to wait for it before it ends.
    CodeAI::cleanup(input, [&](std::optional<QString> cleaned) {
        ++calls;
        onMainThread = dispatch::onMainThread();
        result = cleaned;
    });
    EXPECT_EQ(calls, 0); // never before cleanup() has returned when the tool runs
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }, 20000));
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(result, QStringLiteral("let greeting = \"hi\";"));

    const QStringList arguments = logged(QStringLiteral("args")).split(QLatin1Char('\n'));
    ASSERT_EQ(arguments.size(), 18)
        << logged(QStringLiteral("args")).toStdString(); // 17 and the last line feed
    // The file name differs from run to run, so it is taken from the log, where it follows "-m",
    // the model path and "-f". Its form is checked separately below.
    const QString promptPath = arguments[3];
    EXPECT_EQ(arguments.mid(0, 17), (QStringList{"-m", store.modelPath, "-f", promptPath, "-n", "768",
                                                 "--temp", "0", "-ngl", "0", "--no-warmup", "-fit", "off",
                                                 "-no-cnv", "--no-display-prompt", "-r", "<|im_end|>"}));
    // The folder is escaped because its name may contain characters with a meaning in a pattern,
    // and the pattern is anchored so that nothing may stand before or after. The 36 characters are
    // a UUID without its braces.
    EXPECT_TRUE(QRegularExpression(
                    QRegularExpression::anchoredPattern(QRegularExpression::escape(temporary.path()) +
                                                        QStringLiteral("/tv-aiprompt-[0-9a-f-]{36}\\.txt")))
                    .match(promptPath)
                    .hasMatch())
        << promptPath.toStdString();
    // The prompt ends with the assistant's turn opened but not closed, so what the model writes
    // next is the reply. The "-r" argument above names the marker that ends such a turn.
    EXPECT_EQ(logged(QStringLiteral("prompt")), QStringLiteral("<|im_start|>system\n") +
                                                    CodeAI::systemInstruction +
                                                    QStringLiteral("<|im_end|>\n<|im_start|>user\n") + input +
                                                    QStringLiteral("<|im_end|>\n<|im_start|>assistant\n"));
    // The script notes the mode while it runs, because the file is already deleted when the result
    // arrives.
    EXPECT_EQ(logged(QStringLiteral("prompt-mode")).trimmed(), QStringLiteral("600"));
    EXPECT_EQ(promptFilesLeft(), QStringList());
}

TEST_F(CodeAIRun, BackToBackCleanupsUseTheirOwnPromptFilesAndTheSameBudget) {
    tool(R"(printf 'ok\n')");
    int calls = 0;
    // Twenty thousand characters against the single one of the first call, to show that the token
    // budget does not grow with the input.
    const QString longInput = QString(20000, QLatin1Char('x'));
    CodeAI::cleanup(QStringLiteral("a"), [&](std::optional<QString>) { ++calls; });
    CodeAI::cleanup(longInput, [&](std::optional<QString>) { ++calls; });
    ASSERT_TRUE(waitUntil([&] { return calls == 2; }, 20000));
    // Leaves time for a surplus callback, which would bring the count to three.
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(calls, 2);
    const QStringList paths =
        logged(QStringLiteral("prompt-paths")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // This log collects the paths of both runs. Two different ones mean that neither run could
    // overwrite or delete the other's prompt.
    ASSERT_EQ(paths.size(), 2);
    EXPECT_NE(paths[0], paths[1]);
    // Index 5 is the value after "-n", in the argument order checked in the test above.
    EXPECT_EQ(logged(QStringLiteral("args")).split(QLatin1Char('\n'))[5], QStringLiteral("768"));
    EXPECT_EQ(promptFilesLeft(), QStringList());
}

TEST_F(CodeAIRun, WhatTheToolPrintsDecidesTheResult) {
    // The exit status does not count: "b = 2" is accepted although the tool ends with 3. A reply
    // with nothing left after cleaning gives no result, not an empty text. The byte \351 followed
    // by a blank is not valid UTF-8, and one such byte discards the whole reply.
    const struct {
        const char* name;
        QString body;
        std::optional<QString> result;
    } cases[] = {
        {"reply and end marker", R"(printf 'a = 1\n [end of text]\n\n')", QStringLiteral("a = 1")},
        {"fenced reply", R"(printf '```python\nprint(1)\n```\n')", QStringLiteral("print(1)")},
        {"reply, then failure status", R"(printf 'b = 2\n'; exit 3)", QStringLiteral("b = 2")},
        {"nothing", "exit 0", std::nullopt},
        {"markers and blanks only", R"(printf '\n [end of text]\n\n')", std::nullopt},
        {"not UTF-8", R"(printf 'caf\351 = 1\n')", std::nullopt},
        {"much on standard error first",
         R"(i=0; while [ $i -lt 400 ]; do head -c 8192 /dev/zero | tr '\0' 'w' >&2; i=$((i+1)); done
printf 'c = 3\n')",
         QStringLiteral("c = 3")},
        {"reply after reading standard input", R"(cat; printf 'd = 4\n')", QStringLiteral("d = 4")},
    };
    for (const auto& c : cases) {
        const QString bin = tool(c.body);
        // The last two cases would hang if the pipes were handled wrongly. The tool writes 400
        // times 8192 bytes, about 3.3 million, to standard error, more than a pipe holds, so
        // somebody has to keep reading it. "cat" returns only at the end of standard input. The
        // limit of twenty seconds turns such a hang into a failed comparison.
        EXPECT_EQ(run(bin, QStringLiteral("x"), {std::chrono::seconds(20), std::chrono::seconds(1)}),
                  c.result)
            << c.name;
        EXPECT_EQ(promptFilesLeft(), QStringList()) << c.name;
    }
}

TEST_F(CodeAIRun, AToolThatCannotStartGivesNothingAndLeavesNoPromptFile) {
    const QString bin = tool(QStringLiteral("printf 'never'"));
    // The script is still there but has lost its execute permission, so starting it fails in
    // another way than the missing path below.
    QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(run(bin), std::nullopt);
    EXPECT_EQ(run(resources.path() + QStringLiteral("/missing")), std::nullopt);
    EXPECT_EQ(promptFilesLeft(), QStringList());
}

TEST_F(CodeAIRun, WithoutATemporaryFolderTheRunGivesNothingAndStartsNoTool) {
    const QString bin = tool(QStringLiteral("printf 'x = 1\\n'"));
    // A folder that is gone, and a file where the folder should be: no prompt file can be written
    // there, even by root.
    QFile blocker(temporary.path() + QStringLiteral("/a-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const QString& folder : {temporary.path() + QStringLiteral("/gone"), blocker.fileName()}) {
        // Replaces the folder set in SetUp; TearDown puts the earlier value back after the test.
        qputenv("TMPDIR", folder.toLocal8Bit());
        EXPECT_EQ(run(bin), std::nullopt) << folder.toStdString();
        // The script writes this log whenever it runs, so without the log it was never started.
        EXPECT_FALSE(QFileInfo::exists(logs.path() + QStringLiteral("/args")))
            << "the tool was started, " << folder.toStdString();
    }
    // A path put together from a folder name that came back empty would begin at the root, so a
    // prompt file is looked for there too.
    EXPECT_TRUE(
        QDir(QStringLiteral("/")).entryList({QStringLiteral("tv-aiprompt-*")}, QDir::Files).isEmpty());
}

TEST_F(CodeAIRun, TheToolGetsTheUsersThreadLimitNotMorvales) {
    const QString bin = tool(QStringLiteral("env > \"$log/env\"; printf 'x = 1\\n'"));
    const QByteArray limit = qgetenv("OMP_THREAD_LIMIT"), marker = qgetenv(kOwnThreadLimitMarker);
    // The assertion in the loop can leave the test early, so a guard puts the two variables back.
    // A null value means that the variable was not set at all, which is different from set but
    // empty.
    const auto restore = qScopeGuard([&] {
        limit.isNull() ? qunsetenv("OMP_THREAD_LIMIT") : qputenv("OMP_THREAD_LIMIT", limit);
        marker.isNull() ? qunsetenv(kOwnThreadLimitMarker) : qputenv(kOwnThreadLimitMarker, marker);
    });
    // The marker decides. A limit of 1 with the marker is Morvale's own and is taken out of the
    // tool's environment, while a limit of 3 without it belongs to the user and passes through
    // unchanged.
    const struct {
        const char* name;
        const char* limit;    // OMP_THREAD_LIMIT in Morvale's environment (nullptr: none)
        bool setByMorvale;    // Morvale put it there for its own recognition
        const char* toolSees; // in the tool's environment (nullptr: none)
    } cases[] = {
        {"Morvale's own limit", "1", true, nullptr},
        {"the user's limit", "3", false, "3"},
        {"no limit", nullptr, false, nullptr},
    };
    for (const auto& c : cases) {
        c.limit ? qputenv("OMP_THREAD_LIMIT", c.limit) : qunsetenv("OMP_THREAD_LIMIT");
        c.setByMorvale ? qputenv(kOwnThreadLimitMarker, "1") : qunsetenv(kOwnThreadLimitMarker);
        // An ordinary variable, to show that the rest of the environment is handed on and not
        // replaced by a bare one.
        qputenv("MORVALE_TEST_PASSED_ON", "yes");
        ASSERT_EQ(run(bin), QStringLiteral("x = 1")) << c.name;
        const QStringList environment = logged(QStringLiteral("env")).split(QLatin1Char('\n'));
        // Anchored at the start and ended by the equals sign, so only the variable with exactly
        // this name is counted.
        const QStringList limits =
            environment.filter(QRegularExpression(QStringLiteral("^OMP_THREAD_LIMIT=")));
        EXPECT_EQ(limits,
                  c.toolSees ? QStringList{QStringLiteral("OMP_THREAD_LIMIT=") + c.toolSees} : QStringList())
            << c.name;
        // The marker is meant for Morvale alone and is held back in every case.
        EXPECT_TRUE(environment.filter(QString::fromLatin1(kOwnThreadLimitMarker)).isEmpty()) << c.name;
        EXPECT_TRUE(environment.contains(QStringLiteral("MORVALE_TEST_PASSED_ON=yes"))) << c.name;
    }
    qunsetenv("MORVALE_TEST_PASSED_ON");
}

TEST_F(CodeAIRun, TheWatchdogEndsAToolAndEverythingItStarted) {
    // Each script logs its background child first and then itself. In the second, the ignored
    // signal is inherited by sleep, so only a forced end works on either. In the third, the tool
    // obeys but its child stays, so the forced end must still reach what the tool started. In the
    // last, the tool has already exited, but its child keeps standard output open and the end of
    // the output never comes.
    const struct {
        const char* name;
        QString body;
    } cases[] = {
        {"ends when asked", R"(sleep 60 & echo $! > "$log/pids"; echo $$ >> "$log/pids"; wait)"},
        {"ignores the request", R"(trap '' TERM
sleep 60 & echo $! > "$log/pids"; echo $$ >> "$log/pids"
while :; do wait; done)"},
        {"ends when asked, its child does not", R"(sh -c "trap '' TERM; while :; do sleep 1; done" &
echo $! > "$log/pids"; echo $$ >> "$log/pids"; wait)"},
        {"answers and ends, its child holds the output",
         R"(sleep 60 & echo $! > "$log/pids"; echo $$ >> "$log/pids"
printf 'x = 1\n')"},
    };
    for (const auto& c : cases) {
        const QString bin = tool(c.body);
        // Half a second to run, then another half between the request to end and the forced end.
        // Running out of time gives no result even in the last case, where "x = 1" had already
        // been printed.
        EXPECT_EQ(
            run(bin, QStringLiteral("x"), {std::chrono::milliseconds(500), std::chrono::milliseconds(500)}),
            std::nullopt)
            << c.name;
        EXPECT_EQ(promptFilesLeft(), QStringList()) << c.name;
        const QStringList pids = logged(QStringLiteral("pids")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(pids.size(), 2) << c.name;
        // An ended process can stay visible for a moment until it is collected, so each one is
        // given time to disappear.
        for (const QString& pid : pids)
            EXPECT_TRUE(waitUntil([&] { return processGone(pid.toInt()); }, 10000))
                << c.name << " pid " << pid.toStdString();
        // If the next script failed to write its log, the count above would then find nothing
        // instead of the old process numbers.
        QFile::remove(logs.path() + QStringLiteral("/pids"));
    }
}

TEST_F(CodeAIRun, MissingToolOrModelAnswersAtOnceOnTheCallingThread) {
    const struct {
        const char* name;
        bool toolThere;
        bool toolExecutable;
        bool modelThere;
    } cases[] = {
        {"no tool", false, false, true},
        {"tool not executable", true, false, true},
        {"no model", true, true, false},
    };
    for (const auto& c : cases) {
        // Clears what the previous case left, both the tool and the log that would wrongly show it
        // had run.
        QFile::remove(resources.path() + QStringLiteral("/llm/llama-completion"));
        QFile::remove(logs.path() + QStringLiteral("/args"));
        if (c.toolThere) {
            const QString bin = tool(QStringLiteral("printf 'ran'"));
            if (!c.toolExecutable)
                QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner);
        }
        store.downloaded = c.modelThere;
        // Availability is about the tool alone: it is true in the last case, where only the model
        // is missing.
        EXPECT_EQ(CodeAI::runtimeAvailable(), c.toolExecutable) << c.name;

        int calls = 0;
        // Starts with a value, so that an answer of nothing can be told from a callback that never
        // came.
        std::optional<QString> result = QStringLiteral("unset");
        QThread* thread = nullptr;
        CodeAI::cleanup(QStringLiteral("x"), [&](std::optional<QString> cleaned) {
            ++calls;
            result = cleaned;
            thread = QThread::currentThread();
        });
        // Checked before the event loop gets a turn, so the answer must have come from inside
        // cleanup() itself. When the tool does run, the callback comes only after cleanup() has
        // returned.
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(result, std::nullopt) << c.name;
        EXPECT_EQ(thread, QThread::currentThread()) << c.name;
        // Gives a second, delayed answer time to show up before the count is checked again.
        waitUntil([] { return false; }, 200);
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_FALSE(QFile::exists(logs.path() + QStringLiteral("/args"))) << c.name;
        EXPECT_EQ(promptFilesLeft(), QStringList()) << c.name;
    }
}

} // namespace
