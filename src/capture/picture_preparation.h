#pragma once

// The first stage of recognition: the captured picture made into what the engine reads best. Dark
// text on a light ground whatever the theme, light text on dark buttons and bands turned over, table
// rules and the marks of controls (check boxes, drop-down arrows) painted out, small text scaled up
// (text with hard edges by a whole factor), and the rows where the picture can be cut into bands that
// are read at the same time.

#include "tesseract_tuning.h"

#include <QImage>
#include <QList>
#include <QRect>

#include <utility>

namespace morvale {

struct PreparedPicture {
    QImage gray;     // dark text on a light ground, Format_Grayscale8, scaled for the engine
    QImage unscaled; // the same before scaling: where gaps between characters are measured
    double scale = 1;
    QList<int> cuts;                 // rows of the unscaled image between bands read in parallel
    QList<QRect> columnRules;        // the vertical rules found and erased, in the unscaled image's pixels
    QList<QRect> frames;             // outlines of buttons and fields, and buttons turned over, same pixels
    double textHeight = 0;           // the typical height of a line's rows of ink, unscaled; 0 when unknown
    QList<std::pair<int, int>> rows; // the runs of rows of `unscaled` that hold ink, [first, last]

    qsizetype bands() const { return cuts.size() + 1; }
};

// `table`: the picture is read as a table, whose grounds of several shades (zebra rows, a header)
// are made one white.
PreparedPicture preparePicture(const QImage& image, const TesseractTuning& tuning, bool table);

} // namespace morvale
