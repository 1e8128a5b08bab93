/*
 * Moves a program started from a mounted volume or a translocated place into the Applications
 * folder and reopens it from there. runGuardIfNeeded() makes the decision and promptAndRelocate()
 * carries it out: it opens a copy already installed, or asks the user, copies, removes the
 * download mark and relaunches. File helpers return an empty optional on success and an Error
 * otherwise, which ends in showInstallFailed(). Paths, alerts, processes and quitting all go
 * through setup::services(). The relaunch depends on order: a detached shell is started first and
 * waits for this process to end.
 */
#include "relocator.h"

#include "activation.h"
#include "core/config.h"
#include "setup_services.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvale::Relocator {

namespace {

// The closing slash matters for the prefix tests: "/VolumesOld/x" does not match.
const QString kVolumes = QStringLiteral("/Volumes/");

QString bundlePath() {
    // Cleaned so the prefix tests see one spelling: "/Volumes//Disk/x" becomes "/Volumes/Disk/x".
    // Links are not resolved.
    return QDir::cleanPath(setup::services().runningBundlePath());
}

// Null when no lookup service is set or the symbol is not found; callers treat both as a missing
// function.
void* lookup(const char* name) {
    const auto& find = setup::services().lookupSecuritySymbol;
    return find ? find(name) : nullptr;
}

// Whether two paths name the same item: the same text, or the same file once links are resolved.
bool samePlace(const QString& a, const QString& b) {
    if (QDir::cleanPath(a) == QDir::cleanPath(b))
        return true;
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    // canonicalFilePath() is empty for an item that does not exist. Without the empty test, two
    // different missing paths would count as the same place.
    return !ca.isEmpty() && ca == cb;
}

// The word passed as what completes the sentence, as in "couldn't be copied". With no reason given
// it ends in a full stop, otherwise in a colon and the reason.
Error fileError(const QString& what, const QString& path, const QString& reason) {
    const QString subject =
        QStringLiteral("\u201c%1\u201d couldn't be %2").arg(QFileInfo(path).fileName(), what);
    return Error{QStringLiteral("file"), 1,
                 reason.isEmpty() ? subject + u'.' : subject + QStringLiteral(": ") + reason};
}

std::optional<Error> removeItem(const QString& path) {
    const QFileInfo info(path);
    // A link to a folder is removed as a link; treating it as a folder would empty the folder it
    // points to.
    if (info.isDir() && !info.isSymLink()) {
        if (!QDir(path).removeRecursively())
            return fileError(QStringLiteral("removed"), path, QString());
        return std::nullopt;
    }
    QFile file(path);
    if (!file.remove())
        return fileError(QStringLiteral("removed"), path, file.errorString());
    return std::nullopt;
}

std::optional<Error> copyFile(const QString& from, const QString& to) {
    const QFileInfo info(from);
    // Only files, folders and links belong to a program's folder. Opening a named pipe, a socket or a
    // device would wait for a peer for ever (a hostile folder could block Morvale so): they are left out.
    struct stat status {};
    // lstat looks at the link itself, not at what it points to. An item left out here counts as
    // success, so the rest of the folder is still copied. If lstat fails, the copy below is tried
    // and reports the error.
    if (::lstat(QFile::encodeName(from).constData(), &status) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISLNK(status.st_mode))
        return std::nullopt;
    if (info.isSymLink()) {
        // Links are copied as links, with their target as written.
        const QByteArray target = QFile::encodeName(from);
        QByteArray buffer(4096, '\0');
        const ssize_t length = ::readlink(target.constData(), buffer.data(), buffer.size());
        // readlink does not end its result with a null byte, so only the returned length marks
        // where the text stops. A relative link stays relative: one reading "lib.so.1" points to
        // the neighbour of its copy.
        if (length < 0 || !QFile::link(QFile::decodeName(buffer.left(length)), to))
            return fileError(QStringLiteral("copied"), from, QString());
        return std::nullopt;
    }
    QFile file(from);
    // QFile::copy() refuses to overwrite, so an existing file at the destination is reported as an
    // error.
    if (!file.copy(to))
        return fileError(QStringLiteral("copied"), from, file.errorString());
    return std::nullopt;
}

// Copies a file or a whole folder; the destination must not exist yet.
std::optional<Error> copyItem(const QString& from, const QString& to) {
    const QFileInfo info(from);
    // exists() follows links and is false for one whose target is gone; the second test lets such
    // a link still be copied.
    if (!info.exists() && !info.isSymLink())
        return fileError(QStringLiteral("copied"), from, QStringLiteral("it does not exist"));
    if (!info.isDir() || info.isSymLink())
        return copyFile(from, to);
    if (QFileInfo::exists(to) || !QDir().mkdir(to))
        return fileError(QStringLiteral("copied"), from, QStringLiteral("the folder could not be made"));
    // Links to folders are listed but not entered, as FollowSymlinks is not given. The System
    // filter adds broken links and special files, which copyFile() then sorts out. A folder is
    // listed before its contents, so its copy exists by the time they need it.
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // With from "/Volumes/Disk/App" and source "/Volumes/Disk/App/a/b", the relative part
        // "a/b" is appended to the destination.
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        const QFileInfo entry = it.fileInfo();
        if (entry.isDir() && !entry.isSymLink()) {
            if (!QDir().mkdir(target))
                return fileError(QStringLiteral("copied"), source,
                                 QStringLiteral("the folder could not be made"));
            QFile::setPermissions(target, entry.permissions());
        } else if (auto error = copyFile(source, target)) {
            return error;
        }
    }
    QFile::setPermissions(to, info.permissions());
    return std::nullopt;
}

