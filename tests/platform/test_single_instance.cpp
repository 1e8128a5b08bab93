// SingleInstance between processes: the probe program plays the other copy of Morvale.

#include "platform/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using morvale::platform::SingleInstance;

namespace {

const QString appId = QStringLiteral("org.morvale.test");

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtimeDir.isValid());
        // The lock lives in the runtime directory; a fresh one per test (QTemporaryDir is 0700, as
        // QStandardPaths requires). The probes inherit it.
        m_saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    }
    void TearDown() override {
        for (auto& probe : m_probes) {
            probe->kill();
            probe->waitForFinished();
        }
        if (m_saved.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_saved);
    }

    // Starts a probe and returns it with its answer.
    QProcess* startProbe(QString* answer) {
        auto& probe = m_probes.emplace_back(std::make_unique<QProcess>());
        probe->start(QStringLiteral(MORVALE_SINGLE_INSTANCE_PROBE), {appId});
        EXPECT_TRUE(probe->waitForStarted());
        while (!probe->canReadLine() && probe->waitForReadyRead(10000)) {
        }
        *answer = QString::fromUtf8(probe->readLine()).trimmed();
        return probe.get();
    }

    bool lockFileLeft() const {
        return !QDir(runtimeDir.path()).entryList({appId + QStringLiteral("*")}, QDir::Files).isEmpty();
    }

    QTemporaryDir runtimeDir;

private:
    QByteArray m_saved;
    std::vector<std::unique_ptr<QProcess>> m_probes;
};

TEST_F(SingleInstanceTest, ASecondCopyIsRefusedWhileTheFirstRuns) {
    SingleInstance first(appId);
    ASSERT_TRUE(first.acquire());

    QString answer;
    startProbe(&answer);
    EXPECT_EQ(answer, QStringLiteral("refused"));
}

TEST_F(SingleInstanceTest, TheLockOfARunningCopyHoldsAndPassesOnWhenItEnds) {
    QString answer;
    QProcess* holder = startProbe(&answer);
    ASSERT_EQ(answer, QStringLiteral("acquired"));

    SingleInstance second(appId);
    EXPECT_FALSE(second.acquire());

    holder->closeWriteChannel();
    ASSERT_TRUE(holder->waitForFinished());
    EXPECT_TRUE(second.acquire());
}

TEST_F(SingleInstanceTest, TheLockOfACrashedCopyIsTakenOver) {
    QString answer;
    QProcess* holder = startProbe(&answer);
    ASSERT_EQ(answer, QStringLiteral("acquired"));
    holder->kill(); // SIGKILL: no chance to remove its lock file
    ASSERT_TRUE(holder->waitForFinished());
    ASSERT_TRUE(lockFileLeft());

    SingleInstance next(appId);
    EXPECT_TRUE(next.acquire());
}

} // namespace
