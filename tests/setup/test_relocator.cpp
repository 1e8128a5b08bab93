// The install guard: its decisions for each place the program can be started from, the install
// itself on real files, and the relaunch script run for real with hostile file names.

#include "setup/relocator.h"

#include "setup_doubles.h"
#include "support/event_loop.h"
#include "support/printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

#include <sys/stat.h>

using namespace morvale;
using morvale::testing::waitUntil;

namespace {

// Stand-ins for the security library's two functions, answering what the current case says.
struct SecurityAnswers {
    // When a value is missing, `fakeLookup` answers null for that function's name, so each of the
    // two functions can be absent without the other.
    std::optional<bool> translocated; // none: the function is missing
    std::optional<QString> original;  // none: the function is missing; "": it finds nothing
};
SecurityAnswers g_security;

// Reads `translocated` without testing it, which holds because `fakeLookup` hands this function
// out only while the value is set. The answer goes through the out parameter; the returned true
// only says that the question could be answered.
bool fakeIsTranslocated(const char*, bool* isTranslocated, void**) {
    *isTranslocated = *g_security.translocated;
    return true;
}

// The result is a `strdup` copy, because the buffer behind `encodeName` ends with the statement.
// Null stands for an empty answer, the case where the function exists but finds no original.
char* fakeOriginalPath(const char*, void**) {
    return g_security.original->isEmpty() ? nullptr
                                          : strdup(QFile::encodeName(*g_security.original).constData());
}

// Answers like a symbol lookup: the address as an untyped pointer, or null for an unknown name.
// The names are compared with the constants in `Relocator`, so the fake keeps matching if those
// strings change.
void* fakeLookup(const char* name) {
    if (std::strcmp(name, Relocator::kIsTranslocatedName) == 0 && g_security.translocated)
        return reinterpret_cast<void*>(&fakeIsTranslocated);
    if (std::strcmp(name, Relocator::kCreateOriginalPathName) == 0 && g_security.original)
        return reinterpret_cast<void*>(&fakeOriginalPath);
    return nullptr;
}

// Creates missing parent folders first, so a test can name a deep path directly. False means that
// the file could not be opened for writing.
bool writeFile(const QString& path, const QByteArray& content, bool executable = true) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    file.close();
    // Adds the owner's execute bit to whatever permissions the new file got. Without this the mode
    // check in the folder install test would have nothing to tell apart.
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    return true;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// An alert appears in the event list as the word `alert` and its message text, so these two
// strings must match the titles checked in `AlertTexts`.
const QString kInstallAlert = QStringLiteral("alert Install Morvale to Applications?");
const QString kFailedAlert = QStringLiteral("alert Couldn't install Morvale automatically");

class Relocation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        tmp = dir.path();
        // The doubles go in first, then their lookup is replaced, so the security answers come
        // from `g_security`.
        doubles = morvale::testing::installSetupDoubles();
        doubles->lookup = fakeLookup;
        // Sends installs into the temporary folder, so that no case writes to a real Applications
        // folder.
        morvale::testing::setApplicationsPath(tmp + "/Applications");
        QDir().mkpath(tmp + "/Applications");
        // Each possible source holds a different word. The content found at the destination
        // afterwards therefore tells which file was copied, not just that some copy happened.
        ASSERT_TRUE(writeFile(tmp + "/Downloads/Morvale", "downloads"));
        ASSERT_TRUE(writeFile(tmp + "/Desktop/Morvale", "desktop"));
        ASSERT_TRUE(writeFile(tmp + "/AppTranslocation/X/d/Morvale", "translocated"));
        ASSERT_TRUE(writeFile(tmp + "/private/Morvale", "private"));
        // This global outlives a single test, so it is reset here to keep one test's answers out
        // of the next.
        g_security = {};
    }
    // Fills in the values that are known only at run time. With process 4242 and folder `/tmp/x`,
    // `detach /bin/sh {pid} {tmp}/Applications/Morvale` becomes `detach /bin/sh 4242
    // /tmp/x/Applications/Morvale`.
    QString expand(QString text) const {
        return text.replace("{tmp}", tmp)
            .replace("{pid}", QString::number(QCoreApplication::applicationPid()));
    }

    QTemporaryDir dir;
    QString tmp;
    std::shared_ptr<morvale::testing::SetupDoubles> doubles;
};

