#pragma once

// Control+V through the RemoteDesktop portal, for desktops without a virtual-keyboard protocol
// (GNOME, KDE). The desktop asks the user whether Morvale may control the keyboard; the answer holds
// for the portal session. A refusal is asked again when auto-paste is switched on again, and a session
// the desktop closes is opened anew at the next paste.

#include "key_injector.h"

#include <QObject>

#include <deque>
#include <utility>

namespace morvale::platform {

class PortalKeyInjector final : public QObject, public KeyInjector {
    Q_OBJECT

public:
    explicit PortalKeyInjector(bool portalPresent);
    ~PortalKeyInjector() override;

    bool isAvailable() const override;
    // Opens the session, which makes the desktop ask the user, also after an earlier refusal. Returns
    // at once.
    void requestAccess() override;
    // Sends the keys when the session is up; otherwise opens it first and sends them once the user
    // agreed. Nothing is sent when the user refuses.
    void sendPaste() override;

private slots:
    void sessionClosed();

private:
    enum class State { closed, opening, started, refused };
    void open();
    void opened(bool ok);
    void pressKeys();
    void sendNextKey();

    bool m_present;
    State m_state = State::closed;
    bool m_pasteWaiting = false;
    QString m_session;
    std::deque<std::pair<int, uint>> m_keys; // keysym and press (1) or release (0), still to send
};

} // namespace morvale::platform
