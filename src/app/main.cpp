// Morvale: grabs text off the screen into the clipboard.

#include "app_delegate.h"
#include "capture/openmp_limit.h"
#include "capture/tesseract_recognizer.h"
#include "core/dispatch.h"
#include "shown_texts.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    morvale::ensureSingleThreadedRecognition(argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvale"));
    QApplication::setOrganizationName(QStringLiteral("Morvale"));
    QApplication::setDesktopFileName(QStringLiteral("morvale"));
    // Morvale lives in the tray: closing one of its windows never ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    morvale::ShownTexts::install(app);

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