// Every case runs the whole guard once and compares four things: its return value, the ordered
// list of side effects, the wording of the first alert and the file left in the Applications
// folder.
TEST_F(Relocation, DecidesFromWhereTheCopyRuns) {
    enum class AtDestination { nothing, copy, danglingLink };
    // The detach event shows the process to wait for and the program to open. Cases that start on
    // a mounted volume append that volume as a third value.
    const QString detachInstalled = "detach /bin/sh {pid} {tmp}/Applications/Morvale";
    // Expected only where a fresh copy was made or the installed one was kept after the user chose
    // to install. When an installed copy is simply opened without an alert, this step does not
    // occur.
    const QString strip = "run /usr/bin/setfattr -x user.xdg.origin.url {tmp}/Applications/Morvale";
    const struct {
        const char* name;
        QString bundle;
        // These two fields keep "function missing" (no value) apart from "function present" (a
        // value). Without the first function the path alone decides, as in the `AppTranslocation`
        // case.
        std::optional<bool> translocated;
        std::optional<QString> original;
        AtDestination atDestination;
        // Replies to the alerts in the order they are shown: 1000 presses the first button and
        // 1001 the second. So `{1000, 1001}` means install, then quit at the failure alert.
        QList<int> answers;
        // True means that the guard has dealt with this start and the program must not go on
        // launching. That includes the cases where the user only chose to quit.
        bool takesOver;
        QString phrase; // the place the install alert names; "" for no alert
        QStringList events;
        const char* installed; // what the Applications folder holds afterwards
    } cases[] = {
        {"installed normally",
         "/usr/bin/morvale",
         {},
         {},
         AtDestination::nothing,
         {},
         false,
         "",
         {},
         "<none>"},
        {"in the Applications folder",
         "{tmp}/Applications/Morvale",
         false,
         "",
         AtDestination::copy,
         {},
         false,
         "",
         {},
         "installed"},
        {"not translocated, says the library",
         "{tmp}/private/Morvale",
         false,
         "{tmp}/Downloads/Morvale",
         AtDestination::nothing,
         {},
         false,
         "",
         {},
         "<none>"},
        {"disk image, quit",
         "/Volumes/Installer/Morvale",
         {},
         {},
         AtDestination::nothing,
         {1001},
         true,
         "the disk image",
         {kInstallAlert, "terminate"},
         "<none>"},
        {"disk image, a copy installed",
         "/Volumes/Installer/Morvale",
         {},
         {},
         AtDestination::copy,
         {},
         true,
         "",
         {detachInstalled + " /Volumes/Installer", "terminate"},
         "installed"},
        {"external disk, a copy installed",
         "/Volumes/Backup/Apps/Morvale",
         {},
         {},
         AtDestination::copy,
         {},
         true,
         "",
         {detachInstalled + " /Volumes/Backup", "terminate"},
         "installed"},
        {"disk image, copy fails, reveal",
         "/Volumes/Installer/Morvale",
         {},
         {},
         AtDestination::nothing,
         {1000, 1000},
         true,
         "the disk image",
         {kInstallAlert, kFailedAlert, "reveal /Volumes/Installer/Morvale", "terminate"},
         "<none>"},
        {"disk image, copy fails, quit",
         "/Volumes/Installer/Morvale",
         {},
         {},
         AtDestination::nothing,
         {1000, 1001},
         true,
         "the disk image",
         {kInstallAlert, kFailedAlert, "terminate"},
         "<none>"},
        {"translocated by its path, no library",
         "{tmp}/AppTranslocation/X/d/Morvale",
         {},
         {},
         AtDestination::nothing,
         {1000},
         true,
         "a temporary location",
         {kInstallAlert, strip, detachInstalled, "terminate"},
         "translocated"},
        {"translocated from Downloads",
         "{tmp}/private/Morvale",
         true,
         "{tmp}/Downloads/Morvale",
         AtDestination::nothing,
         {1000},
         true,
         "your Downloads folder",
         {kInstallAlert, strip, detachInstalled, "terminate"},
         "downloads"},
        {"translocated from the Desktop, quit",
         "{tmp}/private/Morvale",
         true,
         "{tmp}/Desktop/Morvale",
         AtDestination::nothing,
         {1001},
         true,
         "your Desktop",
         {kInstallAlert, "terminate"},
         "<none>"},
        {"translocated, a copy installed",
         "{tmp}/private/Morvale",
         true,
         "{tmp}/Downloads/Morvale",
         AtDestination::copy,
         {},
         true,
         "",
         {detachInstalled, "terminate"},
         "installed"},
        {"translocated, origin unknown",
         "{tmp}/private/Morvale",
         true,
         "",
         AtDestination::nothing,
         {1000},
         true,
         "a temporary location",
         {kInstallAlert, strip, detachInstalled, "terminate"},
         "private"},
        // Started from the very copy in the Applications folder: it is kept, not removed or copied over.
        {"translocated copy of the installed one",
         "{tmp}/private/Morvale",
         true,
         "{tmp}/Applications/Morvale",
         AtDestination::copy,
         {1000},
         true,
         "a temporary location",
         {kInstallAlert, strip, detachInstalled, "terminate"},
         "installed"},
        // A link to nowhere is no installed copy, and the copy must not be written through it.
        {"a dangling link in the way",
         "{tmp}/private/Morvale",
         true,
         "{tmp}/Downloads/Morvale",
         AtDestination::danglingLink,
         {1000},
         true,
         "your Downloads folder",
         {kInstallAlert, strip, detachInstalled, "terminate"},
         "downloads"},
    };
    const QString destination = tmp + "/Applications/Morvale";
    for (const auto& c : cases) {
        // The cases share one folder, so the previous copy or link has to go. Removing a link
        // deletes the link itself, and creating a new one would fail if something were still
        // there.
        QFile::remove(destination);
        QFile::remove(tmp + "/nowhere");
        if (c.atDestination == AtDestination::copy) {
            ASSERT_TRUE(writeFile(destination, "installed"));
        }
        if (c.atDestination == AtDestination::danglingLink) {
            ASSERT_TRUE(QFile::link(tmp + "/nowhere", destination));
        }
        g_security.translocated = c.translocated;
        // A missing value stays missing while an empty string stays an empty string, because the
        // guard is expected to treat the two differently.
        g_security.original = c.original ? std::optional<QString>(expand(*c.original)) : std::nullopt;
        doubles->bundlePath = expand(c.bundle);
        doubles->answers = c.answers;
        // The doubles add to these lists on each call, so without clearing them a case would be
        // compared with the events of all cases before it.
        doubles->events.clear();
        doubles->alerts.clear();
        doubles->detachedArguments.clear();

        // Checks in the loop that use `EXPECT` let the remaining cases run after a failure, and
        // the case name in the message tells which row went wrong.
        EXPECT_EQ(Relocator::runGuardIfNeeded(), c.takesOver) << c.name;
        QStringList expected;
        for (const QString& event : c.events)
            expected << expand(event);
        EXPECT_EQ(doubles->events, expected) << c.name;
        // The second condition keeps a case whose alert did not appear from indexing an empty
        // list; the event comparison above already reports it. The full stop and space after the
        // phrase pin its end as well as its start.
        if (!c.phrase.isEmpty() && !doubles->alerts.isEmpty()) {
            EXPECT_TRUE(
                doubles->alerts[0].informativeText.startsWith("Morvale is running from " + c.phrase + ". "))
                << c.name << ": " << doubles->alerts[0].informativeText.toStdString();
        }
        // With `sh -c`, the first argument after the script becomes `$0`. The fixed name fills
        // that place, so the process number, program and volume arrive as `$1`, `$2` and `$3`.
        if (!doubles->detachedArguments.isEmpty()) {
            EXPECT_EQ(doubles->detachedArguments.mid(0, 3),
                      (QStringList{"-c", Relocator::relaunchScript(), "morvale-relaunch"}))
                << c.name;
        }
        EXPECT_EQ(contentOf(destination), QByteArray(c.installed)) << c.name;
        // A copy written through the dangling link would create this file, and reading the
        // destination through the link would still give the right content. Only this check tells
        // the two outcomes apart.
        EXPECT_FALSE(QFileInfo::exists(tmp + "/nowhere")) << c.name;
    }
}

