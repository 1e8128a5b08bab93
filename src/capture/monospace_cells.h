#pragma once

// Second look at monospaced text (code, terminals). Every character of such a font fills one cell
// of a fixed pitch, and one glyph looks the same wherever it appears in the picture. Both facts let
// the picture correct the engine where its language model guessed: "lLambda" (two characters in
// one cell), "raisefor status" (an underscore dropped from a cell), "Lambda" and "1061" (a glyph
// that looks like the picture's other "l"s and "0"s, not like its "L"s and "6"s).

#include "recognized_words.h"

#include <QImage>

namespace morvale {

// `gray`: the captured image as dark text on a light ground, in the pixels the words' boxes use.
// `pitch`: the cell width in those pixels.
QList<Line> withMonospaceCellsChecked(const QList<Line>& lines, const QImage& gray, double pitch);

} // namespace morvale
