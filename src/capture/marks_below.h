#pragma once

// The comma below of Romanian's "ș" and "ț". No model Morvale reads with has it for certain: the
// English one reads "t" and "s", the Latin-script one "t", "s", the cedilla forms "ţ" and "ş" (which
// are Turkish and old Romanian) or a dot below ("ṣ"). The picture shows a mark of its own under the
// letter. A "t" with such a mark is "ț" in any language; an "s" could be Turkish's "ş" as well, and at
// screen sizes a cedilla and a comma look alike (both a few pixels leaning down to the left), so the
// reading itself decides: where it has a letter with the comma below anywhere, the cedilla and dot
// forms it also has are that letter too.

#include "recognized_words.h"

#include <QImage>

namespace morvale {

// `gray`: the captured image as dark text on a light ground, in the pixels the words' boxes use.
// For proportional text.
QList<Line> withMarksBelow(QList<Line> lines, const QImage& gray);

} // namespace morvale