// One run produces both alerts. The program path lies on a volume that isn't mounted, so answering
// 1000 starts a copy that must fail, and 1001 then quits from the failure alert.
TEST_F(Relocation, AlertTexts) {
    doubles->bundlePath = "/Volumes/Installer/Morvale";
    doubles->answers = {1000, 1001};
    EXPECT_TRUE(Relocator::runGuardIfNeeded());
    // Stops the test here if an alert is missing, since the lines below index both entries.
    ASSERT_EQ(doubles->alerts.size(), 2);

    const setup::AlertRequest& install = doubles->alerts[0];
    EXPECT_EQ(install.style, setup::AlertRequest::Style::informational);
    EXPECT_EQ(install.messageText, QStringLiteral("Install Morvale to Applications?"));
    EXPECT_EQ(install.informativeText,
              QStringLiteral(
                  "Morvale is running from the disk image. To work properly it needs to live in your "
                  "Applications folder \u2014 otherwise it runs from a disk that can be taken away, and "
                  "stops working when it is.\n\nThis installs it and reopens it for you. Takes a second, "
                  "and only happens once."));
    // The order matters as much as the wording, because the answers 1000 and 1001 refer to the
    // buttons by position.
    EXPECT_EQ(install.buttons, (QStringList{"Install to Applications", "Quit"}));

    // The copy failed: the source is not there. Its description closes the text.
    const setup::AlertRequest& failed = doubles->alerts[1];
    EXPECT_EQ(failed.style, setup::AlertRequest::Style::warning);
    EXPECT_EQ(failed.messageText, QStringLiteral("Couldn't install Morvale automatically"));
    const QString lead =
        QStringLiteral("Please drag Morvale into your Applications folder, then open it from there.\n\n(");
    // Only the start and the closing parenthesis are fixed. The text between them can carry the
    // reason for the failure, which may differ from one system to another.
    EXPECT_TRUE(
        failed.informativeText.startsWith(lead + QStringLiteral("\u201cMorvale\u201d couldn't be copied")))
        << failed.informativeText.toStdString();
    EXPECT_TRUE(failed.informativeText.endsWith(u')'));
    EXPECT_EQ(failed.buttons, (QStringList{"Show in File Manager", "Quit"}));
}

