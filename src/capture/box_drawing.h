#pragma once

// Lines drawn with box-drawing characters in monospaced text: the branches of `tree` and `lsblk`
// ("├── src", "│   └── main.c"), systemd's process trees ("└─1044"), tables framed with "┌─┬─┐".
// The engine reads "├──" as "---" and leaves "│" out. Their strokes are plain in the picture: a
// horizontal one runs across its cells from edge to edge, joining the next cell's, where hyphens
// and dashes stop short of theirs; an upright joins it and runs up or down to the edge of the line.
// They are read from the picture: a run of strokes that joins an upright to a horizontal, or a
// horizontal three cells long, and an upright alone where it continues one of those on the line
// above or below (an upright alone may as well be "|").

#include "recognized_words.h"

#include <QImage>

namespace morvale {

// `lines`: the engine's lines of monospaced text, top to bottom. `gray`: the picture as dark text on
// a light ground, in the pixels the words' boxes use. `pitch`: the cell width in those pixels.
QList<Line> withBoxDrawingRead(const QList<Line>& lines, const QImage& gray, double pitch);

} // namespace morvale
