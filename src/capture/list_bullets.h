#pragma once

// Bullets ("•") before the items of a list, and between the parts of a line ("Posted by Kim • 3 h
// ago"). The English model reads one as "*", "+" or "e", or leaves it out. In the picture it is plain:
// a solid round dot, alone, as wide as it is tall, about half the x-height and centred on the
// x-height band, unlike the spokes of "*" and "+", the ring of "o" and the stops on the baseline.

#include "recognized_words.h"

#include <QImage>

namespace morvale {

// `gray`: the picture the engine read, before scaling (dark text on a light ground), in the pixels
// the words' boxes use. Proportional text.
QList<Line> withBulletsByShape(const QList<Line>& lines, const QImage& gray);

} // namespace morvale
