/*
 * Turns greys into decisions about what is ink, for a picture of dark marks on a light ground.
 * Thresholds come either from a histogram of the whole picture or from the darkest and lightest
 * grey of one area, and the caller passes them on to the tests for ink or to the search for
 * connected pieces. The column and area tests count a pixel strictly below the threshold, while
 * the search for pieces also counts one equal to it, so a threshold is not interchangeable between
 * them. Nothing is kept between calls, and only areaHasInk clips its area to the picture.
 */
#include "picture_ink.h"

#include <algorithm>
#include <array>

namespace morvale {

int otsuThreshold(const QImage& gray) {
    std::array<qint64, 256> histogram{};
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            ++histogram[line[x]];
    }
    const double total = double(gray.width()) * gray.height();
    double sumAll = 0;
    for (int i = 0; i < 256; ++i)
        sumAll += double(i) * histogram[i];
    double sumBelow = 0, weightBelow = 0, best = -1;
    // Stays 128 when the picture is empty or has a single grey, since no split is then scored.
    int threshold = 128;
    for (int i = 0; i < 256; ++i) {
        weightBelow += histogram[i];
        if (weightBelow == 0)
            continue;
        const double weightAbove = total - weightBelow;
        if (weightAbove == 0)
            break;
        sumBelow += double(i) * histogram[i];
        const double meanBelow = sumBelow / weightBelow;
        const double meanAbove = (sumAll - sumBelow) / weightAbove;
        // Pixel counts serve in place of proportions: that scales each score alike and leaves the
        // maximum where it is.
        const double between = weightBelow * weightAbove * (meanBelow - meanAbove) * (meanBelow - meanAbove);
        // On a tie the lowest grey wins: with only 0 and 255 present, splits 0 to 254 score the
        // same and 0 is returned.
        if (between > best) {
            best = between;
            threshold = i;
        }
    }
    return threshold;
}

// An empty area gives {255, 0}, the darkest above the lightest.
std::pair<int, int> greyRange(const QImage& gray, const QRect& area) {
    int darkest = 255, lightest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x) {
            darkest = std::min<int>(darkest, row[x]);
            lightest = std::max<int>(lightest, row[x]);
        }
    }
    return {darkest, lightest};
}

int lineInkThreshold(const QImage& gray) {
    constexpr int kVisibleStep = 24;
    std::array<qint64, 256> histogram{};
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            ++histogram[line[x]];
    }
    const int ground = int(std::max_element(histogram.begin(), histogram.end()) - histogram.begin());
    // On a white ground of 255 this is at least 231, so a rule of grey 220 counts even where
    // Otsu's grey is lower.
    return std::max(otsuThreshold(gray), ground - kVisibleStep);
}

int inkThreshold(const QImage& gray, const QRect& area, int part) {
    const auto [darkest, lightest] = greyRange(gray, area);
    // Greys 50 to 250 with `part` 4 give 200. In an area of one grey the result is that grey, and
    // a strict comparison finds no ink.
    return lightest - (lightest - darkest) / part;
}

// `top` and `bottom` go together: `bottom` is written whenever `top` is given, and both stay
// untouched in a column without ink.
bool columnHasInk(const QImage& gray, const QRect& area, int x, int threshold, int* top, int* bottom) {
    bool any = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (gray.constScanLine(y)[x] >= threshold)
            continue;
        if (!top)
            return true;
        *top = any ? std::min(*top, y) : y;
        *bottom = any ? std::max(*bottom, y) : y;
        any = true;
    }
    return any;
}

bool areaHasInk(const QImage& gray, const QRect& area, int threshold) {
    // An area wholly outside the picture becomes empty here, so the loop is skipped and the answer
    // is false.
    const QRect inside = area.intersected(gray.rect());
    for (int x = inside.left(); x <= inside.right(); ++x)
        if (columnHasInk(gray, inside, x, threshold))
            return true;
    return false;
}

bool hardEdged(const QImage& gray, const QRect& area) {
    const auto [darkest, lightest] = greyRange(gray, area);
    const int quarter = (lightest - darkest) / 4;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int v = gray.constScanLine(y)[x];
            // With greys 0 to 255 the quarter is 63, so any grey from 64 to 191 rules hard edges
            // out.
            if (v > darkest + quarter && v < lightest - quarter)
                return false;
        }
    // Greys less than 4 apart make the quarter zero, too little contrast to judge.
    return quarter > 0;
}

std::vector<InkPiece> inkPiecesIn(const QImage& gray, const QRect& area, int threshold) {
    std::vector<InkPiece> pieces;
    const int w = area.width(), h = area.height();
    if (w <= 0 || h <= 0)
        return pieces;
    std::vector<uchar> ink(size_t(w) * h), seen(size_t(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        const uchar* line = gray.constScanLine(area.top() + y) + area.left();
        for (int x = 0; x < w; ++x)
            ink[size_t(y) * w + x] = line[x] <= threshold;
    }
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (!ink[start] || seen[start])
            continue;
        InkPiece piece;
        int left = w, right = -1, top = h, bottom = -1;
        seen[start] = 1;
        stack.push_back(start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            piece.pixels.push_back(at);
            const int x = at % w, y = at / w;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const int next = ny * w + nx;
                    if (ink[next] && !seen[next]) {
                        // Marked when pushed, not when popped, so that a pixel with several inked
                        // neighbours enters the piece once.
                        seen[next] = 1;
                        stack.push_back(next);
                    }
                }
        }
        // The box is in picture coordinates, but `pixels` stay relative to the area: in one 10
        // wide at (100, 50), index 23 is picture point (103, 52).
        piece.box = QRect(QPoint(area.left() + left, area.top() + top),
                          QPoint(area.left() + right, area.top() + bottom));
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

} // namespace morvale
