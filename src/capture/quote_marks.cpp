#include "quote_marks.h"

#include "picture_ink.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace morvale {

namespace {

bool isDouble(QChar c) {
    return c == u'"' || c == QChar(0x201C) || c == QChar(0x201D);
}
bool isSingle(QChar c) {
    return c == u'\'' || c == QChar(0x2018) || c == QChar(0x2019);
}

} // namespace

QuoteLean quoteLeanIn(const QImage& gray, const QRect& box, int tallest) {
    const QRect area = box.adjusted(-1, -1, 1, 1).intersected(gray.rect());
    if (area.height() < 3 || area.width() < 1)
        return {};
    // The ground is the lightest grey around the mark, the ink its darkest; each pixel weighs by how
    // far it is from ground to ink, so the anti-aliased rim counts for its share.
    const QRect around = box.adjusted(-3, -3, 3, 3).intersected(gray.rect());
    int ground = 0, ink = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            ground = std::max<int>(ground, gray.constScanLine(y)[x]);
            ink = std::min<int>(ink, gray.constScanLine(y)[x]);
        }
    if (ground - ink < 60)
        return {};
    // Only the pieces of ink that lie within the box and are no taller than a mark: the engine's box
    // of a mark can take in the edge of the letter beside it, whose straight side would hide the lean.
    const int w = around.width(), h = around.height();
    std::vector<uchar> kept(size_t(w) * h, 0);
    for (const InkPiece& piece : inkPiecesIn(gray, around, ground - (ground - ink) * 2 / 5))
        if (area.contains(piece.box) && piece.box.height() <= tallest)
            for (int at : piece.pixels)
                kept[at] = 1;
    // The kept pieces with their anti-aliased rims.
    auto inMark = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x - around.left() + dx, ny = y - around.top() + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && kept[size_t(ny) * w + nx])
                    return true;
            }
        return false;
    };
    // Each row's weight and centre.
    std::vector<double> mass, centre;
    std::vector<int> rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        double m = 0, mx = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!inMark(x, y))
                continue;
            const double weight =
                std::clamp(double(ground - gray.constScanLine(y)[x]) / (ground - ink), 0.0, 1.0);
            m += weight;
            mx += weight * x;
        }
        if (m >= 0.3) {
            mass.push_back(m);
            centre.push_back(mx / m);
            rows.push_back(y);
        }
    }
    if (rows.size() < 3)
        return {};
    // The lean: how the rows' centres move per row downwards (least squares, rows weighed by ink).
    double total = 0, my = 0, mc = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        total += mass[i];
        my += mass[i] * rows[i];
        mc += mass[i] * centre[i];
    }
    my /= total;
    mc /= total;
    double covariance = 0, variance = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        covariance += mass[i] * (rows[i] - my) * (centre[i] - mc);
        variance += mass[i] * (rows[i] - my) * (rows[i] - my);
    }
    if (variance <= 0)
        return {};
    QuoteLean measured;
    measured.measured = true;
    measured.lean = covariance / variance; // pixels to the right per row down
    measured.drift = measured.lean * (rows.back() - rows.front());
    // Where the ink is: a curly mark's blob is below its middle when it opens, above when it closes.
    double lower = 0;
    const double middle = (rows.front() + rows.back()) / 2.0;
    for (size_t i = 0; i < rows.size(); ++i)
        lower += rows[i] > middle ? mass[i] : rows[i] == middle ? mass[i] / 2 : 0;
    measured.lowerShare = lower / total;
    return measured;
}

QList<Line> withQuotesByShape(QList<Line> lines, const QImage& gray, bool monospaced) {
    for (Line& line : lines)
        for (Word& word : line) {
            if (word.symbols.size() != word.starts.size())
                continue;
            // Marks reach about half as far down as the letters; a word of marks alone has no yardstick.
            const bool letters =
                std::any_of(word.text.begin(), word.text.end(), [](QChar c) { return c.isLetterOrNumber(); });
            const int tallest = letters ? word.box.height() * 3 / 5 : std::numeric_limits<int>::max();
            for (qsizetype i = 0; i < word.starts.size(); ++i) {
                const qsizetype at = word.starts[i];
                if (at >= word.text.size())
                    continue;
                const QChar read = word.text[at];
                if (!isDouble(read) && !isSingle(read))
                    continue;
                const QuoteLean shape = quoteLeanIn(gray, word.symbols[i], tallest);
                const bool single = isSingle(read);
                const bool upright = shape.measured && std::abs(shape.lean) <= 0.08;
                // Measured at 12-16 px: curly marks lean 0.12-0.34 px a row, drifting 0.35-1.0 px (the
                // least: Noto Serif's and Liberation Serif's apostrophes, five rows tall); straight ones
                // in code fonts up to 0.18 and 0.72, in proportional fonts up to 0.08. Where straight marks
                // are the rule (monospaced text, and gcc's quotes aside), only a clear lean counts.
                const bool curly =
                    shape.measured && (monospaced ? shape.lean <= -0.25 && shape.drift <= -0.9
                                                  : shape.lean <= -0.12 && shape.drift <= -0.33);
                QChar written = read;
                if (curly) {
                    bool opening;
                    if (shape.lowerShare > 0.535 || shape.lowerShare < 0.465)
                        opening = shape.lowerShare > 0.5;
                    else if (read != u'"' && read != u'\'')
                        opening = read == QChar(0x201C) || read == QChar(0x2018);
                    else
                        opening = i == 0 && word.starts.size() > 1;
                    written = QChar(single ? (opening ? 0x2018 : 0x2019) : (opening ? 0x201C : 0x201D));
                } else if (upright || monospaced) {
                    written = single ? u'\'' : u'"';
                }
                word.text[at] = written;
            }
        }
    return lines;
}

} // namespace morvale