// Asks for the quit and can return, so callers must do nothing further after it.
void terminate() {
    setup::services().terminate();
}

} // namespace

void* securityHandle() {
    // Opened once and kept open for the whole run, so addresses looked up through it stay valid.
    static void* const handle = [] {
        void* library = dlopen("/System/Library/Frameworks/Security.framework/Security", RTLD_NOW);
        return library ? library : dlopen(nullptr, RTLD_NOW);
    }();
    return handle;
}

QUrl applicationsURL() {
    // A relative applicationsPath is taken from the current directory and made absolute.
    return QUrl::fromLocalFile(
        QDir::cleanPath(QFileInfo(setup::services().applicationsPath).absoluteFilePath()));
}

bool runGuardIfNeeded() {
    // The path test comes first, so a copy on a mounted volume is handled without consulting the
    // security library.
    if (bundlePath().startsWith(kVolumes) || isTranslocated()) {
        promptAndRelocate();
        return true;
    }
    return false;
}

bool isTranslocated() {
    const QString path = bundlePath();
    if (path.contains(QStringLiteral("/AppTranslocation/")))
        return true;
    const auto function = reinterpret_cast<IsTranslocatedFunction>(lookup(kIsTranslocatedName));
    if (!function)
        return false;
    bool translocated = false;
    // The answer comes back through the flag. It starts as false, so a call that fails without
    // setting it counts as not translocated.
    function(QFile::encodeName(path).constData(), &translocated, nullptr);
    return translocated;
}

QUrl originalBundleURL() {
    const QString path = bundlePath();
    if (const auto function = reinterpret_cast<CreateOriginalPathFunction>(lookup(kCreateOriginalPathName))) {
        // A null or empty result falls through to the running path, so the caller has a path to
        // work with either way.
        if (char* original = function(QFile::encodeName(path).constData(), nullptr)) {
            const QString originalPath = QFile::decodeName(original);
            std::free(original);
            if (!originalPath.isEmpty())
                return QUrl::fromLocalFile(QDir::cleanPath(originalPath));
        }
    }
    return QUrl::fromLocalFile(path);
}

QUrl destinationURL() {
    // The name comes from the running file, not from originalBundleURL(): "/Volumes/Disk/Morvale"
    // gives "/Applications/Morvale" with the default folder.
    return QUrl::fromLocalFile(applicationsURL().toLocalFile() + u'/' + QFileInfo(bundlePath()).fileName());
}

std::optional<QString> mountedVolume(const QUrl& url) {
    const QString path = url.toLocalFile();
    // "/Volumes/Disk/Morvale" splits into Volumes, Disk and Morvale, and the result is
    // "/Volumes/Disk". "/Volumes/" alone has one part and gives none.
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    if (path.startsWith(kVolumes) && parts.size() >= 2)
        return kVolumes + parts[1];
    return std::nullopt;
}

// The first match wins. The folder names are matched with a slash on both sides, so they count at
// any depth but not as part of a longer name such as "MyDownloads".
QString placePhrase(const QString& sourcePath) {
    if (sourcePath.startsWith(kVolumes))
        return QStringLiteral("the disk image");
    if (sourcePath.contains(QStringLiteral("/Downloads/")))
        return QStringLiteral("your Downloads folder");
    if (sourcePath.contains(QStringLiteral("/Desktop/")))
        return QStringLiteral("your Desktop");
    return QStringLiteral("a temporary location");
}

