#include "ellipsis_dots.h"

#include "picture_ink.h"

#include <algorithm>
#include <cmath>

namespace morvale {

namespace {

constexpr QChar kEllipsis(0x2026);

bool ofScriptsWithMiddleEllipsis(const Line& line) {
    return std::any_of(line.begin(), line.end(), [](const Word& word) { return hasIdeographs(word.text); });
}

// The three dots' place: pieces of ink no bigger than a fifth of the line's height each way, of one
// size, on one row, evenly spaced a dot's width or more apart, with their row in the middle third of
// the line's rows.
QList<QRect> middleEllipses(const QImage& gray, const QRect& rows, int threshold) {
    QList<QRect> found;
    const std::vector<InkPiece> pieces = inkPiecesIn(gray, rows, threshold);
    QList<QRect> dots;
    const int most = std::max(2, rows.height() / 5);
    for (const InkPiece& piece : pieces)
        if (piece.box.width() <= most && piece.box.height() <= most)
            dots << piece.box;
    std::sort(dots.begin(), dots.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    const double middleTop = rows.top() + rows.height() / 3.0,
                 middleBottom = rows.top() + rows.height() * 2 / 3.0;
    for (qsizetype i = 0; i + 2 < dots.size(); ++i) {
        const QRect a = dots[i], b = dots[i + 1], c = dots[i + 2];
        const auto near = [](int x, int y) { return std::abs(x - y) <= 1; };
        const int gap1 = b.left() - a.right(), gap2 = c.left() - b.right();
        const double row = (a.center().y() + b.center().y() + c.center().y()) / 3.0;
        if (near(a.width(), b.width()) && near(b.width(), c.width()) && near(a.height(), c.height()) &&
            near(a.center().y(), b.center().y()) && near(b.center().y(), c.center().y()) && gap1 >= 2 &&
            near(gap1, gap2) && gap1 <= 4 * std::max(a.width(), 2) && row >= middleTop &&
            row <= middleBottom) {
            found << a.united(c);
            i += 2;
        }
    }
    return found;
}

} // namespace

QList<Line> withMiddleEllipsesFound(QList<Line> lines, const QImage& gray) {
    if (gray.isNull())
        return lines;
    const int threshold = lineInkThreshold(gray);
    for (Line& line : lines) {
        if (line.isEmpty() || !ofScriptsWithMiddleEllipsis(line))
            continue;
        // The line's rows: those of its ideographs, which fill the line's height.
        QRect rows;
        for (const Word& word : line)
            if (hasIdeographs(word.text))
                rows = rows.isNull() ? word.box : rows.united(word.box);
        rows = QRect(0, rows.top(), gray.width(), rows.height()).intersected(gray.rect());
        if (rows.height() < 8)
            continue;
        for (const QRect& dots : middleEllipses(gray, rows, threshold)) {
            // The characters the engine read over the dots (their boxes' middles there): signs only,
            // or none.
            const auto centredOver = [&](const QRect& symbol) {
                const int centre = symbol.center().x();
                return centre >= dots.left() && centre <= dots.right();
            };
            const auto ofLetters = [](const QString& character) {
                return std::any_of(character.begin(), character.end(),
                                   [](QChar c) { return c.isLetterOrNumber(); });
            };
            bool letters = false;
            for (const Word& word : line)
                for (qsizetype k = 0; k < word.symbols.size() && word.symbols.size() == word.starts.size();
                     ++k)
                    letters = letters || (centredOver(word.symbols[k]) && ofLetters(characterOf(word, k)));
            // Signs read over the dots (their boxes reaching there) go. Letters stay: a script model
            // may box its last character over the dots it left unread ("片" of "插入圖片…").
            for (qsizetype w = 0; w < line.size() && !letters; ++w) {
                Word& word = line[w];
                if (word.symbols.size() != word.starts.size() || word.centres.size() != word.starts.size())
                    continue;
                for (qsizetype k = word.symbols.size() - 1; k >= 0; --k) {
                    const QRect& symbol = word.symbols[k];
                    const qsizetype start = word.starts[k];
                    const qsizetype end = k + 1 < word.starts.size() ? word.starts[k + 1] : word.text.size();
                    if (symbol.right() < dots.left() || symbol.left() > dots.right() ||
                        ofLetters(word.text.mid(start, end - start)))
                        continue;
                    word.text.remove(start, end - start);
                    for (qsizetype later = k + 1; later < word.starts.size(); ++later)
                        word.starts[later] -= end - start;
                    word.symbols.remove(k);
                    word.centres.remove(k);
                    word.starts.remove(k);
                }
                if (!word.symbols.isEmpty()) {
                    QRect box;
                    for (const QRect& symbol : word.symbols)
                        box = box.isNull() ? symbol : box.united(symbol);
                    word.box = QRect(box.left(), word.box.top(), box.width(), word.box.height());
                }
            }
            line.erase(std::remove_if(line.begin(), line.end(),
                                      [](const Word& word) { return word.text.isEmpty(); }),
                       line.end());
            // The ellipsis ends the word before it (or the one boxed over it), as it is set: with no
            // space.
            qsizetype before = -1;
            for (qsizetype w = 0; w < line.size(); ++w)
                if (line[w].box.left() <= dots.right())
                    before = w;
            if (before < 0 || line[before].text.endsWith(kEllipsis))
                continue;
            Word& word = line[before];
            word.starts << word.text.size();
            word.text += kEllipsis;
            word.symbols << dots;
            word.centres << dots.center().x();
            word.box = word.box.united(dots);
        }
    }
    return lines;
}

} // namespace morvale
