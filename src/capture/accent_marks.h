#pragma once

// Letters whose picture carries a mark the reading left out. The English model has no accented
// letters: it reads "Während" as "Wahrend" and "garçon" as "garcon", often with full confidence. The
// marks are plain to see, though: ink above a letter that reaches no higher than its x-height (a, e,
// o, u...), above a capital (Ü, É), or below the baseline under a letter without a descender (ç, ą).
// Lines that show such marks, or that the engine already read with a letter outside ASCII, are read
// again with a model that knows the accents.

#include "recognized_words.h"

#include <QImage>
#include <QList>

namespace morvale {

// Whether `line` shows a mark its reading leaves out. `gray`: dark text on a light ground, in the
// pixels the words' boxes use; `threshold`: the grey at or below which a pixel is ink.
bool showsUnreadMarks(const Line& line, const QImage& gray, int threshold);

// The indexes of the lines of `lines` that show such marks.
QList<qsizetype> linesWithUnreadMarks(const QList<Line>& lines, const QImage& gray);

} // namespace morvale
