#pragma once

// Thin marks the engine writes into blank space. Its language model now and then puts a "_" after
// a word that ends a table cell, a "—" or "=" in the wide gap between a menu item and its
// shortcut, a "'" after a word; the picture has nothing there. Such marks at the ends of a word,
// and words made only of them, go when their box holds no ink but that of the letter beside them
// (the engine boxes a mark it made up squeezed against a letter, or in the blank).

#include "recognized_words.h"

#include <QImage>

namespace morvale {

// `gray`: the picture the engine read, before scaling (dark text on a light ground, rules erased),
// in the pixels the words' boxes use. Proportional text: in monospaced text the cells decide.
QList<Line> withoutPhantomMarks(const QList<Line>& lines, const QImage& gray);

// The marks the engine reads in the rim of a button or a field, its sides and rounded corners ("|",
// "[", "__", "—"; an "i" for a side's anti-aliased edge): at the ends of a word, or a word of them
// alone, where their boxes lie at a side of one of `frames` (in the words' pixels) rather than inside
// it, past the padding round its text.
QList<Line> withoutFrameRims(const QList<Line>& lines, const QList<QRect>& frames);

// One glyph read as two characters: the second boxed within the first, the same letter in the other
// case or a zero and an O ("Ctrl+Yy", "Ctrl+0O" in a Chinese menu), or either boxed within the other,
// a one and a bar ("eth1l"). The second goes.
QList<Line> withGlyphsReadOnce(QList<Line> lines);

} // namespace morvale
