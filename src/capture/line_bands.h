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

// Words a line step or more above or below the rest of their line belong to that row: in the tight
// lines of bitmap fonts the engine took a lone "}" into the line above it ("}   return 1;"). A word is
// moved where it lies clear of the rows its line's other words take (the medians of their tops and
// bottoms), by the whole number of line steps it lies from them: into the line the engine read on
// that row, or a line of its own next to its old one.
// `step`: the lines' step, baseline to baseline (nothing is moved when it is 0).
QList<Line> withLinesPartedByRow(const QList<Line>& lines, double step);

} // namespace morvale
