#include "ligatures.h"

#include "picture_ink.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace morvale {

namespace {

// A bar runs across this share of the glyph's ink, in one unbroken run of a row.
constexpr double kBarShare = 0.6;
// An arrowhead's strokes above and below the bars all lie in this share of the glyph at its end.
constexpr double kHeadShare = 0.45;
// An upright stroke spans this share of the glyph's height.
constexpr double kStrokeShare = 0.7;

struct Ink {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<char> at; // row by row
    bool operator()(int x, int y) const { return at[size_t(y * width + x)] != 0; }
};

} // namespace

QString ligatureDrawnIn(const QImage& gray, const QRect& area, int cells) {
    const QRect inside = area.intersected(gray.rect());
    if (inside.width() < 4 || inside.height() < 4 || cells < 2 || cells > 3)
        return {};
    const auto [darkest, lightest] = greyRange(gray, inside);
    if (lightest - darkest < 48)
        return {};
    const int threshold = inkThreshold(gray, inside, 2);
    // The ink's own bounds inside the area.
    int left = inside.right() + 1, right = inside.left() - 1, top = inside.bottom() + 1,
        bottom = inside.top() - 1;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (gray.constScanLine(y)[x] < threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right - left < 3 || bottom < top)
        return {};
    Ink ink{left, top, right - left + 1, bottom - top + 1, {}};
    ink.at.resize(size_t(ink.width * ink.height));
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            ink.at[size_t(y * ink.width + x)] = gray.constScanLine(top + y)[left + x] < threshold;

    // Bars: rows with one run of ink across most of the glyph, neighbouring rows one bar.
    std::vector<char> barRow(size_t(ink.height), 0);
    for (int y = 0; y < ink.height; ++y) {
        int run = 0, longest = 0;
        for (int x = 0; x < ink.width; ++x) {
            run = ink(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        barRow[size_t(y)] = longest >= kBarShare * ink.width;
    }
    int bars = 0, firstBar = -1, lastBar = -1;
    for (int y = 0; y < ink.height; ++y)
        if (barRow[size_t(y)]) {
            bars += y == 0 || !barRow[size_t(y - 1)];
            firstBar = firstBar < 0 ? y : firstBar;
            lastBar = y;
        }
    if (bars < 1 || bars > 2)
        return {};

    // The ink above the top bar and below the bottom one: where it lies tells the strokes apart.
    int above = 0, below = 0, pastLeftEnd = 0, shortOfRightEnd = 0;
    double aboveX = 0, belowX = 0;
    // The ends an arrowhead lies in: up to `leftEnd` and from `rightEnd` on.
    const double leftEnd = kHeadShare * (ink.width - 1), rightEnd = (1 - kHeadShare) * (ink.width - 1);
    for (int y = 0; y < ink.height; ++y) {
        if (y >= firstBar && y <= lastBar)
            continue;
        for (int x = 0; x < ink.width; ++x) {
            if (!ink(x, y))
                continue;
            (y < firstBar ? above : below) += 1;
            (y < firstBar ? aboveX : belowX) += x;
            pastLeftEnd += x > leftEnd;
            shortOfRightEnd += x < rightEnd;
        }
    }
    const int outside = above + below;
    // Upright strokes: columns whose ink spans most of the glyph's height.
    int strokes = 0;
    bool inStroke = false;
    for (int x = 0; x < ink.width; ++x) {
        int first = -1, last = -1;
        for (int y = 0; y < ink.height; ++y)
            if (ink(x, y)) {
                first = first < 0 ? y : first;
                last = y;
            }
        const bool stroke = first >= 0 && last - first + 1 >= kStrokeShare * ink.height && ink.height >= 5;
        strokes += stroke && !inStroke;
        inStroke = stroke;
    }

    const QString equals = cells == 3 ? QStringLiteral("===") : QStringLiteral("==");
    if (outside <= 1)
        return bars == 2 ? equals : QString();
    if (above == 0 || below == 0)
        return {};
    // An arrowhead: all the ink off the bars, above and below them, at one end.
    if (cells == 2 && shortOfRightEnd == 0)
        return bars == 1 ? QStringLiteral("->") : QStringLiteral("=>");
    if (cells == 2 && pastLeftEnd == 0 && bars == 1)
        return QStringLiteral("<-");
    // Two upright strokes crossing one bar: two plus signs.
    if (cells == 2 && bars == 1 && strokes == 2)
        return QStringLiteral("++");
    // A stroke slanting up to the right through two bars: "≠".
    if (bars == 2 && aboveX / above > belowX / below)
        return cells == 3 ? QStringLiteral("!==") : QStringLiteral("!=");
    return {};
}

QList<Line> withLigaturesRead(QList<Line> lines, const QImage& gray, double pitch) {
    if (gray.isNull() || pitch <= 0)
        return lines;
    for (Line& line : lines)
        for (Word& word : line) {
            const qsizetype count = word.symbols.size();
            if (count != word.starts.size() || count != word.centres.size())
                continue;
            for (qsizetype i = count - 1; i >= 0; --i) {
                const qsizetype start = word.starts[i];
                const qsizetype end = i + 1 < count ? word.starts[i + 1] : word.text.size();
                const QString character = word.text.mid(start, end - start);
                const QRect box = word.symbols[i];
                const int cells = int(std::lround(box.width() / pitch));
                if (cells < 2 || character.isEmpty() ||
                    std::any_of(character.begin(), character.end(),
                                [](QChar c) { return c.isLetterOrNumber(); }))
                    continue;
                const QRect area(box.left(), word.box.top(), box.width(), word.box.height());
                const QString ligature = ligatureDrawnIn(gray, area, cells);
                if (ligature.isEmpty() || ligature == character)
                    continue;
                // The ligature's characters, each in a cell of its own.
                word.text.replace(start, end - start, ligature);
                QList<QRect> boxes;
                QList<double> centres;
                QList<qsizetype> starts;
                for (qsizetype k = 0; k < ligature.size(); ++k) {
                    const int from = box.left() + int(std::lround(k * box.width() / double(ligature.size())));
                    const int to =
                        box.left() + int(std::lround((k + 1) * box.width() / double(ligature.size())));
                    boxes << QRect(from, box.top(), std::max(1, to - from), box.height());
                    centres << (from + to) / 2.0;
                    starts << start + k;
                }
                for (qsizetype k = i + 1; k < count; ++k)
                    word.starts[k] += ligature.size() - (end - start);
                word.symbols.remove(i);
                word.centres.remove(i);
                word.starts.remove(i);
                for (qsizetype k = ligature.size() - 1; k >= 0; --k) {
                    word.symbols.insert(i, boxes[k]);
                    word.centres.insert(i, centres[k]);
                    word.starts.insert(i, starts[k]);
                }
            }
        }
    return lines;
}

} // namespace morvale
