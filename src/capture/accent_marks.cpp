#include "accent_marks.h"

#include "picture_ink.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <vector>

namespace morvale {

namespace {

// Characters whose ink floats above the x-height, apart from the rest of the word. The dots of i and
// j always do. Quotes and the like may: in many fonts they reach down into the x-height band; a
// double quote is one or two pieces.
const QString kDotted = QStringLiteral("ij");
const QString kMaybeFloating = QStringLiteral("'`^*\u00B0\u2018\u2019");
const QString kMaybeFloatingTwice = QStringLiteral("\"\u201C\u201D");
// Characters whose ink reaches below the baseline.
const QString kBelowBaseline = QStringLiteral("gjpqyQ,;()[]{}|_/@$");

// A piece of ink, eight-connected.
struct Piece {
    int left = 0, right = 0, highest = 0, lowest = 0;
};

// The pieces of ink within `area` of the picture; a piece is cut where the area ends.
std::vector<Piece> piecesIn(const QImage& gray, const QRect& area, int threshold) {
    std::vector<Piece> pieces;
    std::vector<char> seen(size_t(area.width()) * size_t(area.height()), 0);
    auto index = [&](int x, int y) {
        return size_t(y - area.top()) * size_t(area.width()) + size_t(x - area.left());
    };
    auto ink = [&](int x, int y) { return gray.constScanLine(y)[x] <= threshold; };
    std::vector<QPoint> stack;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (seen[index(x, y)] || !ink(x, y))
                continue;
            seen[index(x, y)] = 1;
            stack.assign(1, QPoint(x, y));
            Piece piece{x, x, y, y};
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                piece.left = std::min(piece.left, p.x());
                piece.right = std::max(piece.right, p.x());
                piece.highest = std::min(piece.highest, p.y());
                piece.lowest = std::max(piece.lowest, p.y());
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q(p.x() + dx, p.y() + dy);
                        if (area.contains(q) && !seen[index(q.x(), q.y())] && ink(q.x(), q.y())) {
                            seen[index(q.x(), q.y())] = 1;
                            stack.push_back(q);
                        }
                    }
            }
            pieces.push_back(piece);
        }
    }
    return pieces;
}

// The x-height band of a line from its row profile: the rows where most of the ink lies, between the
// top of the lowercase letters and the baseline. Ascenders, capitals and descenders add far less ink
// to their rows than the x-height band does. False when the line is too small to tell.
bool xHeightBand(const QImage& gray, const QRect& area, int threshold, int* xTop, int* baseline) {
    std::vector<int> rows(size_t(area.height()), 0);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x)
            rows[size_t(y - area.top())] += row[x] <= threshold;
    }
    const int most = *std::max_element(rows.begin(), rows.end());
    if (most == 0)
        return false;
    // The band is the longest run of rows holding at least a third of the busiest row's ink.
    int bestStart = -1, bestLength = 0;
    for (int i = 0; i < int(rows.size());) {
        if (3 * rows[size_t(i)] < most) {
            ++i;
            continue;
        }
        int j = i;
        while (j < int(rows.size()) && 3 * rows[size_t(j)] >= most)
            ++j;
        if (j - i > bestLength) {
            bestStart = i;
            bestLength = j - i;
        }
        i = j;
    }
    if (bestLength < 4)
        return false;
    *xTop = area.top() + bestStart;
    *baseline = area.top() + bestStart + bestLength - 1;
    return true;
}

} // namespace

bool showsUnreadMarks(const Line& line, const QImage& gray, int threshold) {
    // The x-height is measured over the words written mostly in lowercase letters: in a row of
    // figures or capitals the busiest rows are those of the figures' full height.
    QRect lineBox;
    for (const Word& word : line) {
        // The engine saw a letter outside ASCII itself ("gréfere" for "größere"): its model lacks
        // the right one.
        qsizetype lowercase = 0;
        for (const QChar c : word.text) {
            if (c.unicode() > 0x7f && c.isLetter())
                return true;
            lowercase += c.isLower();
        }
        if (2 * lowercase > word.text.size())
            lineBox = lineBox.united(word.box);
    }
    lineBox = lineBox.intersected(gray.rect());
    int xTop = 0, baseline = 0;
    if (lineBox.isEmpty() || !xHeightBand(gray, lineBox, threshold, &xTop, &baseline))
        return false;
    const int xHeight = baseline - xTop + 1;
    // The rows searched: from above the accents of capitals to below the cedillas, short of the
    // lines before and after, whose strokes enter these rows at the top or the bottom.
    const int top = std::max(0, xTop - int(std::lround(1.3 * xHeight)));
    const int bottom = std::min(gray.height() - 1, baseline + int(std::lround(0.7 * xHeight)));
    const int gap = std::max(2, int(std::lround(0.15 * xHeight)));
    for (const Word& word : line) {
        const QRect area = QRect(QPoint(word.box.left(), top), QPoint(word.box.right(), bottom)).intersected(gray.rect());
        if (area.width() < 2)
            continue;
        int floating = 0, sinking = 0;
        for (const Piece& piece : piecesIn(gray, area, threshold)) {
            if (piece.highest == area.top() || piece.lowest == area.bottom())
                continue;
            // Clear of the x-height band above it: a dot, an accent, a quote. Reaching below the
            // baseline: a descender, a comma, or a cedilla or ogonek under a letter.
            if (piece.lowest <= xTop - gap)
                ++floating;
            else if (piece.lowest >= baseline + gap)
                ++sinking;
        }
        int floatingRead = 0, floatingReadAtMost = 0, sinkingRead = 0;
        for (const QChar c : word.text) {
            floatingRead += kDotted.contains(c);
            floatingReadAtMost += kDotted.contains(c) || kMaybeFloating.contains(c) ? 1
                                  : kMaybeFloatingTwice.contains(c)              ? 2
                                                                                 : 0;
            sinkingRead += kBelowBaseline.contains(c);
        }
        // More pieces than the reading accounts for: marks it left out. Fewer above: a dotless ı
        // read as i.
        if (floating > floatingReadAtMost || floating < floatingRead || sinking > sinkingRead)
            return true;
    }
    return false;
}

QList<qsizetype> linesWithUnreadMarks(const QList<Line>& lines, const QImage& gray) {
    QList<qsizetype> marked;
    if (gray.isNull())
        return marked;
    const int threshold = otsuThreshold(gray);
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (showsUnreadMarks(lines[i], gray, threshold))
            marked << i;
    return marked;
}

} // namespace morvale
