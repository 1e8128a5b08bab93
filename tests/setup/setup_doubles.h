#pragma once

// Doubles of the setup services: every call is written down in order, alerts answer from a script
// (never shown, so nothing waits for a person), and the desktop's answers are chosen by the test.

#include "setup/setup_services.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>

#include <memory>

namespace morvale::testing {

struct SetupDoubles {
    // In order: "request", "alert <message>", "open <url>", "reveal <path>", "run <program> <args>",
    // "detach <program> <args>", "terminate".
    QStringList events;
    QList<setup::AlertRequest> alerts;
    // The answers of the next alerts; once used up every alert answers as its last button.
    QList<int> answers;
    bool schemeHandled = true;
    bool captureAllowed = true; // the desktop's answer to a screen capture request
    QString bundlePath = QStringLiteral("/usr/bin/morvale");
    std::function<void*(const char*)> lookup = [](const char*) -> void* { return nullptr; };
    // The arguments of the last detached start.
    QStringList detachedArguments;
};

// Installs doubles that record into the returned record.
inline std::shared_ptr<SetupDoubles> installSetupDoubles() {
    auto doubles = std::make_shared<SetupDoubles>();
    std::weak_ptr<SetupDoubles> weak = doubles;
    auto with = [weak](auto action) {
        if (auto d = weak.lock())
            action(*d);
    };
    setup::Services s;
    s.runAlert = [with](const setup::AlertRequest& alert) {
        int answer = setup::kFirstButton + int(alert.buttons.size()) - 1;
        with([&](SetupDoubles& d) {
            d.events << QStringLiteral("alert ") + alert.messageText;
            d.alerts << alert;
            if (!d.answers.isEmpty())
                answer = d.answers.takeFirst();
        });
        return answer;
    };
    s.openUrl = [with](const QUrl& url) {
        with([&](SetupDoubles& d) { d.events << QStringLiteral("open ") + url.toString(); });
    };
    s.canOpenScheme = [with](const QString&) {
        bool handled = false;
        with([&](SetupDoubles& d) { handled = d.schemeHandled; });
        return handled;
    };
    s.revealInFileManager = [with](const QString& path) {
        with([&](SetupDoubles& d) { d.events << QStringLiteral("reveal ") + path; });
    };
    s.runAndWait = [with](const QString& program, const QStringList& arguments) {
        with([&](SetupDoubles& d) {
            d.events << QStringLiteral("run ") + program + u' ' + arguments.join(u' ');
        });
        return true;
    };
    s.startDetached = [with](const QString& program, const QStringList& arguments) {
        with([&](SetupDoubles& d) {
            d.detachedArguments = arguments;
            // The script and its name ($0) are checked on their own.
            d.events << QStringLiteral("detach ") + program + u' ' + arguments.mid(3).join(u' ');
        });
        return true;
    };
    s.terminate = [with] { with([](SetupDoubles& d) { d.events << QStringLiteral("terminate"); }); };
    s.screenCapturePreflight = [] { return true; };
    s.screenCaptureRequest = [with] {
        bool allowed = true;
        with([&](SetupDoubles& d) {
            d.events << QStringLiteral("request");
            allowed = d.captureAllowed;
        });
        return allowed;
    };
    s.runningBundlePath = [with] {
        QString path;
        with([&](SetupDoubles& d) { path = d.bundlePath; });
        return path;
    };
    s.lookupSecuritySymbol = [with](const char* name) -> void* {
        void* symbol = nullptr;
        with([&](SetupDoubles& d) { symbol = d.lookup(name); });
        return symbol;
    };
    s.applicationsPath = QStringLiteral("/Applications");
    setup::install(std::move(s));
    return doubles;
}

// Moves the Applications folder of the installed services.
inline void setApplicationsPath(const QString& path) {
    setup::services().applicationsPath = path;
}

} // namespace morvale::testing
