#pragma once

// The hot key through the GlobalShortcuts portal (GNOME 48+, KDE Plasma 6): Morvale proposes
// Control+Shift+7 and the desktop, which may ask the user, decides the keys.

#include "global_shortcut.h"

#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>

namespace morvale::platform {

class PortalGlobalShortcut final : public QObject, public GlobalShortcut {
    Q_OBJECT

public:
    explicit PortalGlobalShortcut(bool portalPresent);
    ~PortalGlobalShortcut() override;

    bool canWork() const override;
    // Opens a portal session and binds the shortcut. The portal answers later (perhaps after asking
    // the user), so true means "asked"; a refusal is logged.
    bool grab(std::function<void()> onPressed) override;
    void release() override;

    static constexpr char kShortcutId[] = "capture-text";

public slots:
    // Activated(o session, s shortcut, t timestamp, a{sv} options), taken as the whole message.
    void onActivated(const QDBusMessage& message);

private:
    void bind();

    bool m_present;
    std::function<void()> m_onPressed;
    QString m_session; // the portal session's object path once created
};

} // namespace morvale::platform
