/*
 * Keeps the current look and menu, and signals a change of either to whoever draws them.
 */
#include "status_item.h"

#include <QMenu>

namespace morvale {

StatusItem::StatusItem(QObject* parent) : QObject(parent) {}

StatusItem::~StatusItem() = default;

void StatusItem::removeButton() {
    m_hasButton = false;
}

void StatusItem::setLook(const StatusLook& look) {
    if (m_look == look)
        return;
    m_look = look;
    emit lookChanged();
}

void StatusItem::setMenu(std::unique_ptr<QMenu> menu) {
    // Released first, or the assignment below would delete the old menu at once.
    if (m_menu)
        m_menu.release()->deleteLater();
    m_menu = std::move(menu);
    emit menuChanged();
}

} // namespace morvale
