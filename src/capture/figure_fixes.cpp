#include "figure_fixes.h"

#include "picture_ink.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace morvale {

// Tesseract drops the decimal point of small numbers now and then ("1.5" read as "15"): between two
// digits it read side by side, a speck of ink in the lowest quarter of the digits' height, clear of
// both digits, is a point.
QList<Line> withDecimalPointsFound(QList<Line> lines, const QImage& gray) {
    for (Line& line : lines)
        for (Word& word : line) {
            const QRect area = word.box.intersected(gray.rect());
            if (area.height() < 6)
                continue;
            const int threshold = inkThreshold(gray, area, 3);
            const auto inkInColumn = [&](int x, int* top, int* bottom) {
                return columnHasInk(gray, area, x, threshold, top, bottom);
            };
            for (qsizetype i = word.symbols.size() - 1; i >= 1; --i) {
                const QChar before = word.text.at(word.starts[i - 1]), after = word.text.at(word.starts[i]);
                if (!before.isDigit() || !after.isDigit())
                    continue;
                // From each digit's centre outwards to its first blank column.
                int from = int(word.centres[i - 1]), to = int(word.centres[i]);
                int top = 0, bottom = 0;
                while (from < to && from <= area.right() && inkInColumn(from, &top, &bottom))
                    ++from;
                while (to > from && to >= area.left() && inkInColumn(to, &top, &bottom))
                    --to;
                int speckTop = area.bottom() + 1, speckBottom = -1, speckLeft = -1, speckRight = -1;
                for (int x = from + 1; x < to; ++x)
                    if (inkInColumn(x, &top, &bottom)) {
                        speckTop = std::min(speckTop, top);
                        speckBottom = std::max(speckBottom, bottom);
                        speckLeft = speckLeft < 0 ? x : speckLeft;
                        speckRight = x;
                    }
                const int height = area.height();
                if (speckLeft < 0 || speckTop < area.top() + height * 3 / 4 ||
                    speckRight - speckLeft + 1 > height / 3 || speckBottom - speckTop + 1 > height / 3)
                    continue;
                const QRect speck(QPoint(speckLeft, speckTop), QPoint(speckRight, speckBottom));
                word.text.insert(word.starts[i], QLatin1Char('.'));
                word.symbols.insert(i, speck);
                word.centres.insert(i, (speckLeft + speckRight + 1) / 2.0);
                word.starts.insert(i, word.starts[i]);
                for (qsizetype j = i + 1; j < word.starts.size(); ++j)
                    ++word.starts[j];
            }
        }
    return lines;
}

bool isNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[-+−]?[0-9][0-9.,]*%?$"));
    return number.match(text).hasMatch();
}

// A lone zero in a row of figures comes back as a letter ("O", "Oo", "QO"): the engine reads one
// character without neighbours by its shape alone, and its language model prefers letters. Where
// the rest of the row is figures, such a word is zeros, one per glyph in the picture.
QList<Line> withZerosInRowsOfNumbers(QList<Line> lines, const QImage& gray) {
    static const QRegularExpression letters(QStringLiteral("^[OoQD]{1,3}$"));
    for (Line& line : lines) {
        const auto figures =
            std::count_if(line.begin(), line.end(), [](const Word& w) { return isNumber(w.text); });
        if (figures < 2)
            continue;
        for (Word& word : line) {
            if (!letters.match(word.text).hasMatch())
                continue;
            // Glyphs: runs of columns with ink in the word's box.
            const QRect area = word.box.intersected(gray.rect());
            const int threshold = inkThreshold(gray, area, 3);
            int glyphs = 0;
            bool inGlyph = false;
            for (int x = area.left(); x <= area.right(); ++x) {
                const bool ink = columnHasInk(gray, area, x, threshold);
                glyphs += ink && !inGlyph;
                inGlyph = ink;
            }
            if (glyphs < 1 || glyphs > word.text.size())
                continue;
            Word zeros;
            zeros.spaceBefore = word.spaceBefore;
            zeros.baseline = word.baseline;
            zeros.box = word.box;
            zeros.text = QString(glyphs, QLatin1Char('0'));
            for (int i = 0; i < glyphs; ++i) {
                const int left = word.box.left() + word.box.width() * i / glyphs;
                const int right = word.box.left() + word.box.width() * (i + 1) / glyphs - 1;
                zeros.symbols << QRect(QPoint(left, word.box.top()), QPoint(right, word.box.bottom()));
                zeros.centres << (left + right + 1) / 2.0;
                zeros.starts << i;
            }
            word = zeros;
        }
    }
    return lines;
}

