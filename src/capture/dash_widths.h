#pragma once

// Dashes by their length. The engine reads the en dash of a range ("09:00–10:30") as a hyphen;
// in proportional type the three differ plainly in length. Against the height of the line's
// capitals and figures, measured on Qt, GTK, LibreOffice and browser text at 12-16 px: hyphens
// 0.17-0.50, en dashes 0.56-0.89, em dashes 1.36-1.44. Lengths between those bands keep the
// engine's reading. Monospaced fonts draw all three alike, so they are left alone there.

#include "recognized_words.h"

#include <QImage>

namespace morvale {

// A hyphen, an en dash or an em dash.
bool isDash(QChar c);

// `gray`: the captured image as dark text on a light ground, in the pixels the words' boxes use.
QList<Line> withDashesByLength(QList<Line> lines, const QImage& gray);

} // namespace morvale
