#pragma once

// The hot key through KDE Plasma's own global shortcuts (kglobalaccel, which KWin feeds with the keys
// on Wayland): Morvale registers its action with Control+Shift+7 as the default, and Plasma keeps
// whatever the user later sets in System Settings → Shortcuts. Nothing asks the user. Where another
// program already holds the keys, Plasma gives none, and the log says to pick others there.

#include "global_shortcut.h"

#include <QObject>
#include <QStringList>

namespace morvale::platform {

class KdeGlobalShortcut final : public QObject, public GlobalShortcut {
    Q_OBJECT

public:
    // kglobalaccelPresent: org.kde.kglobalaccel answers on the session bus, under KWin.
    explicit KdeGlobalShortcut(bool kglobalaccelPresent);
    ~KdeGlobalShortcut() override;

    bool canWork() const override;
    // Registers the action and its keys and listens for its presses. False when kglobalaccel does not
    // answer or gives the action no keys (the log says which).
    bool grab(std::function<void()> onPressed) override;
    // The keys stay with the action in Plasma's settings, inactive while Morvale is not running.
    void release() override;

    static constexpr char kComponent[] = "morvale";
    static constexpr char kAction[] = "capture-text";
    // The action as kglobalaccel names it: component and action, each unique and friendly.
    static QStringList actionId();
    // Control+Shift+7 in the forms it can reach kglobalaccel: KWin hands it the key the layout makes
    // of Shift+7 ("&" on a US layout) with Shift left out, as a modifier the key consumed (seen:
    // only Ctrl+& triggered the action from a keyboard). Other layouts put another symbol there, for
    // which the user picks keys in System Settings.
    static QList<int> defaultKeys();

public slots:
    // globalShortcutPressed(s component, s action, x timestamp) of the component object.
    void onPressed(const QString& component, const QString& action, qlonglong timestamp);

private:
    bool m_present;
    std::function<void()> m_onPressed;
    QString m_componentPath;
};

} // namespace morvale::platform
