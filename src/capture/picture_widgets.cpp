#include "picture_widgets.h"

#include "picture_ink.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace morvale {

namespace {

// The pieces of ink, found in the whole picture: their pixels are indexes into it.
using Component = InkPiece;

// Whether none of the component's pixels lies inside its box shrunk by `margin` on every side.
bool hollow(const Component& c, int w, int margin) {
    const QRect inner = c.box.adjusted(margin, margin, -margin, -margin);
    if (inner.isEmpty())
        return false;
    return std::none_of(c.pixels.begin(), c.pixels.end(),
                        [&](int at) { return inner.contains(at % w, at / w); });
}

// Whether the component's outline closes round its box: every column of its middle three fifths has
// ink in the box's top third and in its bottom third, every such row in its left and right thirds.
// A check box or radio button is closed; a "U", hollow and square in a heading larger than the
// text, is open at the top.
bool closedOutline(const Component& c, int w) {
    const QRect box = c.box;
    std::vector<char> top(box.width()), bottom(box.width()), left(box.height()), right(box.height());
    for (int at : c.pixels) {
        const int column = at % w - box.left(), row = at / w - box.top();
        top[column] |= 3 * row < box.height();
        bottom[column] |= 3 * row >= 2 * box.height();
        left[row] |= 3 * column < box.width();
        right[row] |= 3 * column >= 2 * box.width();
    }
    for (int column = box.width() / 5; column < box.width() - box.width() / 5; ++column)
        if (!top[column] || !bottom[column])
            return false;
    for (int row = box.height() / 5; row < box.height() - box.height() / 5; ++row)
        if (!left[row] || !right[row])
            return false;
    return true;
}

// Each row of the component's box: how many runs of its pixels, and how wide from first to last.
struct RowShape {
    int runs = 0;
    int width = 0;
};

std::vector<RowShape> rowsOf(const Component& c, int w) {
    std::vector<std::vector<int>> columns(c.box.height());
    for (int at : c.pixels)
        columns[at / w - c.box.top()].push_back(at % w);
    std::vector<RowShape> rows(c.box.height());
    for (size_t i = 0; i < columns.size(); ++i) {
        std::vector<int>& xs = columns[i];
        if (xs.empty())
            continue;
        std::sort(xs.begin(), xs.end());
        rows[i].runs = 1;
        for (size_t j = 1; j < xs.size(); ++j)
            rows[i].runs += xs[j] > xs[j - 1] + 1;
        rows[i].width = xs.back() - xs.front() + 1;
    }
    return rows;
}

// Whether the component's outline is its box, rounded corners aside: in every row and column of its
// middle three fifths the ink reaches both sides, and the corners are rounded alike (every row and
// column as far in on one side as on the other). Small bold capitals are as full as a ticked box,
// but fail it: the round side of a "B" or a "D", the middle of an "M".
bool squareOutline(const Component& c, int w) {
    const QRect box = c.box;
    std::vector<int> left(box.height(), box.right()), right(box.height(), box.left());
    std::vector<int> top(box.width(), box.bottom()), bottom(box.width(), box.top());
    for (int at : c.pixels) {
        const int x = at % w, y = at / w;
        const int row = y - box.top(), column = x - box.left();
        left[row] = std::min(left[row], x);
        right[row] = std::max(right[row], x);
        top[column] = std::min(top[column], y);
        bottom[column] = std::max(bottom[column], y);
    }
    for (int row = 0; row < box.height(); ++row) {
        const int in = left[row] - box.left(), inRight = box.right() - right[row];
        const bool middle = row >= box.height() / 5 && row < box.height() - box.height() / 5;
        if (std::abs(in - inRight) > 1 || (middle && std::max(in, inRight) > 1))
            return false;
    }
    for (int column = 0; column < box.width(); ++column) {
        const int in = top[column] - box.top(), inBottom = box.bottom() - bottom[column];
        const bool middle = column >= box.width() / 5 && column < box.width() - box.width() / 5;
        if (std::abs(in - inBottom) > 1 || (middle && std::max(in, inBottom) > 1))
            return false;
    }
    return true;
}

// A thin upright line far taller than a glyph: a field's or a button's side (turned, its edge).
bool isUprightLine(const QRect& box, double tall) {
    return box.width() <= tall * 0.5 && box.height() >= tall * 1.8;
}

// A solid triangle pointing up or down: every row one run, the rows narrowing steadily from its
// base to a point.
// One as tall as wide (the small "▾" a web page draws after a drop-down's text) only standing apart
// from all other ink by a tall letter's height all round, but for a field's frame or sides: glyphs of bitmap
// fonts come as solid and as pointed (a comma in 7x13 below its quote).
bool isArrow(const Component& c, int w, double tall, const std::vector<Component>& components) {
    const int width = c.box.width(), height = c.box.height();
    if (width < tall * 0.4 || width > tall * 1.6 || height < 3 || height < tall * 0.25 || height > tall)
        return false;
    const double aspect = double(width) / height;
    if (aspect < 0.9 || aspect > 2.6 || double(c.pixels.size()) < 0.35 * width * height)
        return false;
    const int apart = int(std::ceil(tall));
    const int middle = c.box.center().y();
    const QRect around(QPoint(c.box.left() - apart, middle - apart),
                       QPoint(c.box.right() + apart, middle + apart));
    if (aspect < 1.4 && std::any_of(components.begin(), components.end(), [&](const Component& other) {
            return &other != &c && other.box.intersects(around) && !other.box.contains(c.box) &&
                   !isUprightLine(other.box, tall) && !isUprightLine(other.box.transposed(), tall);
        }))
        return false;
    std::vector<RowShape> rows = rowsOf(c, w);
    if (std::any_of(rows.begin(), rows.end(), [](const RowShape& r) { return r.runs != 1; }))
        return false;
    if (rows.front().width < rows.back().width)
        std::reverse(rows.begin(), rows.end()); // pointing up
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].width > rows[i - 1].width)
            return false;
    // Halfway from the base to the point a triangle is about half as wide as its base; an "L" is a
    // stroke's width there (the final "ㄴ" of a 13-pixel Korean syllable, 9 by 5 pixels, a base row and
    // an upright).
    return rows.back().width <= rows.front().width * 0.35 &&
           3 * rows[rows.size() / 2].width >= rows.front().width;
}

