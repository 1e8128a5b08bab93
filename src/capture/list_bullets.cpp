#include "list_bullets.h"

#include "accent_marks.h"
#include "picture_ink.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>

namespace morvale {

namespace {

const QChar kBullet(0x2022);

// A bullet's size, in x-heights: half of one in the fonts seen (3 to 4 px at x-heights of 6 to 8),
// where a stop or a middle dot is about a quarter and a letter a whole one.
constexpr double kLeastSize = 0.35;
constexpr double kMostSize = 0.75;
// The share of its box a bullet's ink fills: a disc fills 0.79 of its box; "*" and "+" fill less than
// half of theirs, and a ring its edge only.
constexpr double kLeastFill = 0.6;
// The blank a bullet keeps on both sides, in x-heights: a space's width, where the two chevrons of
// "«" lie a pixel apart.
constexpr double kLeastBlank = 0.3;

// The rows around a line's x-height band that a bullet, and any glyph beside it, lie in.
QRect bandOf(const LineInk& ink, int left, int right) {
    const int xHeight = ink.baseline - ink.xTop + 1;
    return QRect(QPoint(left, ink.xTop - xHeight / 2), QPoint(right, ink.baseline + xHeight / 3));
}

bool looksLikeBullet(const InkPiece& piece, const LineInk& ink) {
    const double xHeight = ink.baseline - ink.xTop + 1;
    const QRect box = piece.box;
    if (box.height() < 3 || box.height() < kLeastSize * xHeight || box.height() > kMostSize * xHeight)
        return false;
    if (std::abs(box.width() - box.height()) > std::max(1.0, 0.25 * box.height()))
        return false;
    if (double(piece.pixels.size()) < kLeastFill * box.width() * box.height())
        return false;
    // Its centre on the middle of the x-height band, well clear of the baseline and of the tops of
    // capitals, where stops and asterisks lie.
    const double centre = (ink.baseline + 1 - (box.top() + box.bottom() + 1) / 2.0) / xHeight;
    return centre >= 0.35 && centre <= 0.85;
}

// The bullets alone in the columns `left` to `right` of a line: bullet shapes with no other ink in
// their own columns nor in a blank as wide as a space on each side.
QList<QRect> bulletsIn(const QImage& gray, const LineInk& ink, int left, int right) {
    const QRect area = bandOf(ink, left, right).intersected(gray.rect());
    QList<QRect> bullets;
    if (area.width() < 3)
        return bullets;
    const std::vector<InkPiece> pieces = inkPiecesIn(gray, area, ink.threshold);
    for (const InkPiece& piece : pieces) {
        if (!looksLikeBullet(piece, ink) || piece.box.left() <= area.left() ||
            piece.box.right() >= area.right())
            continue;
        const int blank = std::max(2, int(std::lround(kLeastBlank * (ink.baseline - ink.xTop + 1))));
        const QRect around =
            bandOf(ink, piece.box.left() - blank, piece.box.right() + blank).intersected(gray.rect());
        if (inkPiecesIn(gray, around, ink.threshold).size() == 1)
            bullets << piece.box;
    }
    return bullets;
}

Word bulletWord(const QRect& box, const Word& beside) {
    Word word;
    word.text = kBullet;
    word.box = box;
    word.symbols = {box};
    word.centres = {box.left() + box.width() / 2.0};
    word.starts = {0};
    word.baseline = beside.baseline;
    word.confidence = beside.confidence;
    return word;
}

// The word without its first character.
Word withoutFirst(const Word& word) {
    Word rest = word;
    rest.text = word.text.mid(word.starts[1]);
    rest.symbols.removeFirst();
    rest.centres.removeFirst();
    rest.starts.removeFirst();
    for (qsizetype& start : rest.starts)
        start -= word.starts[1];
    rest.box = QRect();
    for (const QRect& symbol : rest.symbols)
        rest.box = rest.box.isNull() ? symbol : rest.box.united(symbol);
    rest.box.setTop(word.box.top());
    rest.box.setBottom(word.box.bottom());
    rest.spaceBefore = true;
    return rest;
}

Line withBullets(const Line& line, const QImage& gray, const LineInk& ink) {
    const int xHeight = ink.baseline - ink.xTop + 1;
    Line result;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const Word& word = line[i];
        // Before the word, in a blank at least an x-height wide, a bullet the reading left out; before
        // the line's first word, as far out as a list's indent.
        const int from = i == 0 ? word.box.left() - 4 * xHeight : line[i - 1].box.right() + 1;
        if (word.box.left() - from >= xHeight)
            for (const QRect& bullet : bulletsIn(gray, ink, from, word.box.left() - 1))
                result << bulletWord(bullet, word);
        const qsizetype count = word.symbols.size();
        if (count == 0 || word.starts.size() != count || word.centres.size() != count ||
            word.text == kBullet) {
            result << word;
            continue;
        }
        // The word's first character read from a bullet ("*", "+", "e"): the bullet, and the rest of
        // the word, if any, after it. A row of them (a password's dots) is left as read.
        // A lone bullet introduces or parts what follows it: one at the end of a line is something else
        // (the arrow of a drop-down list).
        if (count == 1 && i + 1 == line.size()) {
            result << word;
            continue;
        }
        const QRect first = word.symbols.first();
        const int right =
            count > 1 ? std::min(word.symbols[1].left(), first.right() + xHeight) : first.right() + 2;
        const QList<QRect> bullets = bulletsIn(gray, ink, first.left() - 2, right);
        const bool row =
            count > 1 &&
            !bulletsIn(gray, ink, word.symbols[1].left() - 1, word.symbols[1].right() + 1).isEmpty();
        if (bullets.size() != 1 || row) {
            result << word;
            continue;
        }
        result << bulletWord(bullets.first(), word);
        if (count > 1)
            result << withoutFirst(word);
    }
    return result;
}

} // namespace

QList<Line> withBulletsByShape(const QList<Line>& lines, const QImage& gray) {
    if (gray.isNull())
        return lines;
    const int threshold = otsuThreshold(gray);
    QList<Line> result;
    for (const Line& line : lines) {
        const std::optional<LineInk> ink = line.isEmpty() ? std::nullopt : lineInk(line, gray, threshold);
        result << (ink ? withBullets(line, gray, *ink) : line);
    }
    return result;
}

} // namespace morvale
