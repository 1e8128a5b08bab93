#include "selection_logic.h"

#include <QtMath>

#include <algorithm>

namespace morvale::regionselect {

namespace {

// One past the last pixel: where a pixel-grid line may lie on the far side of bounds.
int endX(const QRect& r) {
    return r.x() + r.width();
}
int endY(const QRect& r) {
    return r.y() + r.height();
}

QPoint clampedToEdges(QPoint p, const QRect& bounds) {
    return {std::clamp(p.x(), bounds.x(), endX(bounds)), std::clamp(p.y(), bounds.y(), endY(bounds))};
}

// Pushes r inside bounds without changing its size (a rectangle larger than bounds ends up
// aligned with its top-left corner).
QRect keptInside(QRect r, const QRect& bounds) {
    const int x = std::max(bounds.x(), std::min(r.x(), endX(bounds) - r.width()));
    const int y = std::max(bounds.y(), std::min(r.y(), endY(bounds) - r.height()));
    r.moveTo(x, y);
    return r;
}

} // namespace

std::optional<QString> outputPathFromArguments(const QStringList& args) {
    if (args.size() != 4 || args[0] != u"-i" || args[1] != u"-o" || args[2] != u"-x" || args[3].isEmpty())
        return std::nullopt;
    return args[3];
}

bool isDrag(QPoint press, QPoint release) {
    return (release - press).manhattanLength() >= kDragThreshold;
}

QRect selectionFromDrag(QPoint a, QPoint b, const QRect& bounds) {
    a = clampedToEdges(a, bounds);
    b = clampedToEdges(b, bounds);
    const QPoint topLeft(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    return {topLeft, QSize(std::abs(a.x() - b.x()), std::abs(a.y() - b.y()))};
}

QRect moved(const QRect& selection, Direction direction, int step, const QRect& bounds) {
    QRect r = selection;
    switch (direction) {
    case Direction::Left:
        r.translate(-step, 0);
        break;
    case Direction::Right:
        r.translate(step, 0);
        break;
    case Direction::Up:
        r.translate(0, -step);
        break;
    case Direction::Down:
        r.translate(0, step);
        break;
    }
    return keptInside(r, bounds);
}

QRect resized(const QRect& selection, Direction direction, int step, const QRect& bounds) {
    QRect r = selection;
    switch (direction) {
    case Direction::Left:
        r.setWidth(std::max(1, r.width() - step));
        break;
    case Direction::Right:
        r.setWidth(std::min(r.width() + step, endX(bounds) - r.x()));
        break;
    case Direction::Up:
        r.setHeight(std::max(1, r.height() - step));
        break;
    case Direction::Down:
        r.setHeight(std::min(r.height() + step, endY(bounds) - r.y()));
        break;
    }
    return r;
}

QRect defaultSelection(QPoint cursor, const QRect& bounds) {
    const QSize size = kDefaultSelectionSize.boundedTo(bounds.size());
    const QRect centred(cursor - QPoint(size.width() / 2, size.height() / 2), size);
    return keptInside(centred, bounds);
}

QRect toDevicePixels(const QRect& logical, qreal ratio, QSize deviceSize) {
    if (logical.isEmpty())
        return {};
    const int left = qRound(logical.x() * ratio);
    const int top = qRound(logical.y() * ratio);
    const int right = qRound(endX(logical) * ratio);
    const int bottom = qRound(endY(logical) * ratio);
    return QRect(left, top, right - left, bottom - top).intersected(QRect(QPoint(0, 0), deviceSize));
}

qreal coveringRatio(QSize deviceSize, qreal ratio, QSize windowSize) {
    if (windowSize.isEmpty() || deviceSize.isEmpty() || ratio <= 0)
        return ratio;
    // Within a pixel of the window each way: a rounded ratio such as 1.5 on an odd size is fine.
    const QSizeF logical = QSizeF(deviceSize) / ratio;
    if (qAbs(logical.width() - windowSize.width()) < 1.0 &&
        qAbs(logical.height() - windowSize.height()) < 1.0)
        return ratio;
    // Only a window of the screen's shape, scaled: one that a panel or dock keeps smaller than the
    // screen shows the picture at its own ratio, cut.
    const qreal covering = qreal(deviceSize.width()) / windowSize.width();
    if (qAbs(deviceSize.height() / covering - windowSize.height()) >= 1.0)
        return ratio;
    return covering;
}

} // namespace morvale::regionselect
