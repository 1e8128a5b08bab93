#include "phantom_marks.h"

#include "picture_ink.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>

namespace morvale {

namespace {

// The marks seen written into blanks: bars, dashes and quotes, each a stroke or two thin enough for
// the language model to guess, and the Chinese models' full stop after the last word of a table's
// cell ("文件夹。").
bool isThinMark(const QString& text) {
    static const QString marks = QStringLiteral("_-\u2013\u2014=~'`\u2018\u2019\"\u201C\u201D\u3002");
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return marks.contains(c); });
}

// The columns of the glyph around x: ink (greys at or below `threshold`) connected to it through the
// rows of `rows` (a letter's body, above where an underscore would lie). Empty when there is no ink
// within a pixel of x.
std::pair<int, int> glyphColumns(const QImage& gray, const QRect& rows, int x, int threshold) {
    const QRect area = rows.intersected(gray.rect());
    const auto inked = [&](int column) {
        return column >= area.left() && column <= area.right() &&
               columnHasInk(gray, area, column, threshold + 1);
    };
    int start = x;
    if (!inked(start))
        start = inked(x - 1) ? x - 1 : inked(x + 1) ? x + 1 : -1;
    if (start < 0)
        return {1, 0};
    int left = start, right = start;
    while (inked(left - 1))
        --left;
    while (inked(right + 1))
        ++right;
    return {left, right};
}

Word pieceOf(const Word& word, qsizetype from, qsizetype to) {
    Word piece = word;
    piece.symbols = word.symbols.mid(from, to - from);
    piece.centres = word.centres.mid(from, to - from);
    piece.starts.clear();
    const qsizetype textStart = word.starts[from];
    const qsizetype textEnd = to < word.starts.size() ? word.starts[to] : word.text.size();
    piece.text = word.text.mid(textStart, textEnd - textStart);
    for (qsizetype j = from; j < to; ++j)
        piece.starts << word.starts[j] - textStart;
    piece.box = QRect();
    for (const QRect& symbol : piece.symbols)
        piece.box = piece.box.isNull() ? symbol : piece.box.united(symbol);
    piece.box.setTop(word.box.top());
    piece.box.setBottom(word.box.bottom());
    return piece;
}

} // namespace

QList<Line> withoutPhantomMarks(const QList<Line>& lines, const QImage& gray) {
    if (gray.isNull())
        return lines;
    // Faint marks count as ink: a light grey hyphen is still drawn.
    const int threshold = lineInkThreshold(gray);
    // A letter's own columns are its solid ink (Otsu's grey): the faint anti-aliased column between
    // it and a touching neighbour ("-4.8%") parts them.
    const int solid = std::min(threshold, otsuThreshold(gray));
    // The glyph of character i of a word: its solid ink in the upper two thirds of the word's rows
    // (a letter's body, above where an underscore under it would lie), and the anti-aliased column
    // on each side of it.
    const auto glyphOf = [&](const Word& word, qsizetype i) {
        const QRect body(word.box.left(), word.box.top(), word.box.width(),
                         std::max(1, word.box.height() * 2 / 3));
        const auto [left, right] = glyphColumns(gray, body, int(std::lround(word.centres[i])), solid);
        return left <= right ? std::pair(left - 1, right + 1) : std::pair(left, right);
    };
    QList<Line> result;
    for (const Line& line : lines) {
        Line kept;
        const bool ideographic = std::any_of(line.begin(), line.end(), [](const Word& word) {
            return std::any_of(word.text.begin(), word.text.end(), [](QChar c) {
                return c.script() == QChar::Script_Han || c.script() == QChar::Script_Hiragana ||
                       c.script() == QChar::Script_Katakana;
            });
        });
        for (qsizetype w = 0; w < line.size(); ++w) {
            const Word& word = line[w];
            // A word with no ink in its place was made up in a blank, whatever it reads as (seen: a
            // Hangul "ㆍ" in the gutter between two columns of a dark table, a "§" after a table's
            // last cell). The Chinese and Japanese models box their full-width punctuation up to a
            // glyph's width away from its ink, so signs among their characters are left to the
            // rules below.
            const bool signsAmongIdeographs =
                ideographic && !std::all_of(word.text.begin(), word.text.end(),
                                            [](QChar c) { return c.isLetterOrNumber(); });
            if (!signsAmongIdeographs) {
                const QRect place = word.box.intersected(gray.rect());
                if (!place.isEmpty() && !areaHasInk(gray, place, threshold + 1))
                    continue;
            }
            const qsizetype count = word.symbols.size();
            if (count == 0 || word.centres.size() != count || word.starts.size() != count) {
                kept << word;
                continue;
            }
            qsizetype firstLetter = 0;
            while (firstLetter < count && isThinMark(characterOf(word, firstLetter)))
                ++firstLetter;
            qsizetype lastLetter = count - 1;
            while (lastLetter >= 0 && isThinMark(characterOf(word, lastLetter)))
                --lastLetter;
            // A mark's own ink lies outside the letters beside it: the engine boxes a mark it made up
            // squeezed against a letter, or on top of it. Beside a word's marks, its first or last
            // letter; beside a word of marks only, the neighbouring words' nearest letters.
            QList<std::pair<int, int>> letters;
            if (firstLetter < count) {
                letters << glyphOf(word, firstLetter) << glyphOf(word, lastLetter);
            } else {
                if (w > 0 && !line[w - 1].centres.isEmpty())
                    letters << glyphOf(line[w - 1], line[w - 1].centres.size() - 1);
                if (w + 1 < line.size() && !line[w + 1].centres.isEmpty())
                    letters << glyphOf(line[w + 1], 0);
            }
            const auto phantom = [&](qsizetype i) {
                if (!isThinMark(characterOf(word, i)))
                    return false;
                QRect place = word.symbols[i];
                place.setTop(std::min(place.top(), word.box.top()));
                place.setBottom(std::max(place.bottom(), word.box.bottom()));
                place = place.intersected(gray.rect());
                for (int x = place.left(); x <= place.right(); ++x) {
                    const bool letter = std::any_of(letters.begin(), letters.end(), [x](const auto& glyph) {
                        return x >= glyph.first && x <= glyph.second;
                    });
                    if (!letter && columnHasInk(gray, place, x, threshold + 1))
                        return false;
                }
                return true;
            };
            qsizetype from = 0, to = count;
            while (from < to && phantom(from))
                ++from;
            while (to > from && phantom(to - 1))
                --to;
            if (from == to)
                continue;
            kept << (from == 0 && to == count ? word : pieceOf(word, from, to));
        }
        if (!kept.isEmpty())
            result << kept;
    }
    return result;
}

