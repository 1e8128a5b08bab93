#pragma once

// The hot key through the GlobalShortcuts portal (GNOME 48+, KDE Plasma 6): Morvale proposes
// Control+Shift+7 and the desktop, which may ask the user, decides the keys.

#include "global_shortcut.h"

#include <QDBusMessage>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

namespace morvale::platform {

class PortalGlobalShortcut final : public QObject, public GlobalShortcut {
    Q_OBJECT

public:
    explicit PortalGlobalShortcut(bool portalPresent);
    ~PortalGlobalShortcut() override;

    bool canWork() const override;
    // Opens a portal session and binds the shortcut. The portal answers later (perhaps after asking
    // the user), so true means "asked". The outcome is logged: the hot key in use, or a refusal, or
    // no answer after kAnswerWait, each of the last two with what to do instead (a desktop binding of
    // "morvale --capture-text").
    bool grab(std::function<void()> onPressed) override;
    void release() override;

    static constexpr char kShortcutId[] = "capture-text";
    static constexpr int kAnswerWaitMs = 30'000;
    void setAnswerWaitForTesting(int milliseconds) { m_answerWaitMs = milliseconds; }

public slots:
    // Activated(o session, s shortcut, t timestamp, a{sv} options), taken as the whole message.
    void onActivated(const QDBusMessage& message);

private:
    void bind();
    void answered();

    bool m_present;
    std::function<void()> m_onPressed;
    QString m_session; // the portal session's object path once created
    int m_answerWaitMs = kAnswerWaitMs;
    QTimer* m_answerWait = nullptr; // runs from the first request until the binding's answer
};

} // namespace morvale::platform
