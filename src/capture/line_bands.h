#pragma once

// The rows each line of monospaced text takes in the picture: its baseline, on the grid of line steps
// the lines lie on, and a band from about where the line above's ends to where the line below's
// begins. The stages that read characters drawn as strokes (rules, box drawing) look there.

#include "recognized_words.h"

#include <QImage>
#include <QList>
#include <QRect>

namespace morvale {

struct LineBands {
    double lineStep = 0;     // baseline to baseline; 0 when the picture has one line
    double xHeight = 0;      // of the lower-case letters, from their ink
    double above = 0;        // rows of a line's band above its baseline
    double below = 0;        // and below it
    QList<double> baselines; // one per line, in the order of the lines

    // The band of the line standing on `baseline`, across the whole picture.
    QRect bandAt(double baseline, const QImage& gray) const;
};

// `lines`: the engine's lines of monospaced text, top to bottom. `gray`: the picture as dark text on
// a light ground, in the pixels the words' boxes use.
LineBands lineBandsOf(const QList<Line>& lines, const QImage& gray);

} // namespace morvale