QList<Line> withoutFrameRims(const QList<Line>& lines, const QList<QRect>& frames) {
    if (frames.isEmpty())
        return lines;
    // A sign, or a letter or figure boxed as a thin upright stroke (no wider than a third of its
    // height) or as a speck (a quarter of the frame's height): a side's anti-aliased edge or a rounded
    // corner read as "l" or "i". The frame's label is taller.
    const auto inRim = [&](QChar c, const QRect& symbol) {
        const QPoint centre = symbol.center();
        return std::any_of(frames.begin(), frames.end(), [&](const QRect& frame) {
            // A label's padding inside the frame is a quarter of its height or more.
            const int margin = std::max(2, frame.height() / 4);
            const bool mark = !c.isLetterOrNumber() || symbol.width() * 3 <= symbol.height() ||
                              symbol.height() * 4 <= frame.height();
            return mark && centre.y() >= frame.top() - margin && centre.y() <= frame.bottom() + margin &&
                   centre.x() >= frame.left() - margin && centre.x() <= frame.right() + margin &&
                   (centre.x() < frame.left() + margin || centre.x() > frame.right() - margin);
        });
    };
    QList<Line> result;
    for (const Line& line : lines) {
        Line kept;
        for (const Word& word : line) {
            const qsizetype count = word.starts.size();
            if (word.symbols.size() != count || word.centres.size() != count || count != word.text.size()) {
                kept << word;
                continue;
            }
            const auto rim = [&](qsizetype i) { return inRim(word.text.at(i), word.symbols[i]); };
            qsizetype from = 0, to = count;
            while (from < to && rim(from))
                ++from;
            while (to > from && rim(to - 1))
                --to;
            if (from == to)
                continue;
            kept << (from == 0 && to == count ? word : pieceOf(word, from, to));
        }
        if (!kept.isEmpty())
            result << kept;
    }
    return result;
}

QList<Line> withGlyphsReadOnce(QList<Line> lines) {
    const auto twice = [](QChar a, QChar b) {
        const auto round = [](QChar c) { return c == u'0' || c == u'O' || c == u'o'; };
        return (a.isLetter() && a != b && a.toLower() == b.toLower()) || (round(a) && round(b) && a != b);
    };
    // A one and a bar over the same ink ("eth1l" for "eth1", the "l" boxed around the "1"), either
    // boxed within the other.
    const auto oneAndBar = [](QChar a, QChar b) {
        const auto bar = [](QChar c) { return c == u'l' || c == u'I' || c == u'|'; };
        return (a == u'1' && bar(b)) || (bar(a) && b == u'1');
    };
    for (Line& line : lines)
        for (Word& word : line) {
            if (word.symbols.size() != word.starts.size() || word.centres.size() != word.starts.size())
                continue;
            for (qsizetype i = word.symbols.size() - 1; i >= 1; --i) {
                const QRect &first = word.symbols[i - 1], &second = word.symbols[i];
                const qsizetype end = i + 1 < word.starts.size() ? word.starts[i + 1] : word.text.size();
                const QChar a = word.text.at(word.starts[i - 1]), b = word.text.at(word.starts[i]);
                const bool secondWithin = second.left() >= first.left() && second.right() <= first.right();
                const bool firstWithin = first.left() >= second.left() && first.right() <= second.right();
                if (end - word.starts[i] != 1 || word.starts[i] - word.starts[i - 1] != 1 ||
                    !((secondWithin && twice(a, b)) || ((secondWithin || firstWithin) && oneAndBar(a, b))))
                    continue;
                word.text.remove(word.starts[i], 1);
                word.symbols.removeAt(i);
                word.centres.removeAt(i);
                word.starts.removeAt(i);
                for (qsizetype k = i; k < word.starts.size(); ++k)
                    --word.starts[k];
            }
        }
    return lines;
}

} // namespace morvale
