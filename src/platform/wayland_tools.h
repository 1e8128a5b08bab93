#pragma once

// The Wayland backends that work through the session's own small programs: wl-copy / wl-paste
// (wl-clipboard) for the clipboard and wtype for synthetic keys. Both speak the protocols a Qt client
// cannot reach (data-control, virtual-keyboard). Arguments are fixed vectors and text goes through
// stdin, so nothing captured off the screen can change what runs.

#include "clipboard.h"
#include "key_injector.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

class QProcess;

namespace morvale::platform {

// Runs program with args, feeds input on stdin, and waits up to timeoutMs. Its standard output when it
// exits with 0; nullopt when it cannot start, fails or runs too long (then it is killed).
// keepStdout=false sends its output to /dev/null: a program that leaves a server behind (wl-copy)
// must not keep our pipe open.
std::optional<QByteArray> runTool(const QString& program, const QStringList& args, const QByteArray& input,
                                  int timeoutMs, bool keepStdout = true);

class WlClipboard final : public Clipboard {
public:
    // wl-copy serves the text from a process of its own, so it stays on the clipboard after Morvale's
    // capture (and Morvale) ended, until something else is copied.
    // Returns once the compositor offers the new text, up to a second after wl-copy started.
    void setText(const QString& text) override;
    void clear() override;
    QString text() const override;
    bool runsOffMainThread() const override { return true; }
};

class WtypeKeyInjector final : public KeyInjector {
public:
    explicit WtypeKeyInjector(bool available);
    ~WtypeKeyInjector() override;

    bool isAvailable() const override;
    // The compositor decides who may use its virtual keyboard; there is nothing to ask.
    void requestAccess() override;
    // Control+V from a virtual keyboard of its own: the modifiers the user holds on the real keyboard
    // are not part of its state. Returns at once; wtype runs in the background and is ended if it hangs.
    void sendPaste() override;

    // wtype's arguments for the paste: the leading delay lets the compositor take the new keyboard's
    // keymap before the first key (without it the keys were lost every time on sway), and lets the
    // focused window settle the keyboard's arrival, which on sway hands it the clipboard offer anew:
    // Qt 6.4 clients crashed now and then when Ctrl+V came within 50 ms of that.
    static QStringList pasteArguments();

private:
    bool m_available;
    QProcess* m_running = nullptr;
};

} // namespace morvale::platform
