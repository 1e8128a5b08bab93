#pragma once

// The status item: Morvale's only permanent interface. It holds what is shown (icon with an optional
// title, or a status word) and the menu; a presenter puts both on the desktop's tray.

#include "status_look.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QMenu;

namespace morvale {

class StatusItem : public QObject {
    Q_OBJECT
public:
    explicit StatusItem(QObject* parent = nullptr);
    ~StatusItem() override;

    // Whether there is a button to show anything on; false once the item has been torn down.
    bool hasButton() const { return m_hasButton; }
    void removeButton();

    const StatusLook& look() const { return m_look; }
    void setLook(const StatusLook& look);

    QMenu* menu() const { return m_menu.get(); }
    // Replaces the menu. The old one is deleted once control is back in the event loop, since it may be
    // the very menu whose row is being handled.
    void setMenu(std::unique_ptr<QMenu> menu);

signals:
    void lookChanged();
    void menuChanged();

private:
    bool m_hasButton = true;
    StatusLook m_look;
    std::unique_ptr<QMenu> m_menu;
};

} // namespace morvale
