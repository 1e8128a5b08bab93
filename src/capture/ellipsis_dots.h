#pragma once

// Chinese, Japanese and Korean fonts set the ellipsis at the middle of the line, three dots at the
// height of a character's centre ("字數統計…"). The script models read it as signs ("-*") or leave it
// out. Three dots of one size in a row, evenly spaced, at the middle of a line of those scripts are
// that ellipsis: signs the engine read in their place give way to it, and where it read nothing
// there, or letters it boxed over the dots, the ellipsis ends the word before them.

#include "recognized_words.h"

#include <QImage>

namespace morvale {

// `gray`: the picture the words were read from, dark text on a light ground, in the words' pixels.
QList<Line> withMiddleEllipsesFound(QList<Line> lines, const QImage& gray);

} // namespace morvale
