#pragma once

// What the setup features reach outside Morvale: alerts, the browser and file manager, other
// programs, the screen capture permission, where the running program lies, and ending the process.
// Tests install doubles in their place.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace morvale::setup {

// A modal alert. The first button is the default one (Return) and answers 1000, the second 1001, and
// so on; closing the alert without a button answers as the last button does.
struct AlertRequest {
    enum class Style { warning, informational }; // warning is the platform's default
    Style style = Style::warning;
    QString messageText;
    QString informativeText;
    QStringList buttons;

    bool operator==(const AlertRequest&) const = default;
};

inline constexpr int kFirstButton = 1000;

struct Services {
    std::function<int(const AlertRequest&)> runAlert;
    // Opens an address with the desktop's handler for it (the browser for web pages).
    std::function<void(const QUrl&)> openUrl;
    // Whether the desktop has a handler for addresses of this scheme.
    std::function<bool(const QString& scheme)> canOpenScheme;
    // Shows the item selected in the file manager.
    std::function<void(const QString& path)> revealInFileManager;
    // Runs a program and waits until it exits; false when it could not be started.
    std::function<bool(const QString& program, const QStringList& arguments)> runAndWait;
    // Starts a program that outlives this process; false when it could not be started.
    std::function<bool(const QString& program, const QStringList& arguments)> startDetached;
    // Asks the application to quit.
    std::function<void()> terminate;

    // The screen capture permission: whether it is granted, and asking for it.
    std::function<bool()> screenCapturePreflight;
    std::function<bool()> screenCaptureRequest;

    // The running program's own file, and the folder an installed copy belongs in.
    std::function<QString()> runningBundlePath;
    QString applicationsPath;
    // Finds a function of the system's security library by name; null when there is none.
    std::function<void*(const char* name)> lookupSecuritySymbol;
};

// The services in use: the real ones until install() replaces them.
Services& services();
void install(Services replacement);
Services defaultServices();

// Whether one of the desktop's MIME association files names a handler for the scheme
// (x-scheme-handler/<scheme> in mimeapps.list or mimeinfo.cache, in the XDG search paths).
bool desktopHasSchemeHandler(const QString& scheme);

} // namespace morvale::setup