// Installs a folder instead of a single file and checks that content, execute bits and relative
// links survive the copy, while a special file is skipped.
TEST_F(Relocation, InstallCopiesAWholeFolderWithModesAndLinks) {
    const QString source = tmp + "/Downloads/Morvale.app";
    ASSERT_TRUE(writeFile(source + "/bin/morvale", "program"));
    ASSERT_TRUE(writeFile(source + "/share/notes.txt", "notes", false));
    // The link's target is relative, so it points inside whichever folder holds it. The check on
    // the copied link below depends on this.
    ASSERT_TRUE(QFile::link("../bin/morvale", source + "/share/program"));
    // A named pipe would block a copy that opened it: it is left out.
    ASSERT_EQ(::mkfifo(QFile::encodeName(source + "/share/pipe").constData(), 0600), 0);
    const QString destination = tmp + "/Applications/Morvale.app";
    // Nothing exists at this path, so whatever gets installed must have come from the original
    // location given on the next line. The `AppTranslocation` folder in the path is what marks the
    // program as translocated, as that library function is left missing.
    doubles->bundlePath = tmp + "/AppTranslocation/Y/d/Morvale.app";
    g_security.original = source;
    doubles->answers = {1000};
    EXPECT_TRUE(Relocator::runGuardIfNeeded());
    EXPECT_EQ(doubles->events.first(), kInstallAlert);

    EXPECT_EQ(contentOf(destination + "/bin/morvale"), "program");
    EXPECT_TRUE(QFileInfo(destination + "/bin/morvale").isExecutable());
    EXPECT_EQ(contentOf(destination + "/share/notes.txt"), "notes");
    EXPECT_FALSE(QFileInfo(destination + "/share/notes.txt").isExecutable());
    EXPECT_TRUE(QFileInfo(destination + "/share/program").isSymLink());
    // `symLinkTarget` gives an absolute path. A link copied with its relative target resolves
    // inside the installed folder, while one rewritten to an absolute target would still lead to
    // the Downloads folder.
    EXPECT_EQ(QFile::symLinkTarget(destination + "/share/program"), destination + "/bin/morvale");
    EXPECT_FALSE(QFileInfo::exists(destination + "/share/pipe"));
}

