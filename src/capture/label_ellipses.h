#pragma once

// Menu and button labels end in an ellipsis where the command asks for more before it acts
// ("Save As…", "Print…"). Desktop toolkits write it as the one character U+2026; the recognizer
// reads it as three points, and in the common UI fonts (DejaVu Sans, Noto Sans) the two are drawn
// alike to the pixel, so the picture cannot say which was typed. The layout can: a short label
// standing on its own.

#include "capture/recognized_words.h"

#include <QList>

namespace morvale {

// Where a word of letters ends in exactly three points, and it closes a label of at most four words
// that stands alone on its line (from the line's start or a gap half as wide as the line is high, to
// the line's end or such a gap), the points become the ellipsis character. Points inside a word
// ("a...b"), after a figure ("1..."), four of them, and three points closing a sentence in running
// text stay as they are. For proportional text with language correction on.
QList<Line> withLabelEllipses(QList<Line> lines);

} // namespace morvale
