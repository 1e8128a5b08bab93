#include "pasteboard.h"

#include "core/dispatch.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <memory>
#include <utility>

namespace morvale::Pasteboard {

namespace {

// One background thread, so clipboard changes happen in the order they were asked for (the clear
// before a cleanup, then the cleaned text). The pool belongs to the application: it ends with it,
// after the change in progress has finished.
QThreadPool* clipboardQueue() {
    static QPointer<QThreadPool> queue;
    if (!queue) {
        queue = new QThreadPool(QCoreApplication::instance());
        queue->setMaxThreadCount(1);
    }
    return queue;
}

// Runs change on the clipboard's own terms, then `then` on the main thread.
void change(std::function<void(platform::Clipboard&)> change, std::function<void()> then) {
    std::shared_ptr<platform::Clipboard> clipboard = platform::services().clipboard;
    if (!clipboard->runsOffMainThread()) {
        change(*clipboard);
        if (then)
            then();
        return;
    }
    clipboardQueue()->start([clipboard, change = std::move(change), then = std::move(then)]() mutable {
        change(*clipboard);
        if (then)
            dispatch::mainAsync(std::move(then));
    });
}

} // namespace

void copy(const QString& text, std::function<void()> then) {
    change([text](platform::Clipboard& clipboard) { clipboard.setText(text); }, std::move(then));
}

void clear() {
    change([](platform::Clipboard& clipboard) { clipboard.clear(); }, {});
}

void paste() {
    platform::services().keyInjector->sendPaste();
}

bool hasAccessibilityPermission() {
    return platform::services().keyInjector->isAvailable();
}

void requestAccessibilityPermission() {
    platform::services().keyInjector->requestAccess();
}

} // namespace morvale::Pasteboard
