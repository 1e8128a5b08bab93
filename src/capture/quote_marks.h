#pragma once

// Quotation marks as the picture draws them. The engine reads the straight quotes of code as
// curly ones and, in prose, now and then curly ones as straight; the glyphs themselves tell: a
// straight mark is upright (a bar or a wedge narrowing downwards), a curly one leans, its tail
// running down to the left, with its blob at the bottom when it opens and at the top when it
// closes.

#include "recognized_words.h"

#include <QImage>
#include <QRect>

namespace morvale {

// How a mark (or pair of marks) is drawn: how far its rows' centres move to the right per row down
// (`lean`, negative for a mark leaning like a comma) and over its whole height (`drift`), and the
// share of its ink below its middle.
struct QuoteLean {
    bool measured = false; // false: too small, too faint or hidden by other ink
    double lean = 0;
    double drift = 0;
    double lowerShare = 0.5;
};

// The mark inside `box` of `gray` (dark text on a light ground), from the pieces of ink within the
// box no taller than `tallest` pixels.
QuoteLean quoteLeanIn(const QImage& gray, const QRect& box, int tallest);

// Every quotation mark the engine read, straight or curly, written as its glyph is drawn: single
// marks stay single, double stay double. A mark whose shape is unclear keeps the engine's reading
// in proportional text and is written straight in monospaced text.
QList<Line> withQuotesByShape(QList<Line> lines, const QImage& gray, bool monospaced);

} // namespace morvale
