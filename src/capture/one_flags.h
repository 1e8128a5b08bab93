#pragma once

// The figure one read as a letter. In a sans font a "1" is a bar with a flag at its top: a stroke
// that slopes down to the left of the stem ("/v1/orders" read as "/vi/orders", "1m 51s" as "lm 51s",
// "Q1" as "Ql"). An "l", an "I" and an "i" have no such stroke; a serif font's "l" and "I" have a
// slab at their top, which reaches out flat from the glyph's top row rather than sloping down from
// it. Proportional text only: code fonts give their "l" a flag (the cell check tells those apart).

#include "recognized_words.h"

#include <QImage>

namespace morvale {

// Whether character `i` of `word` (its box and centre) is drawn with a one's flag: the leftmost ink of
// the glyph's top third, joined to its stem, lies at least kFlagReach of its height left of the
// stem, on a row below the glyph's top; no stroke crosses the stem there (an "f"'s or a "t"'s bar)
// and none stands under the flag at the stem's middle (a neighbour's stem); and an "i"'s dot stands
// apart from its stem nowhere. `gray`: dark text on a light ground, in the pixels the boxes use.
bool drawnWithOnesFlag(const Word& word, qsizetype i, const QImage& gray);

// How far a one's flag reaches left of its stem, over the glyph's height: 0.2 at 14 px in Noto Sans
// (two pixels of ten).
constexpr double kFlagReach = 0.15;

// `lines` with each "l", "I", "i" or "|" drawn with a one's flag read as "1", but for those between
// two letters (where a figure has no place, and a neighbour's stroke may touch the glyph) and
// in words in capitals.
QList<Line> withOnesByShape(QList<Line> lines, const QImage& gray);

} // namespace morvale