// The volume is `/Volumes` plus exactly one name, however deep the program lies below it.
// `/Volumes/` without a name gives nothing, nor does a `Volumes` folder elsewhere in the path.
TEST(RelocatorRules, MountPointsAndPlacePhrases) {
    const struct {
        const char* path;
        std::optional<QString> volume;
    } volumes[] = {
        {"/Volumes/Installer/Morvale.app", "/Volumes/Installer"},
        {"/Volumes/Backup/Apps/Morvale", "/Volumes/Backup"},
        {"/Volumes/Installer", "/Volumes/Installer"},
        {"/Volumes/", std::nullopt},
        {"/home/me/Volumes/Installer/Morvale", std::nullopt},
        {"/usr/bin/morvale", std::nullopt},
    };
    for (const auto& v : volumes)
        EXPECT_EQ(Relocator::mountedVolume(QUrl::fromLocalFile(v.path)), v.volume) << v.path;

    // The rows fix the precedence when several places match: a mounted volume wins over Downloads,
    // and Downloads over Desktop. A path that ends at `Downloads` lies in no such folder and gets
    // the general phrase.
    const struct {
        const char* path;
        const char* phrase;
    } places[] = {
        {"/Volumes/Installer/Downloads/Morvale", "the disk image"},
        {"/home/me/Downloads/Desktop/Morvale", "your Downloads folder"},
        {"/home/me/Desktop/Morvale", "your Desktop"},
        {"/home/me/Downloads", "a temporary location"},
        {"/Applications/Morvale", "a temporary location"},
    };
    for (const auto& p : places)
        EXPECT_EQ(Relocator::placePhrase(p.path), QString::fromUtf8(p.phrase)) << p.path;
}

TEST(RelocatorRules, WithoutTheSecurityFunctionsOnlyThePathCounts) {
    // The real lookup: nothing of the kind exists in this program or its libraries.
    auto doubles = morvale::testing::installSetupDoubles();
    // Puts back only the lookup, so alerts, launches and quitting still go to the doubles.
    setup::services().lookupSecuritySymbol = setup::defaultServices().lookupSecuritySymbol;
    // The handle itself is available, so the fallback tested below comes from the names not being
    // found and not from a missing handle.
    EXPECT_NE(Relocator::securityHandle(), nullptr);
    doubles->bundlePath = QCoreApplication::applicationFilePath();
    EXPECT_FALSE(Relocator::isTranslocated());
    // With no function to ask for the original location, the running path is returned unchanged.
    EXPECT_EQ(Relocator::originalBundleURL(), QUrl::fromLocalFile(doubles->bundlePath));
    EXPECT_FALSE(Relocator::runGuardIfNeeded());
    EXPECT_TRUE(doubles->events.isEmpty());
    doubles->bundlePath = "/tmp/AppTranslocation/1/d/Morvale";
    EXPECT_TRUE(Relocator::isTranslocated());
}

TEST(RelaunchScript, UsesItsValuesOnlyAsQuotedParametersInTheStepsOrder) {
    QString script = Relocator::relaunchScript();
    const QStringList steps = {"kill -0 \"$1\"", "sleep 0.1", "sleep 0.2",
                               "setsid \"$2\"",  "sleep 1",   "umount -- \"$3\""};
    // Each search starts where the last step was found, so the steps must appear in this order and
    // not merely somewhere in the script.
    qsizetype at = 0;
    for (const QString& step : steps) {
        const qsizetype found = script.indexOf(step, at);
        // `indexOf` gives -1 for a missing step. With `at` at 0 the test is -1 > -1, which fails,
        // while a match at position 0 passes.
        EXPECT_GT(found, at - 1) << step.toStdString();
        at = found;
    }
    // Takes out the quoted forms that are allowed. Any dollar sign left after that is an expansion
    // outside quotes or of some other value, which could split or run a hostile name.
    for (const char* quoted : {"\"$1\"", "\"$2\"", "\"$3\"", "\"$#\""})
        script.remove(QString::fromLatin1(quoted));
    EXPECT_FALSE(script.contains(u'$')) << script.toStdString();
}

