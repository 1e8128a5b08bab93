#include "symbol_image.h"

#include <QPainter>
#include <QPainterPath>

namespace morvale {

QPixmap textViewfinderSymbol(int canvas, qreal pointSize, QFont::Weight weight, const QColor& tint,
                             qreal devicePixelRatio) {
    QPixmap pixmap(QSize(canvas, canvas) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);

    // The symbol fills a square of the point size; its strokes thicken with the weight as a font's do
    // (regular 400 draws at 7 % of the size).
    const qreal side = pointSize;
    const qreal stroke = side * 0.07 * (0.6 + 0.4 * qreal(weight) / 400.0);
    const qreal inset = stroke / 2;
    const qreal left = (canvas - side) / 2 + inset, top = (canvas - side) / 2 + inset;
    const qreal right = left + side - 2 * inset, bottom = top + side - 2 * inset;
    const qreal arm = side * 0.26, radius = side * 0.12;

    QPainterPath marks;
    // Each corner: along one edge, round the corner, along the other.
    marks.moveTo(left, top + arm);
    marks.lineTo(left, top + radius);
    marks.quadTo(left, top, left + radius, top);
    marks.lineTo(left + arm, top);

    marks.moveTo(right - arm, top);
    marks.lineTo(right - radius, top);
    marks.quadTo(right, top, right, top + radius);
    marks.lineTo(right, top + arm);

    marks.moveTo(right, bottom - arm);
    marks.lineTo(right, bottom - radius);
    marks.quadTo(right, bottom, right - radius, bottom);
    marks.lineTo(right - arm, bottom);

    marks.moveTo(left + arm, bottom);
    marks.lineTo(left + radius, bottom);
    marks.quadTo(left, bottom, left, bottom - radius);
    marks.lineTo(left, bottom - arm);

    // Three lines of text, the last one shorter.
    const qreal textLeft = left + side * 0.24, textRight = right - side * 0.24;
    const qreal lines[] = {0.34, 0.5, 0.66};
    for (int i = 0; i < 3; ++i) {
        const qreal y = top + (bottom - top) * lines[i];
        marks.moveTo(textLeft, y);
        marks.lineTo(i == 2 ? textLeft + (textRight - textLeft) * 0.6 : textRight, y);
    }

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(marks, QPen(tint, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return pixmap;
}

} // namespace morvale