// A dialog's icon, as opposed to a letter of a large heading or a frame drawn round text: nothing
// half as tall beside it on its rows (a heading's letters stand in a row of their like), and no run of
// letter-sized pieces inside its box.
bool isIcon(const Component& icon, const std::vector<Component>& components, double tall) {
    const int height = icon.box.height();
    const QRect beside = icon.box.adjusted(-height, 0, height, 0);
    int lettersInside = 0;
    for (const Component& other : components) {
        if (&other == &icon)
            continue;
        if (icon.box.contains(other.box)) {
            lettersInside += other.box.height() >= tall * 0.5 && other.box.height() <= tall * 1.3;
            if (lettersInside >= 4)
                return false;
            continue;
        }
        if (other.box.intersects(beside) && other.box.height() >= height / 2)
            return false;
    }
    return true;
}

// The icon's box with the pieces of it just above or below (the base of a bulb below its glass); a
// letter close to its side is not taken.
QRect iconArea(const Component& icon, const std::vector<Component>& components, double tall) {
    const int reach = std::max(2, int(tall / 2));
    QRect area = icon.box;
    for (bool grown = true; grown;) {
        grown = false;
        for (const Component& other : components) {
            const int overlap = std::min(other.box.right(), icon.box.right()) -
                                std::max(other.box.left(), icon.box.left()) + 1;
            if (!area.contains(other.box) && other.box.intersects(area.adjusted(0, -reach, 0, reach)) &&
                other.box.height() < icon.box.height() && overlap * 2 >= other.box.width()) {
                area = area.united(other.box);
                grown = true;
            }
        }
    }
    return area;
}

} // namespace

