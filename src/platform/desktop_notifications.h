#pragma once

// Status words as desktop notifications (org.freedesktop.Notifications), for Wayland, where a program
// cannot place a window of its own next to the tray and the tray icon shows no text. Each word
// replaces the previous one's notification, which is transient (not kept in the desktop's history)
// and closed when the word goes. Where no notification service runs, nothing is shown and nothing is
// started.

#include <QObject>
#include <QString>

namespace morvale::platform {

class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    explicit DesktopNotifications(QObject* parent = nullptr);

    // Shows `word`, in place of the word shown before.
    void show(const QString& word);
    // Takes the word's notification away, if one is shown.
    void close();

private:
    bool serviceRuns() const;
    void notify();
    void settle();

    QString m_wanted;       // the word to show; empty: none
    QString m_sent;         // the word of the Notify under way
    bool m_pending = false; // a Notify is under way: what changes meanwhile is settled on its answer
    uint m_id = 0;          // the notification shown, 0 for none
};

} // namespace morvale::platform
