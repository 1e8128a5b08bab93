/*
 * Takes a still picture of each screen by running grabbers one after another until one succeeds
 * for the whole list. grabScreens gets the order from grabbersToTry; each grabber returns an
 * Attempt with either a picture for each screen or an error, and the first success discards the
 * errors gathered before it. Qt, grim and KWin are asked screen by screen, while the portal gives
 * one desktop picture that desktopImagePieces divides. Pictures keep the order of the screens
 * passed in, which callers rely on to match them up. Everything blocks the caller, and the portal
 * wait also runs a nested event loop.
 */
#include "screen_grab.h"

#include "screen_grab_logic.h"

#include "platform/portal_path.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace morvale::regionselect {

namespace {

// Applies separately to starting and to finishing, and again for each screen, so one stuck grim
// can hold things up for longer than this.
constexpr int kGrimTimeoutMs = 10'000;
// Covers the D-Bus call and then, counted afresh, the reading of the pixels.
constexpr int kKWinTimeoutMs = 10'000;
// The portal may ask the user first (GNOME does for a new application), so give them time.
constexpr int kPortalTimeoutMs = 60'000;

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
// Serves as both the bus name and the interface name of the call.
const QString kKWinScreenShot = QStringLiteral("org.kde.KWin.ScreenShot2");

// One picture per screen, or why there is none.
struct Attempt {
    // Starts as Failed, so a grabber has to declare success itself once all the screens are done.
    ScreenImages::Outcome outcome = ScreenImages::Outcome::Failed;
    std::vector<QPixmap> images;
    QString error;
};

// Drops the pictures taken so far: if the second of three screens fails, the first picture is not
// passed on either.
Attempt failed(QString error) {
    return {ScreenImages::Outcome::Failed, {}, std::move(error)};
}

// One ratio serves both directions and comes from the widths: a picture 2880 pixels wide of a
// screen 1920 wide in logical units gets 1.5.
void setRatio(QImage& image, const QScreen& screen) {
    image.setDevicePixelRatio(qreal(image.width()) / screen.geometry().width());
}

// An empty screen list counts as Grabbed with no images.
Attempt grabWithQt(const QList<QScreen*>& screens) {
    Attempt attempt;
    for (QScreen* screen : screens) {
        // Window 0 stands for the whole screen.
        QPixmap pixmap = screen->grabWindow(0);
        if (pixmap.isNull())
            return failed(QStringLiteral("cannot capture screen %1").arg(screen->name()));
        attempt.images.push_back(std::move(pixmap));
    }
    attempt.outcome = ScreenImages::Outcome::Grabbed;
    return attempt;
}

// A null image means failure, with the reason in error; the caller tests the image, not the text.
QImage runGrim(const QString& grim, const QString& output, QString& error) {
    QStringList arguments;
    // Without -o grim captures all outputs together, so an empty name is usable only when there is
    // a single screen; grabWithGrim checks that first.
    if (!output.isEmpty())
        arguments << QStringLiteral("-o") << output;
    // The final "-" sends the PNG to standard output, so no temporary file is needed.
    arguments << QStringLiteral("-t") << QStringLiteral("png") << QStringLiteral("-");

    QProcess process;
    process.start(grim, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(kGrimTimeoutMs)) {
        error = process.errorString();
        return {};
    }
    // Waiting also collects the output into QProcess's buffers, so a PNG larger than the pipe does
    // not leave grim stuck writing.
    if (!process.waitForFinished(kGrimTimeoutMs)) {
        // The second wait lets the killed process end before the QProcess is destroyed, which must
        // not happen while it still runs.
        process.kill();
        process.waitForFinished();
        error = QStringLiteral("no picture after %1 s").arg(kGrimTimeoutMs / 1000);
        return {};
    }
    // Both checks are needed, because the exit code means nothing after a crash.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString message = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        error = QStringLiteral("exit status %1%2")
                    .arg(process.exitCode())
                    .arg(message.isEmpty() ? QString() : QStringLiteral(": ") + message);
        return {};
    }
    QImage image;
    if (!image.loadFromData(process.readAllStandardOutput(), "PNG"))
        error = QStringLiteral("its output is not a PNG");
    return image;
}

Attempt grabWithGrim(const QList<QScreen*>& screens) {
    const QString grim = QStandardPaths::findExecutable(QStringLiteral("grim"));
    if (grim.isEmpty())
        return failed(QStringLiteral("not on PATH"));
    Attempt attempt;
    for (QScreen* screen : screens) {
        // Without output names (a compositor too old to give them) only a lone screen can be
        // told apart: it is all that grim captures.
        const QString output = screen->name();
        if (output.isEmpty() && screens.size() > 1)
            return failed(QStringLiteral("the compositor names no outputs"));
        QString error;
        QImage image = runGrim(grim, output, error);
        if (image.isNull())
            return failed(QStringLiteral("output %1: %2").arg(output, error));
        // Set before the conversion, since the pixmap takes its ratio from the image.
        setRatio(image, *screen);
        attempt.images.push_back(QPixmap::fromImage(std::move(image)));
    }
    attempt.outcome = ScreenImages::Outcome::Grabbed;
    return attempt;
}

