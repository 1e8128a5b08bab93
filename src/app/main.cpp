// Morvale: grabs text off the screen into the clipboard.

#include "app_delegate.h"
#include "capture/openmp_limit.h"
#include "capture/tesseract_recognizer.h"
#include "command_line.h"
#include "core/dispatch.h"
#include "platform/system_log.h"
#include "platform/wayland_choice.h"
#include "shown_texts.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    // Help, the version and mistakes are answered before anything starts: no display is needed.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const morvale::CommandLine commandLine = morvale::readCommandLine(args);
    switch (commandLine.action) {
    case morvale::CommandLineAction::help:
        std::fputs(morvale::commandLineUsage().toLocal8Bit().constData(), stdout);
        return 0;
    case morvale::CommandLineAction::version:
        std::fputs("morvale " MORVALE_VERSION "\n", stdout);
        return 0;
    case morvale::CommandLineAction::mistake:
        std::fprintf(stderr, "morvale: unknown argument %s\n%s",
                     commandLine.mistake.toLocal8Bit().constData(),
                     morvale::commandLineUsage().toLocal8Bit().constData());
        return 2;
    case morvale::CommandLineAction::run:
        break;
    }
    morvale::ensureSingleThreadedRecognition(argv);
    const QByteArray platform =
        morvale::platform::preferredQtPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvale"));
    QApplication::setOrganizationName(QStringLiteral("Morvale"));
    QApplication::setDesktopFileName(QStringLiteral("morvale"));
    // Morvale lives in the tray: closing one of its windows never ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    morvale::ShownTexts::install(app);

    // Recognition's notices (a model that is not installed) go to the log with everything else.
    morvale::TesseractRecognizer::shared()->setNoticeHandler(
        [](const QString& notice) { morvale::platform::logLine(notice); });

    morvale::AppDelegate delegate;
    delegate.setLaunchRequest(morvale::captureRequestFromArguments(QApplication::arguments().mid(1)));
    QTimer::singleShot(0, &delegate, [&delegate] {
        delegate.applicationDidFinishLaunching();
        // Load the recognition engines now rather than at the first capture.
        morvale::dispatch::globalAsync(morvale::dispatch::Priority::standard,
                                       [] { morvale::TesseractRecognizer::shared()->warmUp(); });
    });
    return app.exec();
}
