#include "capture_manager.h"

#include "platform/system_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>

namespace morvale::CaptureManager {

namespace {

const QString selectorName = QStringLiteral("morvale-region-select");

QString& pathForTesting() {
    static QString path;
    return path;
}

QString uniqueCapturePath(const QString& folder) {
    return folder + QLatin1Char('/') + QStringLiteral("tavrin-") +
           QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".png");
}

// The whole file in memory first, so the image does not depend on the file once it is removed.
QImage readImage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QImage::fromData(file.readAll());
}

} // namespace

QString regionSelectorPath() {
    if (!pathForTesting().isEmpty())
        return pathForTesting();
    const QDir exeDir(QCoreApplication::applicationDirPath());
    const QString besideExecutable = exeDir.filePath(selectorName);
    if (QFileInfo(besideExecutable).isExecutable())
        return besideExecutable;
    return QDir::cleanPath(exeDir.filePath(QStringLiteral(MORVALE_LIBEXEC_FROM_BINDIR "/") + selectorName));
}

void setRegionSelectorPathForTesting(const QString& path) {
    pathForTesting() = path;
}

QImage captureInteractiveRegion() {
    // Empty when TMPDIR names a folder that does not exist: the capture would go to the root folder.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty()) {
        platform::logLine(QStringLiteral("Tavrin: no temporary folder to capture into (TMPDIR is %1)")
                              .arg(qEnvironmentVariable("TMPDIR")));
        return {};
    }
    const QString capturePath = uniqueCapturePath(folder);

    QProcess selector;
    selector.setProgram(regionSelectorPath());
    selector.setArguments({QStringLiteral("-i"), QStringLiteral("-o"), QStringLiteral("-x"), capturePath});
    // Its errors are kept for the log: a selector that could not grab the screen (no screen source on
    // Wayland, a portal that refused) writes no picture, as a cancelled one does, and says why there.
    selector.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    selector.setInputChannelMode(QProcess::ForwardedInputChannel);
    selector.start();
    if (!selector.waitForStarted(-1)) {
        platform::logLine(QStringLiteral("Tavrin: screencapture failed to launch: ") +
                          selector.errorString());
        return {};
    }
    selector.waitForFinished(-1);

    // Whatever the selector did, the file goes once it has been read; a missing file is no error.
    QImage image;
    const bool written = QFileInfo::exists(capturePath);
    if (written)
        image = readImage(capturePath);
    QFile::remove(capturePath);
    const bool failed = selector.exitStatus() != QProcess::NormalExit || selector.exitCode() != 0;
    if (!written && failed) {
        const QString reason = QString::fromLocal8Bit(selector.readAllStandardError())
                                   .trimmed()
                                   .replace(QLatin1Char('\n'), QStringLiteral("; "));
        platform::logLine((selector.exitStatus() != QProcess::NormalExit
                               ? QStringLiteral("Morvale: the region selector crashed")
                               : QStringLiteral("Morvale: the region selector failed (exit status %1)")
                                     .arg(selector.exitCode())) +
                          (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
    }
    return image;
}

} // namespace morvale::CaptureManager