void promptAndRelocate() {
    Activation::setPolicy(Activation::Policy::regular);
    Activation::activateIgnoringOtherApps();

    const QString name = Config::productName;
    // The copy is made from the place the user started the program from, which for a translocated
    // program differs from the running path.
    const QUrl source = originalBundleURL();
    const QUrl destination = destinationURL();
    const QString sourcePath = source.toLocalFile();
    const QString destinationPath = destination.toLocalFile();

    // Already installed: open that copy, whatever its version.
    if (QFileInfo::exists(destinationPath) && !samePlace(destinationPath, sourcePath)) {
        relaunch(destination, mountedVolume(source));
        return;
    }

    setup::AlertRequest alert;
    alert.style = setup::AlertRequest::Style::informational;
    alert.messageText = QStringLiteral("Install ") + name + QStringLiteral(" to Applications?");
    alert.informativeText =
        name + QStringLiteral(" is running from ") + placePhrase(sourcePath) +
        QStringLiteral(
            ". To work properly it needs to live in your Applications folder \u2014 otherwise it runs "
            "from a disk that can be taken away, and stops working when it is.\n\nThis installs it "
            "and reopens it for you. Takes a second, and only happens "
            "once.");
    alert.buttons = {QStringLiteral("Install to Applications"), QStringLiteral("Quit")};
    // Any answer but the first button quits without touching the disk.
    if (setup::services().runAlert(alert) != setup::kFirstButton) {
        terminate();
        return;
    }

    // When the copy in the Applications folder is the very one the user started, it is neither removed
    // nor copied over itself: it is already where it belongs.
    if (!samePlace(destinationPath, sourcePath)) {
        // The early return above already handled another copy that exists. What can still be here
        // is a link whose target is gone, or an item that appeared while the alert was open; it
        // has to go because copyItem() needs a free destination.
        const QFileInfo existing(destinationPath);
        if (existing.exists() || existing.isSymLink()) {
            if (auto error = removeItem(destinationPath)) {
                showInstallFailed(source, *error);
                return;
            }
        }
        if (auto error = copyItem(sourcePath, destinationPath)) {
            showInstallFailed(source, *error);
            return;
        }
    }
    // Waits for the tool to end, so the attempt to remove the mark is over before the new copy is
    // opened.
    stripQuarantine(destination);
    relaunch(destination, mountedVolume(source));
}

void stripQuarantine(const QUrl& url) {
    // Browsers mark a download with where it came from; the result is not looked at.
    setup::services().runAndWait(
        QStringLiteral("/usr/bin/setfattr"),
        {QStringLiteral("-x"), QStringLiteral("user.xdg.origin.url"), url.toLocalFile()});
}

// "kill -0" sends no signal and only tests whether the process still exists, so the loop polls
// every 0.1 seconds until it has gone. setsid gives the program its own session, apart from the
// shell. The volume is detached a second later, once the old copy no longer runs from it.
QString relaunchScript() {
    // The values come in as positional parameters and are only ever used quoted, so no file or volume
    // name can change the commands.
    return QStringLiteral("while kill -0 \"$1\" 2>/dev/null; do sleep 0.1; done\n"
                          "sleep 0.2\n"
                          "setsid \"$2\" </dev/null >/dev/null 2>&1 &\n"
                          "if [ \"$#\" -ge 3 ]; then\n"
                          "    sleep 1\n"
                          "    umount -- \"$3\" >/dev/null 2>&1\n"
                          "fi\n");
}

void relaunch(const QUrl& url, const std::optional<QString>& ejectVolume) {
    // "sh -c SCRIPT NAME ARGS..." sets $0 to NAME and $1... to ARGS.
    QStringList arguments{QStringLiteral("-c"), relaunchScript(), QStringLiteral("morvale-relaunch"),
                          QString::number(::getpid()), url.toLocalFile()};
    // Adds $3. The script counts its arguments, $0 not included: two mean only reopen, three mean
    // detach the volume as well.
    if (ejectVolume)
        arguments << *ejectVolume;
    // If the shell does not start, nothing reopens Morvale; this copy quits all the same.
    setup::services().startDetached(QStringLiteral("/bin/sh"), arguments);
    terminate();
}

void showInstallFailed(const QUrl& source, const Error& error) {
    const QString name = Config::productName;
    setup::AlertRequest alert;
    alert.style = setup::AlertRequest::Style::warning;
    alert.messageText = QStringLiteral("Couldn't install ") + name + QStringLiteral(" automatically");
    alert.informativeText = QStringLiteral("Please drag ") + name +
                            QStringLiteral(" into your Applications folder, then open it from there.\n\n(") +
                            error.description + u')';
    alert.buttons = {QStringLiteral("Show in File Manager"), QStringLiteral("Quit")};
    // Reveals the source, the item the user is told to drag. Either button ends in the quit below.
    if (setup::services().runAlert(alert) == setup::kFirstButton)
        setup::services().revealInFileManager(source.toLocalFile());
    terminate();
}

} // namespace morvale::Relocator
