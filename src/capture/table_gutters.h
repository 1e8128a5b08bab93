#pragma once

// The columns of a table as its picture shows them: gutters, the stretches of the width that no word
// of any row covers. Cells are cut there even when the gap on one row is narrow (a right-aligned
// column next to a left-aligned one), while a gap inside a cell, which falls at a different place on
// every row, is left alone.

#include "recognized_words.h"

#include <QList>

namespace morvale {

struct Gutter {
    int left = 0, right = 0; // the first and last column of pixels no word covers
    int width() const { return right - left + 1; }
};

// Gutters at least `minWidth` pixels wide between the words of `lines`, in the pixels of the words'
// boxes. One line in five may cross a gutter: a title above the table, a cell that
// runs over into the next column.
QList<Gutter> sharedGutters(const QList<Line>& lines, int minWidth);

// Whether a gutter lies in the gap between two neighbouring words of a line; `minWidth` as given to
// sharedGutters.
bool gutterBetween(const QList<Gutter>& gutters, const Word& before, const Word& after, int minWidth);

} // namespace morvale
