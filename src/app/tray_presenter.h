#pragma once

// Shows the status item on the desktop's tray (StatusNotifierItem or XEmbed, through
// QSystemTrayIcon). A tray icon cannot carry text on every desktop, so while a status word is shown
// it also appears in a small label next to the tray corner of the screen, the icon gets a badge for
// it, and the tooltip reads it.

#include <QObject>
#include <QPointer>

class QLabel;
class QSystemTrayIcon;
class QTimer;

namespace morvale {

namespace platform {
class DesktopNotifications;
}
class StatusItem;

class TrayPresenter : public QObject {
    Q_OBJECT
public:
    explicit TrayPresenter(StatusItem* item, QObject* parent = nullptr);
    ~TrayPresenter() override;

    QSystemTrayIcon* trayIcon() const { return m_tray; }
    // The label showing the current status word; hidden when there is none.
    QLabel* wordLabel() const { return m_word; }

private:
    void showLook();
    void showMenu();
    void placeWordLabel();

    StatusItem* m_item;
    platform::DesktopNotifications* m_notifications = nullptr; // Wayland only
    QSystemTrayIcon* m_tray;
    QLabel* m_word;
    QTimer* m_trayWatch;
};

} // namespace morvale
