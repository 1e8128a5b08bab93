#pragma once

// Ink in a part of the captured picture (dark text on a light ground), judged against that part's
// own greys so that any theme's contrast counts.

#include <QImage>
#include <QRect>
#include <QString>

#include <utility>
#include <vector>

namespace morvale {

// The small letters that neither rise above the x-height nor fall below the baseline: where a
// reading has them, their boxes and columns measure the line's x-height.
inline const QString kXHeightLetters = QStringLiteral("acemnorsuvwxz");

// The grey that best splits the whole picture into ink and ground (Otsu's method): at or below it is ink.
int otsuThreshold(const QImage& gray);

// The darkest and lightest grey of `area`, which lies inside the picture.
std::pair<int, int> greyRange(const QImage& gray, const QRect& area);

// Whether `area` is drawn without anti-aliasing: none of its greys lies in the middle half between
// its darkest and lightest (and it holds two greys at least). Bitmap fonts draw so.
bool hardEdged(const QImage& gray, const QRect& area);

// The grey at or below which a pixel counts as ink for lines and controls, which are often drawn
// much lighter than the text (a grid or a check box in light grey) yet clearly darker than the
// ground: Otsu's grey, or anything visibly darker than the commonest grey when that is lighter.
int lineInkThreshold(const QImage& gray);

// The grey below which a pixel of `area` is ink: 1/`part` of the way from its lightest towards its
// darkest pixel. `area` lies inside the picture.
int inkThreshold(const QImage& gray, const QRect& area, int part);

// Whether column x holds ink in the rows of `area`; with `top` and `bottom`, also the first and last
// of those rows.
bool columnHasInk(const QImage& gray, const QRect& area, int x, int threshold, int* top = nullptr,
                  int* bottom = nullptr);

// Whether `area`, clipped to the picture, holds a pixel darker than `threshold`, as columnHasInk
// counts ink.
bool areaHasInk(const QImage& gray, const QRect& area, int threshold);

// A piece of ink, eight-connected: its box in the picture and its pixels, as indexes row by row into
// the area it was found in.
struct InkPiece {
    QRect box;
    std::vector<int> pixels;
};

// The pieces of ink (grey at or below `threshold`) within `area` of the picture; a piece is cut where
// the area ends.
std::vector<InkPiece> inkPiecesIn(const QImage& gray, const QRect& area, int threshold);

// Whether ink crosses the middle of a ring's `box` as a mark inside it does (a code font's dotted or
// slashed zero, an "ø"): three runs of ink across one of the rows within `rowBand` of its middle row,
// and three down one of the columns within `columnBand` of its middle column, where a bare ring has
// two. A neighbour's stroke the box takes in adds a run across, not down. `inked(x, y)`: whether that
// point of the box holds ink.
template <typename Inked>
bool crossedThroughMiddle(const Inked& inked, const QRect& box, int rowBand, int columnBand) {
    const int row = (box.top() + box.bottom()) / 2, column = (box.left() + box.right()) / 2;
    bool across = false, down = false;
    for (int y = row - rowBand; y <= row + rowBand && !across; ++y) {
        int runs = 0;
        for (int x = box.left(); x <= box.right(); ++x)
            runs += inked(x, y) && (x == box.left() || !inked(x - 1, y));
        across = runs >= 3;
    }
    for (int x = column - columnBand; x <= column + columnBand && !down; ++x) {
        int runs = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            runs += inked(x, y) && (y == box.top() || !inked(x, y - 1));
        down = runs >= 3;
    }
    return across && down;
}

} // namespace morvale
