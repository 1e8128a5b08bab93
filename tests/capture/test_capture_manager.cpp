// CaptureManager against stand-in selectors: shell scripts that record their arguments and then
// behave like the real selector would (write a PNG, write nothing, write something broken).

#include "capture/capture_manager.h"
#include "platform/system_log.h"

#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace morvale;

namespace {

// What the stand-in does once started.
struct SelectorCase {
    const char* name;
    // Runs after the preamble written by useSelector, so $work is set too and a script can copy
    // the picture.png that SetUp saved there.
    const char* script; // shell text; $out is the path it was given
    // Follows what ends up in the file, not the exit status: a script that copies the picture and
    // then exits with 3 still gives an image, while an empty or text file gives none.
    bool givesImage;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of the struct's raw bytes.
void PrintTo(const SelectorCase& selector, std::ostream* out) {
    *out << selector.name;
}

const SelectorCase selectorCases[] = {
    {"writes a PNG", "cp \"$work/picture.png\" \"$out\"", true},
    {"cancelled, writes nothing", ":", false},
    {"writes a PNG late", "sleep 1; cp \"$work/picture.png\" \"$out\"", true},
    {"writes a PNG and fails", "cp \"$work/picture.png\" \"$out\"; exit 3", true},
    {"writes an empty file", ": > \"$out\"", false},
    {"writes text", "echo 'not a picture' > \"$out\"", false},
};

class CaptureManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(work.isValid());
        // A temporary directory of the test's own, to see what a capture leaves behind.
        m_savedTmpDir = qgetenv("TMPDIR");
        ASSERT_TRUE(QDir(work.path()).mkdir(QStringLiteral("tmp")));
        // Qt takes its temporary path from TMPDIR on Unix, so this has to be set before a capture
        // picks its file name.
        qputenv("TMPDIR", QFile::encodeName(tempDir()));
        // Kept beside tmp, not inside it, so that the recorded calls never count as files a
        // capture left behind.
        ASSERT_TRUE(QDir(work.path()).mkdir(QStringLiteral("calls")));

        // One coloured pixel on white tells this picture from a blank one, and PNG is lossless, so
        // the pixel can be compared exactly after the round trip.
        picture = QImage(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setPixel(3, 5, qRgb(200, 10, 30));
        ASSERT_TRUE(picture.save(work.filePath(QStringLiteral("picture.png"))));

        platform::setLogObserver([this](const QString& line) { logged << line; });
    }

    void TearDown() override {
        // The observer holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        platform::setLogObserver(nullptr);
        CaptureManager::setRegionSelectorPathForTesting({});
        // A null array means TMPDIR was not set at all, which is different from set but empty;
        // only the first case is restored by unsetting it.
        if (m_savedTmpDir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_savedTmpDir);
    }

    QString tempDir() const { return work.filePath(QStringLiteral("tmp")); }

