#include "tray_presenter.h"

#include "platform/desktop_notifications.h"
#include "shown_texts.h"
#include "status_item.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>

namespace morvale {

namespace {

enum class Badge { none, update, done, working, failed, noText, noTable };

// Each problem its own badge, told apart by its mark as well as its colour: recognition that failed, a
// picture without text, one without a table.
Badge badgeFor(const StatusLook& look) {
    if (look.imagePosition != ImagePosition::noImage)
        return look.title.isEmpty() ? Badge::none : Badge::update;
    if (look.title.endsWith(QChar(0x2713)))
        return Badge::done;
    if (look.title.endsWith(QChar(0x2026)))
        return Badge::working;
    if (look.title == kNoTextWord)
        return Badge::noText;
    if (look.title == kNoTableWord)
        return Badge::noTable;
    return Badge::failed;
}

// A viewfinder (four corner marks) around three lines of text, with an optional badge in the corner.
QIcon statusIcon(Badge badge) {
    const int size = 64;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath marks;
    const qreal m = 6, len = 16, end = size - m;
    marks.moveTo(m, m + len);
    marks.lineTo(m, m);
    marks.lineTo(m + len, m);
    marks.moveTo(end - len, m);
    marks.lineTo(end, m);
    marks.lineTo(end, m + len);
    marks.moveTo(end, end - len);
    marks.lineTo(end, end);
    marks.lineTo(end - len, end);
    marks.moveTo(m + len, end);
    marks.lineTo(m, end);
    marks.lineTo(m, end - len);
    for (qreal y : {22.0, 32.0, 42.0})
        marks.moveTo(18, y), marks.lineTo(y == 42.0 ? 36 : 46, y);

    // A light halo under dark strokes keeps the icon visible on dark and on light panels alike.
    p.strokePath(marks, QPen(QColor(255, 255, 255, 200), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(marks, QPen(QColor(40, 40, 46), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    QColor colour;
    switch (badge) {
    case Badge::none:
        break;
    case Badge::update:
        colour = QColor(0xf5, 0x9e, 0x0b);
        break;
    case Badge::done:
        colour = QColor(0x16, 0xa3, 0x4a);
        break;
    case Badge::working:
        colour = QColor(0x25, 0x63, 0xeb);
        break;
    case Badge::failed:
        colour = QColor(0xdc, 0x26, 0x26);
        break;
    case Badge::noText:
    case Badge::noTable:
        colour = QColor(0x6b, 0x72, 0x80);
        break;
    }
    if (colour.isValid()) {
        const QPointF centre(size - 15, size - 15);
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(colour);
        p.drawEllipse(centre, 13, 13);
        // The mark: "!" for a failure, a dash for no text, a small grid for no table.
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        switch (badge) {
        case Badge::failed:
            p.drawLine(centre + QPointF(0, -7), centre + QPointF(0, 2));
            p.drawPoint(centre + QPointF(0, 7));
            break;
        case Badge::noText:
            p.drawLine(centre + QPointF(-6, 0), centre + QPointF(6, 0));
            break;
        case Badge::noTable:
            p.setPen(QPen(Qt::white, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(centre + QPointF(-6, -6), QSizeF(12, 12)));
            p.drawLine(centre + QPointF(0, -6), centre + QPointF(0, 6));
            p.drawLine(centre + QPointF(-6, 0), centre + QPointF(6, 0));
            break;
        default:
            break;
        }
    }
    p.end();
    return QIcon(pixmap);
}

} // namespace

TrayPresenter::TrayPresenter(StatusItem* item, QObject* parent)
    : QObject(parent), m_item(item), m_tray(new QSystemTrayIcon(this)), m_word(new QLabel),
      m_trayWatch(new QTimer(this)) {
    m_word->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint);
    m_word->setAttribute(Qt::WA_ShowWithoutActivating);
    m_word->setObjectName(QStringLiteral("statusWord"));
    m_word->setStyleSheet(
        QStringLiteral("QLabel#statusWord { background: rgba(32, 32, 38, 235); color: white;"
                       " border-radius: 8px; padding: 6px 12px; font-weight: 600; }"));

    // On Wayland the word also goes to the desktop's notifications: the tray shows no text there.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        m_notifications = new platform::DesktopNotifications(this);
    connect(item, &StatusItem::lookChanged, this, &TrayPresenter::showLook);
    connect(item, &StatusItem::menuChanged, this, &TrayPresenter::showMenu);
    // The menu is the item's only use: a left click opens it as a right click does (trays give the
    // context menu to a right click only, and a StatusNotifier host's left click is an Activate).
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        QMenu* menu = m_item->menu();
        if (reason == QSystemTrayIcon::Trigger && menu && !menu->isVisible())
            menu->popup(QCursor::pos());
    });
    showLook();
    showMenu();
    m_tray->show();

    // A tray that is not there yet (the panel starts after us) or restarts: show the icon again when
    // one appears.
    m_trayWatch->setInterval(2000);
    // Starting from the tray's state at start-up: showing the icon again at once would register a
    // second status item with a StatusNotifier host for nothing.
    connect(m_trayWatch, &QTimer::timeout, this,
            [this, wasAvailable = QSystemTrayIcon::isSystemTrayAvailable()]() mutable {
                const bool available = QSystemTrayIcon::isSystemTrayAvailable();
                if (available && !wasAvailable) {
                    m_tray->hide();
                    m_tray->show();
                }
                wasAvailable = available;
            });
    m_trayWatch->start();
}

TrayPresenter::~TrayPresenter() {
    delete m_word;
}

void TrayPresenter::showLook() {
    const StatusLook& look = m_item->look();
    m_tray->setIcon(statusIcon(badgeFor(look)));
    if (look.imagePosition == ImagePosition::noImage) {
        m_tray->setToolTip(look.title);
        ShownTexts::statusWordShown(look.title);
        if (m_notifications)
            m_notifications->show(look.title);
        // A Wayland client cannot place a window of its own next to the tray (a parentless tooltip
        // would become an ordinary, tiled window), so there the word lives in the tooltip and badge.
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            m_word->setText(look.title);
            m_word->adjustSize();
            placeWordLabel();
            m_word->show();
            m_word->raise();
        }
    } else {
        m_tray->setToolTip(look.title.isEmpty()
                               ? look.accessibilityDescription
                               : look.accessibilityDescription + QLatin1String(" \u2014") + look.title);
        m_word->hide();
        if (m_notifications)
            m_notifications->close();
    }
}

void TrayPresenter::showMenu() {
    m_tray->setContextMenu(m_item->menu());
}

void TrayPresenter::placeWordLabel() {
    // Next to the tray icon when the tray tells where it is; otherwise the top-right corner, where most
    // panels keep their tray.
    const QRect icon = m_tray->geometry();
    QScreen* screen =
        icon.isValid() ? QGuiApplication::screenAt(icon.center()) : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = m_word->sizeHint();
    QPoint at(area.right() - size.width() - 12, area.top() + 12);
    if (icon.isValid()) {
        at.setX(std::clamp(icon.center().x() - size.width() / 2, area.left() + 4,
                           area.right() - size.width() - 4));
        at.setY(icon.center().y() < area.center().y() ? area.top() + 8 : area.bottom() - size.height() - 8);
    }
    m_word->move(at);
}

} // namespace morvale
