#pragma once

// Figures the engine misreads, put right from the picture: a decimal point dropped between two
// digits, a point read as a comma or the other way round, a lone zero in a row of figures or a zero
// inside a word read as a letter. All but the separators in proportional text only.

#include "recognized_words.h"

#include <QImage>

namespace morvale {

// Whole numbers, decimals, thousands separators, a sign and a percent sign: "-1,240", "0.41", "77%".
bool isNumber(const QString& text);

// `gray`: the captured image as dark text on a light ground, in the pixels the words' boxes use.
QList<Line> withDecimalPointsFound(QList<Line> lines, const QImage& gray);
QList<Line> withZerosInRowsOfNumbers(QList<Line> lines, const QImage& gray);
// A point or comma between two digits written as the picture draws it: the engine takes one for the
// other in bold and bitmap figures ("155.914.40" for "155.914,40", "57,31" for "57.31") and now and
// then reads one as both ("159.984,.05"). A comma's tail reaches below the digits, a point stays on
// the row they stand on; one speck between the two digits, of either shape, is one separator.
QList<Line> withSeparatorsByShape(QList<Line> lines, const QImage& gray);
// Whether character `i` of `word` is drawn as a proportional font's zero: narrower than any "O" or
// "o", wider than a bar.
bool drawnAsZero(const Word& word, qsizetype i, const QImage& gray);
// A zero read as the letter "O" or "o" ("eth0" read as "etho", "0b19fa4" as "Ob19fa4").
QList<Line> withZerosByShape(QList<Line> lines, const QImage& gray);
// The last key of a shortcut ("Ctrl+O", "Ctrl+0") as its glyph is drawn: a zero no wider than 0.72
// of its height, an "O" 0.8 and wider; read twice over ("Ctrl+0O", one glyph boxed as two), it is
// the one key the glyph shows.
QList<Line> withKeysByShape(QList<Line> lines, const QImage& gray);
// In monospaced text, a dollar sign read as "S" or "s" ("~/Dokumenters", "Sout" for "$out"): its
// stroke runs down through the middle of the "S", across its counters, and stands out above and below
// it. Proportional text is left alone: a first form, which looked below the baseline, read a
// neighbour's comma or descender there ("days," came back "day$,").
QList<Line> withDollarSignsByShape(QList<Line> lines, const QImage& gray);

} // namespace morvale
