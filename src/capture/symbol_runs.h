#pragma once

// Monospaced text draws rules and markers with characters: "=====" and "_____" around the headings of
// a test report, "^^^^^" and "^~~~~" under the code an error points at, "-----+-----" under a table's
// header in a terminal, "....F..." for a test run's progress. The engine reads such runs as letters
// ("SSSeeee", "annnw") or leaves their lines out altogether. Their glyphs are simple strokes whose
// place against the baseline tells them apart, so they are read from the picture: cell by cell, on
// the lines the engine read and on the text lines between them it left out.

#include "recognized_words.h"

#include <QImage>
#include <QRect>

#include <utility>

namespace morvale {

struct SymbolRuns {
    // The lines with each run of three or more symbol cells written as those symbols, and a line for
    // each run found where the engine read no line.
    QList<Line> lines;
    // What else such a line holds (the heading between two rules): areas of the picture, in its
    // pixels, for the engine to read, each with the index in `lines` of the line it belongs to.
    QList<std::pair<qsizetype, QRect>> unread;
};

// `lines`: the engine's lines of monospaced text, top to bottom; words it put into the line of another
// row are first moved to their own (withLinesPartedByRow). `gray`: the picture as dark text on a light
// ground, in the pixels the words' boxes use. `pitch`: the cell width in those pixels. With
// `rereadGarbled`, words the engine read with little confidence beside a rule of five cells or more
// are taken out and their area left to read: the rule's strokes through their baseline garbled them.
// Not for a reading by another script's model, which is unsure of Latin words and reads them again
// by its own.
SymbolRuns withSymbolRunsRead(const QList<Line>& lines, const QImage& gray, double pitch,
                              bool rereadGarbled = true);

// `words` read in `area`, which was left unread, added to line `index` in their place from left to
// right: those whose box's centre lies in the area, their boxes cut to it.
QList<Line> withWordsAdded(const QList<Line>& lines, qsizetype index, const Line& words, const QRect& area);

// What one cell of a line shows, from its ink: one of "-=_~^.+", or a null character when the cell
// holds something else. `cell`: the cell's columns and the line's rows; `baseline`: the row the line's
// letters stand on; `xHeight`: the height of its lower-case letters; `pitch`: the cell width.
QChar symbolInCell(const QImage& gray, const QRect& cell, int threshold, double baseline, double xHeight,
                   double pitch);

} // namespace morvale