namespace {

// How much ink a pixel holds between the ground's grey (0) and the ink's (1).
struct Darkness {
    int ink = 0, ground = 255;
    double at(const QImage& gray, int x, int y) const {
        return std::clamp(double(ground - gray.constScanLine(y)[x]) / std::max(1, ground - ink), 0.0, 1.0);
    }
};

// A glyph's width over its height, each counted in pixels of ink with anti-aliased edges as the part
// of a pixel they cover; nothing when the glyph around `centre` touches a neighbour (no blank column
// after `left` or before `right`, both columns of the picture) or has a blank row inside. `rows`:
// the line's rows.
std::optional<double> aspectOfGlyph(const QImage& gray, const QRect& rows, double centre, int left, int right,
                                    const Darkness& darkness) {
    constexpr double kEdge = 0.15; // less than this in a column or row is blank
    const auto columnInk = [&](int x) {
        double most = 0;
        for (int y = rows.top(); y <= rows.bottom(); ++y)
            most = std::max(most, darkness.at(gray, x, y));
        return most;
    };
    int x0 = int(std::lround(centre));
    if (x0 <= left || x0 >= right)
        return std::nullopt;
    // The engine's centre may fall on the blank inside the loop; the glyph's ink is near it.
    if (columnInk(x0) < kEdge)
        return std::nullopt;
    int x1 = x0;
    while (x0 > left && columnInk(x0 - 1) >= kEdge)
        --x0;
    while (x1 < right && columnInk(x1 + 1) >= kEdge)
        ++x1;
    if (x0 <= left || x1 >= right)
        return std::nullopt;
    double width = 0;
    for (int x = x0; x <= x1; ++x)
        width += columnInk(x);
    double height = 0;
    int top = -1, bottom = -1;
    QList<double> rowInk;
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        double most = 0;
        for (int x = x0; x <= x1; ++x)
            most = std::max(most, darkness.at(gray, x, y));
        rowInk << most;
        if (most >= kEdge) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    if (top < 0)
        return std::nullopt;
    for (int y = top; y <= bottom; ++y) {
        const double ink = rowInk[y - rows.top()];
        if (ink < kEdge)
            return std::nullopt;
        height += ink;
    }
    return height > 0 ? std::optional<double>(width / height) : std::nullopt;
}

} // namespace

// The engine's language model turns a zero inside a word into a letter. Their glyphs differ plainly:
// in every proportional font measured (DejaVu, Noto, Liberation, Cantarell, Carlito, Nimbus Sans,
// DejaVu Serif, Noto Sans Bold) a zero's ink is 0.63-0.71 as wide as it is tall, an "O" 0.90-0.97
// and an "o" 0.86-0.95. In screen pictures of 11 to 16 pixels, measured with their anti-aliased
// edges, the zeros the engine read as letters came to 0.64-0.66 and the narrowest of 257 real "o"s
// to 0.75. A monospaced font draws its "O" as narrow as its zero, so a word of capitals (inline code,
// "NOTEBOOK_CACHE_DIR") keeps its "O"s.
QList<Line> withZerosByShape(QList<Line> lines, const QImage& gray) {
    constexpr double kWidestZero = 0.72;
    // Narrower than this is a bar ("l", "1"), which the engine's box may have put the centre on.
    constexpr double kNarrowestZero = 0.5;
    constexpr int kBeyondBox = 3;
    if (gray.isNull())
        return lines;
    for (Line& line : lines)
        for (Word& word : line) {
            if (word.symbols.size() != word.starts.size() || word.centres.size() != word.starts.size())
                continue;
            const QRect rows = word.box.adjusted(0, -1, 0, 1).intersected(gray.rect());
            if (rows.height() < 6)
                continue;
            const auto [darkest, lightest] = greyRange(gray, rows);
            if (lightest - darkest < 64)
                continue;
            const Darkness darkness{darkest, lightest};
            const bool capitals =
                std::none_of(word.text.begin(), word.text.end(),
                             [](QChar c) { return c.isDigit() || c.isLower(); }) &&
                std::count_if(word.text.begin(), word.text.end(), [](QChar c) { return c.isUpper(); }) > 1;
            if (capitals)
                continue;
            for (qsizetype i = 0; i < word.symbols.size(); ++i) {
                const QChar c = word.text.at(word.starts[i]);
                if (c != QLatin1Char('O') && c != QLatin1Char('o'))
                    continue;
                const qsizetype length =
                    (i + 1 < word.starts.size() ? word.starts[i + 1] : word.text.size()) - word.starts[i];
                if (length != 1)
                    continue;
                // Up to halfway to each neighbour's centre: a glyph that reaches that far touches it.
                // At the word's ends, a little past its box, which may cut an anti-aliased edge.
                const int left = i > 0 ? int(std::floor((word.centres[i - 1] + word.centres[i]) / 2))
                                       : rows.left() - kBeyondBox;
                const int right = i + 1 < word.symbols.size()
                                      ? int(std::ceil((word.centres[i] + word.centres[i + 1]) / 2))
                                      : rows.right() + kBeyondBox;
                const auto aspect = aspectOfGlyph(gray, rows, word.centres[i], std::max(left, 0),
                                                  std::min(right, gray.width() - 1), darkness);
                if (aspect && *aspect >= kNarrowestZero && *aspect <= kWidestZero)
                    word.text[word.starts[i]] = QLatin1Char('0');
            }
        }
    return lines;
}

} // namespace morvale