TEST(RelaunchScript, RunsTheProgramOnceTheOldProcessIsGoneThenDetaches) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tmp = dir.path();

    // A long sleep plays the program that is about to quit. It has to be running before its
    // process number is read for the script.
    QProcess old;
    old.start("/bin/sleep", {"60"});
    ASSERT_TRUE(old.waitForStarted());

    // Names that would run commands if the script ever used them unquoted, or split at a newline.
    const QString folder = tmp + "/odd $(touch INJECTED) 'q' \"d\"; echo `touch INJECTED`\ntouch INJECTED";
    const QString program = folder + "/Morvale";
    const QString opened = tmp + "/opened", detached = tmp + "/detached";
    // The program to be opened is itself a small script. It probes the old process at the moment
    // it starts and writes `running` or `gone`, which shows whether the relaunch waited.
    ASSERT_TRUE(
        writeFile(program, QStringLiteral("#!/bin/sh\nif kill -0 %1 2>/dev/null; then echo running; else "
                                          "echo gone; fi > '%2'\n")
                               .arg(old.processId())
                               .arg(opened)
                               .toUtf8()));
    // Takes the place of the real `umount` and writes each argument on a line of its own, so the
    // test can read exactly what was passed.
    ASSERT_TRUE(
        writeFile(tmp + "/bin/umount",
                  QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n")
                      .arg(detached)
                      .toUtf8()));
    const QString volume = "/Volumes/Disk $(touch INJECTED); echo 'x'\ntouch INJECTED";

    // The child process inherits the environment, so `PATH` must be changed before the start. The
    // folder is put in front and not in place of the old value, because the script still needs
    // `sleep` and `setsid`.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", (tmp + "/bin:").toLocal8Bit() + path);
    QProcess script;
    script.setProgram("/bin/sh");
    script.setArguments({"-c", Relocator::relaunchScript(), "morvale-relaunch",
                         QString::number(old.processId()), program, volume});
    // An injected `touch INJECTED` would create its file in the working directory. Setting it to
    // the temporary folder puts such a file where the search at the end looks.
    script.setWorkingDirectory(tmp);
    const bool started = script.startDetached();
    // Restored before the assertion, so that a failed start can't leave the changed `PATH` to
    // later tests.
    qputenv("PATH", path);
    ASSERT_TRUE(started);

    // Give a script that did not wait the chance to open the program early.
    waitUntil([] { return false; }, 500);
    old.kill();
    // Also collects the ended child. Until that is done the process number still exists, `kill -0`
    // keeps succeeding and the script would go on waiting.
    old.waitForFinished();
    // Detaching is the script's last step, so once this file exists the program has already been
    // started. The time limit leaves room for the script's own sleeps.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(detached); }, 15000));
    // The shell's redirection creates the file before anything is printed into it, so the file's
    // existence alone does not mean there is text to read.
    waitUntil([&] { return contentOf(detached).endsWith('\n'); }, 2000);

    EXPECT_EQ(contentOf(opened), "gone\n");
    // The `--` keeps a volume name from being read as an option. A name split at its spaces would
    // show up as extra lines.
    EXPECT_EQ(contentOf(detached), ("--\n" + volume + "\n").toUtf8());
    QDirIterator it(tmp, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // The slash matters: the hostile folder's own name ends in ` INJECTED` and must not count as a
    // hit. Only a file with exactly that name proves that a command ran.
    while (it.hasNext())
        EXPECT_FALSE(it.next().endsWith("/INJECTED")) << it.filePath().toStdString();
}

TEST(RelaunchScript, RelaunchPassesThisProcessAndQuits) {
    auto doubles = morvale::testing::installSetupDoubles();
    Relocator::relaunch(QUrl::fromLocalFile("/Applications/Morvale"), std::nullopt);
    Relocator::relaunch(QUrl::fromLocalFile("/Applications/Morvale"), QStringLiteral("/Volumes/Installer"));
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // Without a volume the script gets two values, and with one it gets three. In both calls the
    // script is started before the quit, since after quitting nothing could start it.
    EXPECT_EQ(
        doubles->events,
        (QStringList{"detach /bin/sh " + pid + " /Applications/Morvale", "terminate",
                     "detach /bin/sh " + pid + " /Applications/Morvale /Volumes/Installer", "terminate"}));
}

} // namespace