// Tells only that the name has an owner on the bus. KWin may still refuse the call, and then the
// next grabber gets its turn. A failed query counts as false.
bool kwinOffersScreenShots() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(kKWinScreenShot).value();
}

// Reads exactly size bytes from a pipe KWin fills after its answer, waiting at most timeoutMs in all.
bool readPipe(int fd, char* data, qsizetype size, int timeoutMs) {
    // The clock covers the whole transfer. A pipe holds far less than a picture, so the data
    // arrives over many turns of the loop.
    QElapsedTimer clock;
    clock.start();
    qsizetype done = 0;
    while (done < size) {
        // Recomputed on each turn so that a slow trickle cannot stretch the limit: after 9,990 of
        // 10,000 ms, poll waits at most 10 more. With nothing left, poll is skipped and the result
        // counts as a timeout.
        const int left = timeoutMs - int(clock.elapsed());
        pollfd ready{fd, POLLIN, 0};
        const int polled = left > 0 ? ::poll(&ready, 1, left) : 0;
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        // May return fewer bytes than asked for, so done advances by what really came.
        const ssize_t got = ::read(fd, data + done, size_t(size - done));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the data ended early; a partly filled picture is a failure.
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

// One screen through KWin: it answers the picture's size and format, then writes its pixels into
// the pipe we hand it. Only programs whose desktop entry lists the interface in
// X-KDE-DBUS-Restricted-Interfaces may call it (the package installs one for this program).
QImage captureKWinScreen(const QString& screenName, QString& error) {
    int fds[2];
    // O_CLOEXEC keeps both ends out of programs this process starts, such as grim.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error = QStringLiteral("no pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return {};
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kKWinScreenShot, QStringLiteral("/org/kde/KWin/ScreenShot2"),
                                       kKWinScreenShot, QStringLiteral("CaptureScreen"));
    // Native resolution: a screen scaled by 1.5 gives its device pixels, as the overlay shows them.
    call << screenName << QVariantMap{{QStringLiteral("native-resolution"), true}}
         << QVariant::fromValue(QDBusUnixFileDescriptor(fds[1]));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kKWinTimeoutMs);
    // Our end for writing goes at once (the message held a copy), so that KWin's close ends the data.
    ::close(fds[1]);
    // Closes the reading end on each return below. It must not be copied, or the descriptor would
    // be closed twice.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } reading{fds[0]};

    if (reply.type() != QDBusMessage::ReplyMessage) {
        if (reply.errorName().endsWith(QLatin1String(".NoAuthorized")))
            error = QStringLiteral("KWin lets only authorised programs take screenshots (a desktop entry "
                                   "for %1 with X-KDE-DBUS-Restricted-Interfaces=%2): %3")
                        .arg(QCoreApplication::applicationFilePath(), kKWinScreenShot, reply.errorMessage());
        else
            error = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
        return {};
    }
    // A reply without arguments gives an empty map, so type is empty and the numbers are 0, which
    // the check below rejects.
    const QVariantMap results = qdbus_cast<QVariantMap>(reply.arguments().value(0));
    const QString type = results.value(QStringLiteral("type")).toString();
    const uint width = results.value(QStringLiteral("width")).toUInt();
    const uint height = results.value(QStringLiteral("height")).toUInt();
    const uint format = results.value(QStringLiteral("format")).toUInt();
    // Must come before the casts below: the limits keep the sizes within int and the format within
    // QImage's own enumeration.
    if (type != QLatin1String("raw") || width == 0 || height == 0 || width > 32768 || height > 32768 ||
        format == QImage::Format_Invalid || format >= QImage::NImageFormats) {
        error = QStringLiteral("answered a picture it does not describe (type \"%1\", %2x%3, format %4)")
                    .arg(type)
                    .arg(width)
                    .arg(height)
                    .arg(format);
        return {};
    }
    // The pixels go straight into the image's memory, so the stream must have QImage's row layout.
    // At 1920x1080 and 4 bytes a pixel that is 8,294,400 bytes.
    QImage image{int(width), int(height), QImage::Format(format)};
    if (image.isNull() ||
        !readPipe(reading.fd, reinterpret_cast<char*>(image.bits()), image.sizeInBytes(), kKWinTimeoutMs)) {
        error = QStringLiteral("the picture's %1x%2 pixels did not all arrive").arg(width).arg(height);
        return {};
    }
    return image;
}

