#pragma once

// Morvale's own drawing of the "text.viewfinder" symbol: four corner marks of a viewfinder around
// three lines of text.

#include <QColor>
#include <QFont>
#include <QPixmap>

namespace morvale {

// The symbol at the given point size and weight, in one colour, centred on a square canvas of the
// given side (all in device-independent pixels).
QPixmap textViewfinderSymbol(int canvas, qreal pointSize, QFont::Weight weight, const QColor& tint,
                             qreal devicePixelRatio);

} // namespace morvale
