#include "screen_overlay.h"

#include "region_selector.h"
#include "selection_logic.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace morvale::regionselect {

namespace {

const QColor kDim(0, 0, 0, 110);
const QColor kBorder(61, 174, 233);
const QColor kLabelBackground(0, 0, 0, 190);
const QColor kLabelText(255, 255, 255);
constexpr int kLabelPadding = 4; // around the text, inside the label
constexpr int kLabelGap = 4;     // between the selection and the label

} // namespace

ScreenOverlay::ScreenOverlay(QScreen* screen, QPixmap frozen, RegionSelector& selector)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), screen_(screen),
      frozen_(std::move(frozen)), grabRatio_(frozen_.devicePixelRatio()), selector_(selector) {
    setWindowTitle(QStringLiteral("Morvale region selection"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setScreen(screen);
    setGeometry(screen->geometry());
}

void ScreenOverlay::setSelection(const QRect& selection) {
    if (selection == selection_)
        return;
    QRegion dirty;
    if (!selection_.isEmpty())
        dirty += decorationRect(selection_);
    if (!selection.isEmpty())
        dirty += decorationRect(selection);
    selection_ = selection;
    update(dirty);
}

bool ScreenOverlay::grabInput() {
    activateWindow();
    if (mouseGrabber() != this)
        grabMouse();
    if (keyboardGrabber() != this)
        grabKeyboard();
    // QWidget's grabs keep Qt's routing right but do not tell whether X granted them; asking the
    // window again (a repeated grab by the same client is harmless) does.
    QWindow* window = windowHandle();
    return window && window->setMouseGrabEnabled(true) && window->setKeyboardGrabEnabled(true);
}

void ScreenOverlay::releaseInput() {
    if (mouseGrabber() == this)
        releaseMouse();
    if (keyboardGrabber() == this)
        releaseKeyboard();
}

void ScreenOverlay::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawPixmap(0, 0, frozen_);

    QRegion dimmed = event->region();
    if (!selection_.isEmpty())
        dimmed -= selection_;
    painter.setClipRegion(dimmed);
    painter.fillRect(rect(), kDim);
    painter.setClipRegion(event->region());

    if (selection_.isEmpty())
        return;

    // A one pixel line just outside the selection, so the selected pixels stay visible.
    painter.setPen(QPen(kBorder, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(selection_).adjusted(-0.5, -0.5, 0.5, 0.5));

    const QRect label = labelRect(selection_);
    painter.fillRect(label, kLabelBackground);
    painter.setPen(kLabelText);
    painter.drawText(label, Qt::AlignCenter, sizeText(selection_));
}

void ScreenOverlay::mousePressEvent(QMouseEvent* event) {
    lastPointer_ = event->position().toPoint();
    selector_.mousePressed(*this, *event);
}

void ScreenOverlay::mouseMoveEvent(QMouseEvent* event) {
    lastPointer_ = event->position().toPoint();
    selector_.mouseMoved(*this, *event);
}

void ScreenOverlay::mouseReleaseEvent(QMouseEvent* event) {
    lastPointer_ = event->position().toPoint();
    selector_.mouseReleased(*this, *event);
}

void ScreenOverlay::keyPressEvent(QKeyEvent* event) {
    selector_.keyPressed(*this, *event);
}

void ScreenOverlay::enterEvent(QEnterEvent* event) {
    lastPointer_ = event->position().toPoint();
    QWidget::enterEvent(event);
}

void ScreenOverlay::closeEvent(QCloseEvent* event) {
    // Closed by the window manager (or a user's shortcut for it): same as Escape.
    event->accept();
    selector_.cancel();
}

void ScreenOverlay::resizeEvent(QResizeEvent* event) {
    fitFrozen(event->size());
    QWidget::resizeEvent(event);
}

void ScreenOverlay::fitFrozen(QSize windowSize) {
    // The desktop decides the full-screen window's size; the frozen picture is the whole screen,
    // so it is stretched (in ratio only, its pixels stay) to cover exactly that.
    frozen_.setDevicePixelRatio(coveringRatio(frozen_.size(), grabRatio_, windowSize));
}

QString ScreenOverlay::sizeText(const QRect& selection) const {
    const QSize device = toDevicePixels(selection, frozen_.devicePixelRatio(), frozen_.size()).size();
    return QStringLiteral("%1 \u00d7 %2").arg(device.width()).arg(device.height());
}

QRect ScreenOverlay::labelRect(const QRect& selection) const {
    const QSize text = fontMetrics().size(Qt::TextSingleLine, sizeText(selection));
    const QSize size = text + QSize(2 * kLabelPadding, 2 * kLabelPadding);

    // Below the selection's bottom-left corner; above it when there is no room below; inside it
    // when the selection fills the screen's height.
    int y = selection.y() + selection.height() + kLabelGap;
    if (y + size.height() > height())
        y = selection.y() - kLabelGap - size.height();
    if (y < 0)
        y = selection.y() + kLabelGap;
    const int x = std::clamp(selection.x(), 0, std::max(0, width() - size.width()));
    return {QPoint(x, y), size};
}

QRect ScreenOverlay::decorationRect(const QRect& selection) const {
    return selection.adjusted(-2, -2, 2, 2).united(labelRect(selection).adjusted(-1, -1, 1, 1));
}

} // namespace morvale::regionselect