PictureWidgets findWidgets(const QImage& gray) {
    PictureWidgets widgets;
    const int w = gray.width(), h = gray.height();
    if (w < 3 || h < 3)
        return widgets;
    const std::vector<Component> components = inkPiecesIn(gray, gray.rect(), lineInkThreshold(gray));
    // The yardstick: the height of the tall letters, from the pieces of ink shaped like glyphs (the
    // rows of a dialog are as tall as its fields, not as its letters).
    QList<int> heights;
    for (const Component& c : components)
        if (c.box.height() >= 3 && c.box.width() <= c.box.height() * 2)
            heights << c.box.height();
    if (heights.size() < 5)
        return widgets;
    std::sort(heights.begin(), heights.end());
    const double tall = heights[heights.size() * 4 / 5];

    for (const Component& c : components) {
        const int width = c.box.width(), height = c.box.height();
        // A check box or radio button: a square (or round) outline taller than the letters, empty
        // inside; an "O" or a "D" is no taller than the capitals.
        // A ticked box is a solid square with the tick cut out of it: fuller than any glyph.
        const bool square = std::abs(width - height) <= std::max(width, height) / 4;
        const auto outline = [&] { return hollow(c, w, std::max(2, height / 4)) && closedOutline(c, w); };
        // Chinese and Japanese glyphs fill the height of their line, 13 pixels and more at 13 px, as
        // tall as a box all but two pixels: beside them a box is an empty outline, an exact square
        // with no other ink inside ("圖" in a heading holds its strokes).
        const auto emptySquare = [&] {
            return tall >= 13 && height >= tall + 2 && height <= tall * 2.2 &&
                   std::abs(width - height) <= 1 && outline() &&
                   std::none_of(components.begin(), components.end(), [&](const Component& other) {
                       return &other != &c && c.box.contains(other.box);
                   });
        };
        if ((square && height >= tall * 1.25 && height <= tall * 2.2 &&
             (outline() || (double(c.pixels.size()) >= 0.7 * width * height && squareOutline(c, w)))) ||
            emptySquare()) {
            widgets.boxes << c.box;
            continue;
        }
        if (isArrow(c, w, tall, components)) {
            widgets.arrows << c.box;
            continue;
        }
        // The side of a field or button whose top and bottom went as rules: thin and taller than any
        // glyph. (Whole outlines are left alone: painted over, the rounded ends of a button were read
        // as brackets and a field's digit twice, on two sets of dialogs.)
        if (isUprightLine(c.box, tall) && height <= tall * 4.5) {
            widgets.sides << c.box;
            continue;
        }
        // A button's or a field's outline round its text: a closed, hollow frame a line of text
        // tall or a little more, wider than tall. Left in the picture (see `sides`); the marks the
        // engine reads in its rim go after reading.
        if (height >= tall * 1.3 && height <= tall * 4 && width >= height && closedOutline(c, w) &&
            hollow(c, w, std::max(2, height / 4))) {
            widgets.frames << c.box;
            continue;
        }
        if (height >= tall * 2.5 && width > tall * 0.5 && width >= height * 2 / 5 &&
            width <= height * 3 / 2 && isIcon(c, components, tall))
            widgets.icons << iconArea(c, components, tall);
    }
    return widgets;
}

void eraseWidgets(QImage& gray, const PictureWidgets& widgets) {
    QList<QRect> all = widgets.boxes;
    all << widgets.arrows << widgets.sides << widgets.icons;
    if (all.isEmpty())
        return;
    const int threshold = lineInkThreshold(gray);
    const QRect picture = gray.rect();
    for (const QRect& box : all) {
        // The ground: the lightest grey just around the control.
        const QRect around = box.adjusted(-2, -2, 2, 2).intersected(picture);
        int ground = 0;
        for (int y = around.top(); y <= around.bottom(); ++y) {
            const uchar* line = gray.constScanLine(y);
            for (int x = around.left(); x <= around.right(); ++x)
                ground = std::max<int>(ground, line[x]);
        }
        // The control's ink and its anti-aliased rim: what is darker than halfway to the ground
        // within a pixel of ink, inside the box grown by that pixel.
        const QRect area = box.adjusted(-1, -1, 1, 1).intersected(picture);
        QImage painted = gray.copy(area);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                bool nearInk = false;
                for (int dy = -1; dy <= 1 && !nearInk; ++dy)
                    for (int dx = -1; dx <= 1 && !nearInk; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        nearInk = picture.contains(nx, ny) && box.contains(nx, ny) &&
                                  gray.constScanLine(ny)[nx] <= threshold;
                    }
                if (nearInk && gray.constScanLine(y)[x] < (threshold + ground) / 2 + 32)
                    painted.scanLine(y - area.top())[x - area.left()] = uchar(ground);
            }
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::copy_n(painted.constScanLine(y - area.top()), area.width(), gray.scanLine(y) + area.left());
    }
}

} // namespace morvale
