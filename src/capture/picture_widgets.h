#pragma once

// Controls drawn beside a dialog's text: the box of a check box, the arrow of a drop-down list, the
// sides of a field, a dialog's icon. The engine reads them as characters ("__|", "Vv", "|") next to the
// words. Their shapes are unlike any glyph's (a hollow square taller than the letters, a solid triangle, an
// upright line taller than any glyph), so they are found in the picture and painted over with the
// ground before reading.

#include <QImage>
#include <QList>
#include <QRect>

namespace morvale {

struct PictureWidgets {
    QList<QRect> boxes;  // hollow squares taller than the letters: check boxes, radio buttons
    QList<QRect> arrows; // solid triangles: the arrows of drop-down lists and spin boxes
    QList<QRect> sides;  // the upright sides of fields and buttons, once their tops went as rules
    QList<QRect> icons;  // pictures as tall as two lines of text or more, with no text beside them
    QList<QRect> frames; // closed outlines round a line of text: buttons, fields (left in the picture)
};

// The controls of a picture of dark text on a light ground (Format_Grayscale8).
PictureWidgets findWidgets(const QImage& gray);

// Paints the ink of each control found with the lightest grey around it.
void eraseWidgets(QImage& gray, const PictureWidgets& widgets);

} // namespace morvale
