#pragma once

// Rules: straight lines longer than any glyph, such as a table's grid, the border of a frame or the
// line under a header. The engine reads them as characters ("|", "_", "—") and, where they box every
// line in, often reads nothing at all. They carry no text, so they are found in the picture and
// painted over with the ground beside them before reading.

#include <QImage>
#include <QList>
#include <QRect>

namespace morvale {

struct PictureRules {
    QList<QRect> horizontal; // each a run of rows, a few pixels thick, across much of the picture
    QList<QRect> vertical;   // each a run of columns, a few pixels wide, down much of the picture
    bool isEmpty() const { return horizontal.isEmpty() && vertical.isEmpty(); }
};

// The rules of a picture of dark text on a light ground (Format_Grayscale8). A horizontal rule spans
// half the picture's width or more. A vertical one spans half its height and more than one and a half
// text lines, and meets a horizontal one, so that a bar or a column of bars in a terminal stays. Both
// are at most a few pixels thick, so that a filled band is not taken for one.
PictureRules findRules(const QImage& gray);

// The short vertical rules of a table: at most three pixels wide, at least one and a half text lines
// of `lineHeight` pixels tall, darker or lighter than the ground on both sides by a few greys. A
// header view draws one between each two of its sections, as tall as the header (Qt's dark theme
// draws its grid there only, a shadow and a light line 12 to 21 greys off the band). Looked for in
// tables only: a column of bars in a terminal is such a line too.
QList<QRect> findShortColumnRules(const QImage& gray, int lineHeight);

// Paints each rule's ink with the lighter of the grounds on its two sides.
void eraseRules(QImage& gray, const PictureRules& rules);

} // namespace morvale
