#pragma once

// Points, commas, colons and semicolons of monospaced bitmap fonts, read from their pixels. The
// engine reads xterm's "fixed" fonts' semicolons as colons ("stdin:", "i < 16:"), or as "s" or "3",
// and their points as commas ("om,month"). Drawn without anti-aliasing, the marks are exact: a colon's
// two dots are one glyph twice, a semicolon's lower mark is a comma, and a comma leans where a point
// is upright.

#include "recognized_words.h"

#include <QImage>

namespace morvale {

// `gray`: the captured image as dark text on a light ground, in the pixels the words' boxes use;
// `pitch`: the cell width there. A cell read as one of ".,:;" (or "s", "3" for a semicolon) whose ink
// is drawn with hard edges and is one or two small specks is written as the mark its specks draw:
// - two specks, one above the other: a colon where the lower is the upper's copy, a semicolon where it
//   is a comma;
// - one speck low in the cell: a point where it is as wide as it is tall and stands upright, a comma
//   where it is taller than wide and its foot leans left of its head.
// Anything else, and every anti-aliased mark, stays as read.
QList<Line> withStopMarksByShape(QList<Line> lines, const QImage& gray, double pitch);

} // namespace morvale
