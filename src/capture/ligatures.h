#pragma once

// Ligatures of programming fonts. JetBrains Mono and Fira Code draw "->", "=>", "!=", "==" and "++"
// as one glyph across two cells (an arrow, a crossed equals sign), and the engine reads such a glyph
// as one sign ("—", ">", "+"). In monospaced text a sign the engine boxed across two cells or more is
// told by its strokes: the bars across it, an arrowhead at one end, a stroke slanting through the
// bars, upright strokes crossing one bar. A font without ligatures draws such signs as two glyphs,
// which the engine reads apart, and whose strokes run across no more than one cell each.

#include "recognized_words.h"

#include <QImage>
#include <QString>

namespace morvale {

// What the strokes inside `area` (a glyph's place, `cells` cells wide, in `gray`: dark text on a
// light ground) spell: "->", "=>", "<-", "!=", "==", "++" (and "!==", "===" over three cells);
// empty when they are none of these.
QString ligatureDrawnIn(const QImage& gray, const QRect& area, int cells);

// `lines` with each sign the engine boxed across two cells or more (`pitch` the cell width, in the
// words' pixels) written as the ligature the picture draws there.
QList<Line> withLigaturesRead(QList<Line> lines, const QImage& gray, double pitch);

} // namespace morvale
