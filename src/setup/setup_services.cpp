/*
 * Supplies the setup code's contact with the desktop as one replaceable table of functions:
 * alerts, opening addresses, running programs, quitting, the screen permission and the program's
 * own location. defaultServices() fills the table with Qt and D-Bus implementations, services()
 * hands out the single shared table, and install() overwrites it, for example with substitutes in
 * a test. Callers fetch the table at each use, so a replacement takes effect from the next call.
 * The symbol lookup goes back through Relocator::securityHandle(), so the two depend on each
 * other.
 */
#include "setup_services.h"

#include "relocator.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <dlfcn.h>

namespace morvale::setup {

namespace {

// Blocks until the alert is answered and returns kFirstButton plus the position of the chosen
// button: with two buttons, kFirstButton for the first and kFirstButton + 1 for the second.
int runMessageBox(const AlertRequest& request) {
    QMessageBox box;
    box.setIcon(request.style == AlertRequest::Style::warning ? QMessageBox::Warning
                                                              : QMessageBox::Information);
    box.setTextFormat(Qt::PlainText);
    box.setText(request.messageText);
    box.setInformativeText(request.informativeText);
    // The first button is the affirmative one and the last the way out; the desktop's own button order
    // places them.
    QList<QAbstractButton*> buttons;
    for (qsizetype i = 0; i < request.buttons.size(); ++i) {
        // The first position is tested before the last, so a lone button gets the accepting role.
        const auto role = i == 0                            ? QMessageBox::AcceptRole
                          : i == request.buttons.size() - 1 ? QMessageBox::RejectRole
                                                            : QMessageBox::ActionRole;
        buttons << box.addButton(request.buttons[i], role);
    }
    if (!buttons.isEmpty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
        // Escape and closing the alert count as a click on the last button.
        box.setEscapeButton(buttons.last());
    }
    // Morvale lives in the tray, so nothing else of it is in front: bring the alert there once shown.
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
    // Runs its own event loop, in which the zero timer above fires once the box is up.
    box.exec();
    const qsizetype index = buttons.indexOf(box.clickedButton());
    // If no listed button was clicked, the answer is the last one, the way out.
    return kFirstButton + int(index >= 0 ? index : buttons.size() - 1);
}

void revealWithFileManager(const QString& path) {
    // The freedesktop file manager interface selects the item; without one, open its folder.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs, not plain paths, and a startup id.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // Waits at most 5000 milliseconds. An error or a timeout gives an answer of another type than
    // a reply, which leads to opening the folder instead.
    const QDBusMessage answer = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    if (answer.type() != QDBusMessage::ReplyMessage)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

// The result tells only whether the program could be started; its exit code is not reported. Its
// output goes to Morvale's own output channels.
bool runToTheEnd(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    // No time limit. The wait must come before the return, because destroying a QProcess kills a
    // program that is still running.
    process.waitForFinished(-1);
    return true;
}

// Whether an association file names a handler for the MIME type in one of the sections that add one.
bool namesHandler(const QString& fileName, const QString& mimeType) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool inAddingSection = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            // Each header switches the state, so entries under another one, such as "[Removed
            // Associations]", are passed over.
            inAddingSection = line == QLatin1String("[Default Applications]") ||
                              line == QLatin1String("[Added Associations]") ||
                              line == QLatin1String("[MIME Cache]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inAddingSection || equals < 0)
            continue;
        if (line.left(equals).trimmed().compare(mimeType, Qt::CaseInsensitive) != 0)
            continue;
        // "x-scheme-handler/foo=viewer.desktop;" names one handler. A list with only separators or
        // blanks names none, and the search goes on with the next line.
        const QStringList handlers = line.mid(equals + 1).split(u';', Qt::SkipEmptyParts);
        for (const QString& handler : handlers) {
            if (!handler.trimmed().isEmpty())
                return true;
        }
    }
    return false;
}

} // namespace

// Looks through the association files of the configuration and data folders and stops at the first
// that names a handler. A file that does not exist cannot be opened and simply counts as naming
// none.
bool desktopHasSchemeHandler(const QString& scheme) {
    if (scheme.isEmpty())
        return false;
    const QString mimeType = QStringLiteral("x-scheme-handler/") + scheme.toLower();

    QStringList names;
    // The variable can list several desktops separated by colons: "A:B" adds "a-mimeapps.list" and
    // "b-mimeapps.list" ahead of the general name.
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(u':', Qt::SkipEmptyParts);
    for (const QString& desktop : desktops)
        names << desktop + QStringLiteral("-mimeapps.list");
    names << QStringLiteral("mimeapps.list");

    QStringList files;
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        for (const QString& name : names)
            files << dir + u'/' + name;
    }
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        for (const QString& name : names)
            files << dir + QStringLiteral("/applications/") + name;
        files << dir + QStringLiteral("/applications/mimeinfo.cache");
    }
    for (const QString& file : files) {
        if (namesHandler(file, mimeType))
            return true;
    }
    return false;
}

Services defaultServices() {
    Services s;
    s.runAlert = runMessageBox;
    s.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    s.canOpenScheme = desktopHasSchemeHandler;
    s.revealInFileManager = revealWithFileManager;
    s.runAndWait = runToTheEnd;
    s.startDetached = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    s.terminate = [] { QCoreApplication::quit(); };
    // An X11 client may read the screen without asking anyone.
    s.screenCapturePreflight = [] { return true; };
    s.screenCaptureRequest = [] { return true; };
    // Asked at each call and not stored here, because the path is only known once the application
    // object exists.
    s.runningBundlePath = [] { return QCoreApplication::applicationFilePath(); };
    s.applicationsPath = QStringLiteral("/Applications");
    s.lookupSecuritySymbol = [](const char* name) -> void* {
        void* handle = Relocator::securityHandle();
        // Null when there is no library or no such symbol; the relocator then treats the function
        // as missing.
        return handle ? dlsym(handle, name) : nullptr;
    };
    return s;
}

Services& services() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static Services current = defaultServices();
    return current;
}

void install(Services replacement) {
    // Assigns into the existing table, so references obtained earlier stay valid and see the new
    // entries. The whole table is replaced, so an entry the replacement leaves out does not keep
    // its default.
    services() = std::move(replacement);
}

} // namespace morvale::setup