// Each screen gets its own call, pipe and time limits; the first failure ends the attempt.
Attempt grabWithKWin(const QList<QScreen*>& screens) {
    Attempt attempt;
    for (QScreen* screen : screens) {
        QString error;
        QImage image = captureKWinScreen(screen->name(), error);
        if (image.isNull())
            return failed(QStringLiteral("screen %1: %2").arg(screen->name(), error));
        setRatio(image, *screen);
        attempt.images.push_back(QPixmap::fromImage(std::move(image)));
    }
    attempt.outcome = ScreenImages::Outcome::Grabbed;
    return attempt;
}

// Receives org.freedesktop.portal.Request.Response for one request.
class PortalResponse : public QObject {
    Q_OBJECT

public:
    // Kept apart from code, whose initial 0 is also the value for success.
    bool answered = false;
    uint code = 0;
    QVariantMap results;

signals:
    void received();

public slots:
    // The fields are filled before the signal, so whoever it wakes finds them complete.
    void onResponse(uint response, const QVariantMap& values) {
        answered = true;
        code = response;
        results = values;
        emit received();
    }
};

bool subscribe(QDBusConnection& bus, const QString& path, PortalResponse& receiver) {
    // The slot is looked up by this text at run time, so it must change together with onResponse's
    // signature.
    return bus.connect(kPortalService, path, kRequestInterface, QStringLiteral("Response"), &receiver,
                       SLOT(onResponse(uint, QVariantMap)));
}

// The arguments must match those given to subscribe, or the connection stays.
void unsubscribe(QDBusConnection& bus, const QString& path, PortalResponse& receiver) {
    bus.disconnect(kPortalService, path, kRequestInterface, QStringLiteral("Response"), &receiver,
                   SLOT(onResponse(uint, QVariantMap)));
}

