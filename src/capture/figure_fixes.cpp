#include "figure_fixes.h"

#include "picture_ink.h"

#include <QRegularExpression>

#include <algorithm>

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

} // namespace morvale
