#include "figure_fixes.h"

#include "accent_marks.h"
#include "picture_ink.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace morvale {

namespace {

// The ink between two neighbouring characters of `area`: from each one's centre outwards to its first
// blank column, then the columns with ink left between those. `box` is null when there are none;
// `runs` counts the separate runs of such columns; `from` and `to` are the two blank columns.
struct InkBetween {
    QRect box;
    int runs = 0;
    int from = 0, to = 0;
};

InkBetween inkBetween(const QImage& gray, const QRect& area, int threshold, double leftCentre,
                      double rightCentre) {
    InkBetween between;
    int from = int(leftCentre), to = int(rightCentre);
    while (from < to && from <= area.right() && columnHasInk(gray, area, from, threshold))
        ++from;
    while (to > from && to >= area.left() && columnHasInk(gray, area, to, threshold))
        --to;
    between.from = from;
    between.to = to;
    bool inRun = false;
    for (int x = from + 1; x < to; ++x) {
        int top = 0, bottom = 0;
        const bool ink = columnHasInk(gray, area, x, threshold, &top, &bottom);
        between.runs += ink && !inRun;
        inRun = ink;
        if (ink)
            between.box = between.box.united(QRect(QPoint(x, top), QPoint(x, bottom)));
    }
    return between;
}

// How a speck of ink is drawn: its rows and columns holding ink at a grey a quarter of the way from
// the ground to the speck's darkest, so that an anti-aliased tail counts whatever the contrast.
// `seed`: the speck's box at the word's ink grey, which its columns keep to: at fainter greys the edges
// of the digits beside it reach into the blank columns around it. Its rows stay within `within`.
QRect speckExtent(const QImage& gray, const QRect& seed, const QRect& within) {
    const QRect around = seed.adjusted(0, -seed.height(), 0, seed.height() * 2).intersected(within);
    const auto [darkest, lightest] = greyRange(gray, around);
    const int threshold = lightest - (lightest - darkest) / 4;
    const auto rowHasInk = [&](int y) {
        for (int x = around.left(); x <= around.right(); ++x)
            if (gray.constScanLine(y)[x] < threshold)
                return true;
        return false;
    };
    int top = seed.top(), bottom = seed.bottom();
    while (top > around.top() && rowHasInk(top - 1))
        --top;
    while (bottom < around.bottom() && rowHasInk(bottom + 1))
        ++bottom;
    int left = around.right() + 1, right = around.left() - 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            if (gray.constScanLine(y)[x] < threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return left <= right ? QRect(QPoint(left, top), QPoint(right, bottom)) : seed;
}

} // namespace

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
            for (qsizetype i = word.symbols.size() - 1; i >= 1; --i) {
                const QChar before = word.text.at(word.starts[i - 1]), after = word.text.at(word.starts[i]);
                if (!before.isDigit() || !after.isDigit())
                    continue;
                const QRect speck =
                    inkBetween(gray, area, threshold, word.centres[i - 1], word.centres[i]).box;
                const int height = area.height();
                if (speck.isNull() || speck.top() < area.top() + height * 3 / 4 ||
                    speck.width() > height / 3 || speck.height() > height / 3)
                    continue;
                word.text.insert(word.starts[i], QLatin1Char('.'));
                word.symbols.insert(i, speck);
                word.centres.insert(i, (speck.left() + speck.right() + 1) / 2.0);
                word.starts.insert(i, word.starts[i]);
                for (qsizetype j = i + 1; j < word.starts.size(); ++j)
                    ++word.starts[j];
            }
        }
    return lines;
}

