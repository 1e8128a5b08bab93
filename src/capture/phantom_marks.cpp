#include "phantom_marks.h"

#include "picture_ink.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace morvale {

namespace {

// The marks seen written into blanks: bars, dashes and quotes, each a stroke or two thin enough for
// the language model to guess.
bool isThinMark(const QString& text) {
    static const QString marks = QStringLiteral("_-\u2013\u2014=~'`\u2018\u2019\"\u201C\u201D");
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return marks.contains(c); });
}

bool hasInk(const QImage& gray, const QRect& area, int threshold) {
    const QRect inside = area.intersected(gray.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (row[x] <= threshold)
                return true;
    }
    return false;
}

QString characterAt(const Word& word, qsizetype i) {
    const qsizetype end = i + 1 < word.starts.size() ? word.starts[i + 1] : word.text.size();
    return word.text.mid(word.starts[i], end - word.starts[i]);
}

// The columns where character i of the word would have its ink: its box, less the half of the way to
// a neighbour's centre that the neighbour's glyph may fill (the engine's boxes overlap at the edges).
QRect placeOf(const Word& word, qsizetype i) {
    QRect place = word.symbols[i];
    if (i > 0)
        place.setLeft(std::max(place.left(), int(std::ceil((word.centres[i - 1] + word.centres[i]) / 2))));
    if (i + 1 < word.symbols.size())
        place.setRight(std::min(place.right(), int(std::floor((word.centres[i] + word.centres[i + 1]) / 2))));
    place.setTop(std::min(place.top(), word.box.top()));
    place.setBottom(std::max(place.bottom(), word.box.bottom()));
    return place;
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
    QList<Line> result;
    for (const Line& line : lines) {
        Line kept;
        for (const Word& word : line) {
            const qsizetype count = word.symbols.size();
            if (count == 0 || word.centres.size() != count || word.starts.size() != count) {
                kept << word;
                continue;
            }
            const auto phantom = [&](qsizetype i) {
                return isThinMark(characterAt(word, i)) && !hasInk(gray, placeOf(word, i), threshold);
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

} // namespace morvale