// The portal's picture of the whole desktop: the file it names is read, then removed (it is
// saved in the user's pictures folder, and the user did not ask for a screenshot).
Attempt askPortal(QImage& desktop) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return failed(QStringLiteral("no session bus: %1").arg(bus.lastError().message()));

    // The process id and a random number keep requests apart. The token becomes part of an object
    // path, where only letters, digits and underscores are allowed.
    const QString token = QStringLiteral("morvale_%1_%2")
                              .arg(QCoreApplication::applicationPid())
                              .arg(QRandomGenerator::global()->generate());
    // Listening before the call, on the path the portal will use, so that an early answer is not
    // missed.
    PortalResponse response;
    QString requestPath = platform::portal::requestPath(bus.baseService(), token);
    if (!subscribe(bus, requestPath, response))
        return failed(QStringLiteral("cannot listen on %1").arg(requestPath));

    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("Screenshot"));
    // handle_token must be the same token that requestPath was built from, or the answer would
    // come on another path.
    call << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("interactive"), false},
                        {QStringLiteral("modal"), false}};
    // This reply carries only the request's handle; the picture is announced later by the Response
    // signal.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kPortalTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        unsubscribe(bus, requestPath, response);
        return failed(reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage());
    }
    // Portals older than handle_token choose their own path.
    const QString handle = reply.arguments().value(0).value<QDBusObjectPath>().path();
    if (!handle.isEmpty() && handle != requestPath) {
        unsubscribe(bus, requestPath, response);
        // Updated so that the later unsubscribe and Close also address the path in use.
        requestPath = handle;
        subscribe(bus, requestPath, response);
    }

    // Skipped when the answer is already here, since received would not be emitted again to end
    // the loop. While it runs, the application's other events are handled too.
    if (!response.answered) {
        QEventLoop loop;
        QObject::connect(&response, &PortalResponse::received, &loop, &QEventLoop::quit);
        // With the loop as its context, the timer has no effect once the loop is gone.
        QTimer::singleShot(kPortalTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    unsubscribe(bus, requestPath, response);
    if (!response.answered) {
        // Tells the portal to give up the request; nothing waits for the reply.
        bus.call(QDBusMessage::createMethodCall(kPortalService, requestPath, kRequestInterface,
                                                QStringLiteral("Close")),
                 QDBus::NoBlock);
        return failed(QStringLiteral("no answer after %1 s").arg(kPortalTimeoutMs / 1000));
    }
    // A refusal is a failure the log names, not a cancelled selection: the user never saw the
    // overlay, and the next capture would be refused the same way without them knowing why.
    if (response.code == 1)
        return failed(QStringLiteral("the desktop cancelled the screenshot (its dialog was dismissed)"));
    // GNOME's portal answers 2 both for a "Deny" now and, without asking again, for every request
    // after one: it keeps the answer in its permission store.
    if (response.code == 2)
        return failed(QStringLiteral(
            "the desktop did not allow Morvale to see the screen, now or at an earlier capture (GNOME "
            "remembers a \"Deny\"; to be asked again: gdbus call --session --dest "
            "org.freedesktop.impl.portal.PermissionStore --object-path "
            "/org/freedesktop/impl/portal/PermissionStore --method "
            "org.freedesktop.impl.portal.PermissionStore.DeletePermission screenshot screenshot '')"));
    if (response.code != 0)
        return failed(QStringLiteral("request failed with response %1").arg(response.code));

    const QString uri = response.results.value(QStringLiteral("uri")).toString();
    const QString file = QUrl(uri).toLocalFile();
    if (file.isEmpty())
        return failed(QStringLiteral("answered no local file but \"%1\"").arg(uri));
    // The pixels are in memory before the file goes, and it is removed even when it could not be
    // decoded.
    desktop = QImage(file);
    QFile::remove(file);
    if (desktop.isNull())
        return failed(QStringLiteral("cannot read its picture %1").arg(file));
    // The images stay empty here; grabWithPortal cuts them from desktop.
    return {ScreenImages::Outcome::Grabbed, {}, {}};
}

Attempt grabWithPortal(const QList<QScreen*>& screens) {
    QImage desktop;
    Attempt attempt = askPortal(desktop);
    if (attempt.outcome != ScreenImages::Outcome::Grabbed)
        return attempt;

    // Built in the order of screens, so that pieces[i] belongs to screens[i].
    std::vector<QRect> geometries;
    for (const QScreen* screen : screens)
        geometries.push_back(screen->geometry());
    const std::vector<QRect> pieces = desktopImagePieces(desktop.size(), geometries);
    for (qsizetype i = 0; i < screens.size(); ++i) {
        if (pieces[i].isEmpty())
            return failed(QStringLiteral("its picture does not show screen %1").arg(screens[i]->name()));
        QImage image = desktop.copy(pieces[i]);
        // Taken from the piece, not the whole desktop: a piece 2880 pixels wide for a screen 1920
        // wide gives 1.5.
        setRatio(image, *screens[i]);
        attempt.images.push_back(QPixmap::fromImage(std::move(image)));
    }
    return attempt;
}

QString grabberName(Grabber grabber) {
    switch (grabber) {
    case Grabber::Qt:
        return QStringLiteral("Qt");
    case Grabber::Grim:
        return QStringLiteral("grim");
    case Grabber::KWin:
        return QStringLiteral("KWin");
    case Grabber::Portal:
        return QStringLiteral("screenshot portal");
    }
    return {};
}

} // namespace

ScreenImages grabScreens(const QList<QScreen*>& screens) {
    ScreenImages result;
    const QString override = qEnvironmentVariable(kGrabberVariable);
    const bool wayland = isWaylandPlatform(QGuiApplication::platformName());
    // The && keeps the session bus from being asked when the platform is not Wayland or an
    // override decides.
    const auto grabbers = grabbersToTry(QGuiApplication::platformName(), override,
                                        !QStandardPaths::findExecutable(QStringLiteral("grim")).isEmpty(),
                                        wayland && override.isEmpty() && kwinOffersScreenShots());
    // An unknown override ends here rather than falling back, so a mistyped value is reported.
    if (!grabbers) {
        result.errors
            << QStringLiteral("%1=%2: expected grim, kwin or portal").arg(kGrabberVariable, override);
        return result;
    }

    for (const Grabber grabber : *grabbers) {
        Attempt attempt;
        switch (grabber) {
        case Grabber::Qt:
            attempt = grabWithQt(screens);
            break;
        case Grabber::Grim:
            attempt = grabWithGrim(screens);
            break;
        case Grabber::KWin:
            attempt = grabWithKWin(screens);
            break;
        case Grabber::Portal:
            attempt = grabWithPortal(screens);
            break;
        }
        // Each failure is kept while the next grabber is tried.
        if (attempt.outcome == ScreenImages::Outcome::Failed) {
            // The Qt message already names what failed.
            result.errors << (grabber == Grabber::Qt
                                  ? attempt.error
                                  : QStringLiteral("%1: %2").arg(grabberName(grabber), attempt.error));
            continue;
        }
        result.outcome = attempt.outcome;
        result.images = std::move(attempt.images);
        result.errors.clear();
        return result;
    }
    // Reached when no grabber succeeded: outcome is still Failed and errors holds the reasons in
    // the order tried.
    return result;
}

} // namespace morvale::regionselect

#include "screen_grab.moc"