    // Installs a stand-in selector that records its arguments, one call per file, then runs body.
    void useSelector(const QString& body) {
        const QString path = work.filePath(QStringLiteral("selector"));
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The number of files already in calls names the next one, so the first call writes
        // calls/0 and the second calls/1. It is counted before the redirection creates the new
        // file. $4 is the output path because three options come before it. Both place markers are
        // filled in a single arg() call, so a marker-like text in the body is not replaced in
        // turn.
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "work='%1'\n"
                                    "n=$(ls \"$work/calls\" | wc -l)\n"
                                    "printf '%s\\n' \"$@\" > \"$work/calls/$n\"\n"
                                    "out=$4\n"
                                    "%2\n")
                         .arg(work.path(), body)
                         .toUtf8());
        // Flushes the script to disk and ends the write access; Linux refuses to execute a file
        // that is still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        CaptureManager::setRegionSelectorPathForTesting(path);
    }

    // The arguments of each call the stand-in saw, in order.
    QList<QStringList> calls() const {
        QList<QStringList> all;
        // Calls are numbered without gaps from 0, so the first file that won't open marks the end.
        for (int n = 0;; ++n) {
            QFile file(work.filePath(QStringLiteral("calls/%1").arg(n)));
            if (!file.open(QIODevice::ReadOnly))
                return all;
            // Each argument ends in a newline, so a plain split would add an empty fifth piece to
            // four arguments.
            all << QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
    }

    QStringList leftInTempDir() const {
        // Hidden entries are listed as well, so a leftover dot file fails the test too.
        return QDir(tempDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir work;
    QImage picture;
    QStringList logged;

private:
    QByteArray m_savedTmpDir;
};

class CaptureManagerSelectorTest : public CaptureManagerTest,
                                   public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(CaptureManagerSelectorTest, PassesTheFourArgumentsAndCleansUp) {
    useSelector(QString::fromUtf8(GetParam().script));

    const QImage image = CaptureManager::captureInteractiveRegion();

    const QList<QStringList> seen = calls();
    // Stops the test here if the selector never ran, since front() needs a non-empty list.
    ASSERT_EQ(seen.size(), 1);
    const QStringList& arguments = seen.front();
    ASSERT_EQ(arguments.size(), 4) << ::testing::PrintToString(arguments);
    EXPECT_EQ(arguments.mid(0, 3), (QStringList{"-i", "-o", "-x"}));
    const QFileInfo capture(arguments[3]);
    EXPECT_EQ(capture.absolutePath(), tempDir());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^tavrin-[-0-9a-fA-F]{36}\\.png$"))
                    .match(capture.fileName())
                    .hasMatch())
        << capture.fileName().toStdString();

    EXPECT_FALSE(capture.exists());
    EXPECT_TRUE(leftInTempDir().isEmpty()) << ::testing::PrintToString(leftInTempDir());
    // Holds for every case, including the one that exits with 3: a failing status is not logged
    // when a picture was delivered.
    EXPECT_TRUE(logged.isEmpty()) << ::testing::PrintToString(logged);

    if (GetParam().givesImage) {
        // Read in full before the file went.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), picture.size());
        EXPECT_EQ(image.pixel(3, 5), picture.pixel(3, 5));
    } else {
        EXPECT_TRUE(image.isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Selectors, CaptureManagerSelectorTest, ::testing::ValuesIn(selectorCases),
                         caseName<::testing::TestParamInfo<SelectorCase>>);

// A selector that could not grab the screen writes no picture, as a cancelled one does: its reason
// reaches the log, a cancel's silence does not.
TEST_F(CaptureManagerTest, ASelectorThatFailsIsLoggedWithItsReason) {
    // Two lines on stderr, to show that they are joined with "; " into one log entry.
    useSelector(QStringLiteral(
        "echo 'grim: no picture after 5 s' >&2; echo 'screenshot portal: refused' >&2; exit 1"));
    EXPECT_TRUE(CaptureManager::captureInteractiveRegion().isNull());
    ASSERT_EQ(logged.size(), 1) << ::testing::PrintToString(logged);
    EXPECT_EQ(logged[0],
              QStringLiteral("Morvale: the region selector failed (exit status 1): grim: no picture "
                             "after 5 s; screenshot portal: refused"));

    logged.clear();
    // $$ is the script's own process id, so the script dies by a signal and there is no exit
    // status to report.
    useSelector(QStringLiteral("kill -SEGV $$"));
    EXPECT_TRUE(CaptureManager::captureInteractiveRegion().isNull());
    EXPECT_EQ(logged, QStringList{QStringLiteral("Morvale: the region selector crashed")});
    EXPECT_TRUE(leftInTempDir().isEmpty());
}

TEST_F(CaptureManagerTest, EachCaptureUsesItsOwnFile) {
    // Writes nothing, so the first path is never occupied: the second name must differ by itself,
    // not because a file was in the way.
    useSelector(QStringLiteral(":"));
    CaptureManager::captureInteractiveRegion();
    CaptureManager::captureInteractiveRegion();

    const QList<QStringList> seen = calls();
    ASSERT_EQ(seen.size(), 2);
    ASSERT_EQ(seen[0].size(), 4);
    ASSERT_EQ(seen[1].size(), 4);
    EXPECT_NE(seen[0][3], seen[1][3]);
}

TEST_F(CaptureManagerTest, ASelectorThatCannotStartIsLoggedOnce) {
    struct Unstartable {
        const char* name;
        QString path;
    };
    QFile notExecutable(work.filePath(QStringLiteral("not-executable")));
    ASSERT_TRUE(notExecutable.open(QIODevice::WriteOnly));
    notExecutable.write("#!/bin/sh\n");
    notExecutable.close();
    notExecutable.setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    const Unstartable cases[] = {
        {"missing", work.filePath(QStringLiteral("no-such-selector"))},
        {"not executable", notExecutable.fileName()},
    };
    for (const Unstartable& selector : cases) {
        SCOPED_TRACE(selector.name);
        // The observer only appends, so the previous case's entry would break the count of one.
        logged.clear();
        CaptureManager::setRegionSelectorPathForTesting(selector.path);

        EXPECT_TRUE(CaptureManager::captureInteractiveRegion().isNull());

        ASSERT_EQ(logged.size(), 1) << ::testing::PrintToString(logged);
        const QString prefix = QStringLiteral("Tavrin: screencapture failed to launch: ");
        EXPECT_TRUE(logged[0].startsWith(prefix)) << logged[0].toStdString();
        // The description's wording depends on the system, so only its presence is checked.
        EXPECT_GT(logged[0].size(), prefix.size()) << "the error's description is missing";
        EXPECT_TRUE(leftInTempDir().isEmpty());
    }
}

TEST_F(CaptureManagerTest, TheSelectorOfTheBuildTreeIsFound) {
    const QFileInfo selector(CaptureManager::regionSelectorPath());
    EXPECT_TRUE(selector.isAbsolute());
    EXPECT_EQ(selector.fileName(), QStringLiteral("morvale-region-select"));
    EXPECT_TRUE(selector.isExecutable()) << selector.filePath().toStdString();
}

} // namespace