QList<Line> withSeparatorsByShape(QList<Line> lines, const QImage& gray) {
    const auto isSeparator = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); };
    for (Line& line : lines)
        for (Word& word : line) {
            if (word.symbols.size() != word.starts.size() || word.centres.size() != word.starts.size())
                continue;
            // Down to below the digits, where a comma's tail is, and no further than a third of the
            // word's height.
            const QRect area = word.box.adjusted(0, 0, 0, word.box.height() / 3).intersected(gray.rect());
            if (area.height() < 6)
                continue;
            const int threshold = inkThreshold(gray, area, 3);
            const auto charAt = [&](qsizetype i) { return word.text.at(word.starts[i]); };
            // The digits' rows: the medians of their boxes' bottoms and heights.
            QList<int> bottoms, heights;
            for (qsizetype i = 0; i < word.symbols.size(); ++i)
                if (charAt(i).isDigit()) {
                    bottoms << word.symbols[i].bottom();
                    heights << word.symbols[i].height();
                }
            if (bottoms.size() < 2)
                continue;
            std::sort(bottoms.begin(), bottoms.end());
            std::sort(heights.begin(), heights.end());
            const int baseline = bottoms[bottoms.size() / 2];
            const int height = heights[heights.size() / 2];
            if (height < 5)
                continue;
            for (qsizetype i = word.symbols.size() - 2; i >= 1; --i) {
                // A run of one or two separators between two digits.
                if (!charAt(i - 1).isDigit() || !isSeparator(charAt(i)))
                    continue;
                qsizetype next = i + 1;
                if (next < word.symbols.size() && isSeparator(charAt(next)))
                    ++next;
                if (next >= word.symbols.size() || !charAt(next).isDigit())
                    continue;
                // One speck between the two digits, its columns in one run, small, on the digits' row.
                const InkBetween between =
                    inkBetween(gray, area, threshold, word.centres[i - 1], word.centres[next]);
                const QRect seed = between.box;
                if (between.runs != 1 || seed.width() > height / 3 || seed.top() < baseline - height / 2 ||
                    seed.bottom() < baseline - 1 || seed.height() > height / 2)
                    continue;
                // A comma with its tail is a third of the digits' height tall or more and half as tall
                // again as it is wide (at 13 pixels, digits of 11 rows: a comma of 2 by 4, its tail two
                // faint greys); a point is a fifth of their height or less. Bitmap fonts draw a point
                // as a square block (3 by 3 beside digits of 9 rows), but a smoothed comma at small
                // sizes is a blot as wide as it is tall too: the square counts where its edges are hard.
                // Between the two, the engine's reading stays.
                const QRect speck = speckExtent(
                    gray, seed,
                    QRect(QPoint(between.from + 1, area.top()), QPoint(between.to - 1, area.bottom())));
                const double tall = double(speck.height()) / height;
                const double aspect = double(speck.height()) / speck.width();
                const bool comma = tall >= 0.3 && aspect >= 1.5;
                if (!comma && tall > 0.23 && !(aspect <= 1.2 && hardEdged(gray, speck)))
                    continue;
                const QChar shape = comma ? QLatin1Char(',') : QLatin1Char('.');
                if (next == i + 1 && charAt(i) == shape)
                    continue;
                // The run becomes the one separator the picture shows.
                const qsizetype at = word.starts[i], length = word.starts[next] - at;
                word.text.replace(at, length, shape);
                word.symbols[i] = speck;
                word.centres[i] = (speck.left() + speck.right() + 1) / 2.0;
                for (qsizetype j = next; j < word.starts.size(); ++j)
                    word.starts[j] -= length - 1;
                if (next == i + 2) {
                    word.symbols.removeAt(i + 1);
                    word.centres.removeAt(i + 1);
                    word.starts.removeAt(i + 1);
                }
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

// How wide a ring-shaped glyph is against its height, measured across its middle rows only, for a
// glyph that touches a neighbour (DejaVu Sans at 12 px joins the arm of an "r" to the zero after it,
// and kerning does the same elsewhere): a neighbour's arm or bowl joins a zero near the top or the
// foot of the x-height, while across the middle of the figure height only the ring's two sides have
// ink. Each side's edge pixel counts as the part of it the ink covers, and the narrowest of those
// rows is the ring's width: an "e"'s bowl or an "n"'s arch may still touch the zero on some of them
// (Cantarell at 12 and 13 px touches on all but one). Nothing unless the centre column holds the
// ring's top and bottom with a blank between them (a round glyph's hole).
std::optional<double> aspectOfRingMiddle(const QImage& gray, const QRect& rows, double centre, int left,
                                         int right, const Darkness& darkness) {
    constexpr double kEdge = 0.15;
    constexpr double kFigureHeightShare = 0.8;
    const int x = int(std::lround(centre));
    if (x <= left || x >= right)
        return std::nullopt;
    // Down the centre column: the ring's top stroke, its hole, its bottom stroke.
    const auto ink = [&](int y) { return darkness.at(gray, x, y) >= kEdge; };
    int y = rows.top();
    while (y <= rows.bottom() && !ink(y))
        ++y;
    const int top = y;
    while (y <= rows.bottom() && ink(y))
        ++y;
    const int holeTop = y;
    while (y <= rows.bottom() && !ink(y))
        ++y;
    if (y > rows.bottom() || y == holeTop)
        return std::nullopt;
    while (y < rows.bottom() && ink(y + 1))
        ++y;
    const int bottom = y;
    const double height = bottom - top - 1 + darkness.at(gray, x, top) + darkness.at(gray, x, bottom);
    if (height < 6)
        return std::nullopt;
    // As tall as the word's tallest letters, as figures are: a round letter joined to its neighbour
    // ("to" in "photos", "Co") is an x-height shorter.
    int wordTop = rows.top();
    const auto rowHasInk = [&](int row) {
        for (int column = rows.left(); column <= rows.right(); ++column)
            if (darkness.at(gray, column, row) >= 0.5)
                return true;
        return false;
    };
    while (wordTop < top && !rowHasInk(wordTop))
        ++wordTop;
    if (bottom - top + 1 < kFigureHeightShare * (bottom - wordTop + 1))
        return std::nullopt;
    double narrowest = std::numeric_limits<double>::infinity();
    const int span = bottom - top + 1;
    for (int row = top + span * 2 / 5; row <= bottom - span * 2 / 5; ++row) {
        // From the hole outwards: through the side's ink to the first blank column. The engine's
        // centre may lie a pixel or two off the hole, on the inside of a side.
        const auto blank = [&](int column) {
            return column > left && column < right && darkness.at(gray, column, row) < kEdge;
        };
        int hole = x;
        for (int step = 1; step <= 2 && !blank(hole); ++step)
            hole = blank(x - step) ? x - step : x + step;
        if (!blank(hole))
            return std::nullopt;
        int x0 = hole, x1 = hole;
        while (x0 > left && darkness.at(gray, x0, row) < kEdge)
            --x0;
        while (x0 > left && darkness.at(gray, x0 - 1, row) >= kEdge)
            --x0;
        while (x1 < right && darkness.at(gray, x1, row) < kEdge)
            ++x1;
        while (x1 < right && darkness.at(gray, x1 + 1, row) >= kEdge)
            ++x1;
        if (x0 == hole || x1 == hole)
            return std::nullopt;
        // A row where a neighbour runs on into the ring reaches the limits: it says nothing.
        if (x0 <= left || x1 >= right)
            continue;
        narrowest =
            std::min(narrowest, x1 - x0 - 1 + darkness.at(gray, x0, row) + darkness.at(gray, x1, row));
    }
    return std::isfinite(narrowest) ? std::optional<double>(narrowest / height) : std::nullopt;
}

} // namespace

// The engine's language model turns a zero inside a word into a letter. Their glyphs differ plainly:
// in every proportional font measured (DejaVu, Noto, Liberation, Cantarell, Carlito, Nimbus Sans,
// DejaVu Serif, Noto Sans Bold) a zero's ink is 0.63-0.71 as wide as it is tall, an "O" 0.90-0.97
// and an "o" 0.86-0.95. In screen pictures of 11 to 16 pixels, measured with their anti-aliased
// edges, the zeros the engine read as letters came to 0.64-0.66 and the narrowest of 257 real "o"s
// to 0.75. Zeros in Qt's and a browser's tables at 13 px, read as "O", came to 0.72-0.74, where the
// narrowest real "O" (a capital, as tall as a zero) measured 0.79.
bool drawnAsZero(const Word& word, qsizetype i, const QImage& gray) {
    constexpr double kWidestZero = 0.72;
    constexpr double kWidestZeroForCapital = 0.76;
    constexpr double kWidestJoinedZero = 0.8;
    // Narrower than this is a bar ("l", "1"), which the engine's box may have put the centre on.
    constexpr double kNarrowestZero = 0.5;
    constexpr int kBeyondBox = 3;
    if (gray.isNull() || i < 0 || i >= word.symbols.size() || word.symbols.size() != word.starts.size() ||
        word.centres.size() != word.starts.size())
        return false;
    const QRect rows = word.box.adjusted(0, -1, 0, 1).intersected(gray.rect());
    if (rows.height() < 6)
        return false;
    const auto [darkest, lightest] = greyRange(gray, rows);
    if (lightest - darkest < 64)
        return false;
    const Darkness darkness{darkest, lightest};
    // Up to halfway to each neighbour's centre: a glyph that reaches that far touches it. At the
    // word's ends, a little past its box, which may cut an anti-aliased edge.
    const int left = std::max(0, i > 0 ? int(std::floor((word.centres[i - 1] + word.centres[i]) / 2))
                                       : rows.left() - kBeyondBox);
    const int right =
        std::min(gray.width() - 1, i + 1 < word.symbols.size()
                                       ? int(std::ceil((word.centres[i] + word.centres[i + 1]) / 2))
                                       : rows.right() + kBeyondBox);
    std::optional<double> aspect = aspectOfGlyph(gray, rows, word.centres[i], left, right, darkness);
    const bool capital = word.text.at(word.starts[i]) == QLatin1Char('O');
    double widest = capital ? kWidestZeroForCapital : kWidestZero;
    if (!aspect && capital) {
        // Joined to a neighbour: measured across the middle, where a neighbour does not reach. The
        // limits reach a little further for it, as the neighbour's centre may be the engine's guess.
        // Only for a capital: where the engine read a small "o", the glyph beside it may be the one
        // measured (the open side of a "C" runs into the "o" of "Column": 0.55).
        const int width = right - left;
        aspect = aspectOfRingMiddle(gray, rows, word.centres[i], std::max(0, left - width / 2),
                                    std::min(gray.width() - 1, right + width / 2), darkness);
        // Measured across its middle, with no small "o" to be told from (a capital is 0.90 and up).
        widest = kWidestJoinedZero;
    }
    return aspect && *aspect >= kNarrowestZero && *aspect <= widest;
}

QList<Line> withKeysByShape(QList<Line> lines, const QImage& gray) {
    // The key after a shortcut's modifiers ("Ctrl+", "Ctrl+Shift+"): a round glyph read as "0" or
    // "O", or twice over ("0O", one glyph boxed as two).
    static const QRegularExpression shortcut(QStringLiteral("^([A-Z][a-z]+\\+)+([0Oo]{1,2})$"));
    constexpr double kNarrowestO = 0.8;
    if (gray.isNull())
        return lines;
    for (Line& line : lines)
        for (Word& word : line) {
            const QRegularExpressionMatch match = shortcut.match(word.text);
            const qsizetype count = word.symbols.size();
            if (!match.hasMatch() || count != word.starts.size() || count != word.centres.size() ||
                count != word.text.size())
                continue;
            const qsizetype key = match.capturedStart(2);
            const QRect rows = word.box.adjusted(0, -1, 0, 1).intersected(gray.rect());
            const auto [darkest, lightest] = greyRange(gray, rows);
            if (key < 1 || rows.height() < 6 || lightest - darkest < 64)
                continue;
            // The key's glyph: from halfway to the "+" before it to a little past the word's end.
            const int left = int(std::floor((word.centres[key - 1] + word.centres[key]) / 2));
            const int right = std::min(gray.width() - 1, rows.right() + 3);
            const Darkness darkness{darkest, lightest};
            std::optional<double> aspect =
                aspectOfGlyph(gray, rows, word.centres[key], left, right, darkness);
            double widestZero = 0.72, narrowestO = kNarrowestO;
            if (!aspect) {
                // Joined to the "+" before it: measured across the ring's middle, as a zero joined
                // to a neighbour is (a capital 0.90 and up there).
                aspect =
                    aspectOfRingMiddle(gray, rows, word.centres[key], std::max(0, left - 2), right, darkness);
                widestZero = 0.8;
                narrowestO = 0.9;
            }
            if (!aspect || *aspect < 0.5 || (*aspect > widestZero && *aspect < narrowestO))
                continue;
            const QChar drawn = *aspect >= narrowestO ? QLatin1Char('O') : QLatin1Char('0');
            word.text = word.text.left(key) + drawn;
            word.symbols[key] = word.symbols.mid(key).size() > 1
                                    ? word.symbols[key].united(word.symbols.last())
                                    : word.symbols[key];
            word.symbols.resize(key + 1);
            word.starts.resize(key + 1);
            word.centres.resize(key + 1);
            word.centres[key] = word.symbols[key].center().x();
        }
    return lines;
}

QList<Line> withDollarSignsByShape(QList<Line> lines, const QImage& gray) {
    if (gray.isNull())
        return lines;
    const int threshold = otsuThreshold(gray);
    for (Line& line : lines) {
        std::optional<std::optional<LineInk>> ink; // measured when the line has an "S" or "s"
        for (Word& word : line) {
            if (word.symbols.size() != word.starts.size() || word.starts.size() != word.text.size() ||
                !word.text.contains(QLatin1Char('s'), Qt::CaseInsensitive))
                continue;
            if (!ink)
                ink = lineInk(line, gray, threshold);
            if (!*ink)
                break;
            const LineInk& band = **ink;
            const int xHeight = band.baseline - band.xTop + 1;
            for (qsizetype i = 0; i < word.text.size(); ++i) {
                const QChar read = word.text[i];
                if (read.toLower() != QLatin1Char('s'))
                    continue;
                const QRect box = word.symbols[i].intersected(gray.rect());
                // The glyph's rows, and those in which its middle column holds ink: an "S" crosses it
                // with its arcs and spine only, a dollar sign's stroke runs down through its counters.
                int top = -1, bottom = -1, crossed = 0;
                const int centre = box.left() + box.width() / 2;
                for (int y = box.top(); y <= box.bottom(); ++y) {
                    const QRect row(box.left(), y, box.width(), 1);
                    if (!areaHasInk(gray, row, band.threshold + 1))
                        continue;
                    top = top < 0 ? y : top;
                    bottom = y;
                    crossed += columnHasInk(gray, row, centre, band.threshold + 1);
                }
                // Taller than a capital too: its stroke stands out above and below the "S" (capitals
                // are 1.33 to 1.43 of the x-height in the terminal fonts measured, dollar signs 1.57
                // to 1.71).
                if (top >= 0 && bottom - top + 1 >= 1.5 * xHeight && crossed >= bottom - top)
                    word.text[i] = QLatin1Char('$');
            }
        }
    }
    return lines;
}

// A monospaced font draws its "O" as narrow as its zero, so a word of capitals (inline code,
// "NOTEBOOK_CACHE_DIR") keeps its "O"s.
QList<Line> withZerosByShape(QList<Line> lines, const QImage& gray) {
    if (gray.isNull())
        return lines;
    return withGlyphsRedrawn(std::move(lines), [&](const Word& word, qsizetype i) {
        const QChar c = word.text.at(word.starts[i]);
        return (c == QLatin1Char('O') || c == QLatin1Char('o')) && i < word.symbols.size() &&
                       drawnAsZero(word, i, gray)
                   ? QLatin1Char('0')
                   : QChar();
    });
}

} // namespace morvale
