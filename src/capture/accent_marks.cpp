#include "accent_marks.h"

#include "picture_ink.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <vector>

namespace morvale {

namespace {

// Lowercase letters that reach from the baseline to the x-height and no further, and that take
// accents in the languages written in Latin script.
const QString kShortLetters = QStringLiteral("acemnorsuvwxyz");
// The subset that takes a mark under it (ç, ą, ę, ş, ų) and has no descender of its own.
const QString kLettersMarkedBelow = QStringLiteral("acenorsuz");
// Capitals that take accents (À, É, Ì, Ñ, Ö, Š, Ü, Ý, Ž, Ç, and Turkish İ).
const QString kCapitals = QStringLiteral("ACEINORSUYZ");
// Characters that reach the capital height, for placing it.
const QString kTallLetters = QStringLiteral("ABCDEFGHIKLMNOPRSTUVWXYZbdhklt0123456789");

struct Symbol {
    QChar letter;
    QRect box;
};

int median(std::vector<int> values) {
    std::nth_element(values.begin(), values.begin() + qsizetype(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// A piece of ink (eight-connected) in the rows [top, bottom] around a letter.
struct Piece {
    int left, right, highest, lowest;
};

// Whether a piece of ink in the rows [top, bottom] lies within the letter's columns `box` (give or
// take a pixel), reaches their middle, passes the row `limit` (rises above it when `above`, sinks
// below it otherwise), and enters the rows neither from above nor from below: a stroke that does is
// part of a letter on the line before or after. The letter itself may belong to the piece (an accent
// joined to it); a letter without the mark does not pass the limit.
bool holdsMark(const QImage& gray, const QRect& box, int top, int bottom, int limit, bool above, int threshold) {
    const int width = box.width();
    const QRect window = QRect(QPoint(box.left() - width, top), QPoint(box.right() + width, bottom))
                             .intersected(gray.rect());
    if (window.height() < 3 || window.width() < 3 || top < 0 || bottom >= gray.height())
        return false;
    const int coreLeft = box.left() + width / 4;
    const int coreRight = box.right() - width / 4;
    std::vector<char> seen(size_t(window.width()) * size_t(window.height()), 0);
    auto index = [&](int x, int y) {
        return size_t(y - window.top()) * size_t(window.width()) + size_t(x - window.left());
    };
    auto ink = [&](int x, int y) { return gray.constScanLine(y)[x] <= threshold; };
    for (int y = window.top(); y <= window.bottom(); ++y) {
        for (int x = window.left(); x <= window.right(); ++x) {
            if (seen[index(x, y)] || !ink(x, y))
                continue;
            std::vector<QPoint> stack{QPoint(x, y)};
            seen[index(x, y)] = 1;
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
                        if (window.contains(q) && !seen[index(q.x(), q.y())] && ink(q.x(), q.y())) {
                            seen[index(q.x(), q.y())] = 1;
                            stack.push_back(q);
                        }
                    }
            }
            const bool within = piece.left >= box.left() - 1 && piece.right <= box.right() + 1;
            const bool overMiddle = piece.left <= coreRight && piece.right >= coreLeft;
            const bool entersFromOutside = piece.highest == window.top() || piece.lowest == window.bottom();
            const bool passes = above ? piece.highest <= limit : piece.lowest >= limit;
            if (within && overMiddle && passes && !entersFromOutside)
                return true;
        }
    }
    return false;
}

} // namespace

bool showsUnreadMarks(const Line& line, const QImage& gray, int threshold) {
    std::vector<Symbol> symbols;
    for (const Word& word : line) {
        for (qsizetype k = 0; k < word.symbols.size() && k < word.starts.size(); ++k) {
            const qsizetype end = k + 1 < word.starts.size() ? word.starts[k + 1] : word.text.size();
            const QString text = word.text.mid(word.starts[k], end - word.starts[k]);
            if (text.size() != 1)
                continue;
            const QChar letter = text.front();
            // The engine saw a letter outside ASCII itself ("gréfere" for "größere"): its model lacks
            // the right one.
            if (letter.unicode() > 0x7f && letter.isLetter())
                return true;
            symbols.push_back({letter, word.symbols[k]});
        }
    }
    std::vector<int> xTops, baselines, capTops;
    for (const Symbol& s : symbols) {
        if (kShortLetters.contains(s.letter) && s.letter != u'y') {
            xTops.push_back(s.box.top());
            baselines.push_back(s.box.bottom());
        } else if (kTallLetters.contains(s.letter)) {
            capTops.push_back(s.box.top());
        }
    }
    if (xTops.size() < 3)
        return false;
    const int xTop = median(xTops);
    const int baseline = median(baselines);
    const int xHeight = baseline - xTop + 1;
    if (xHeight < 4)
        return false;
    auto part = [&](double fraction) { return std::max(1, int(std::lround(fraction * xHeight))); };
    const int capTop = capTops.size() >= 2 ? median(capTops) : -1;
    // The rows searched reach from above the letter, where a mark sits, to below its baseline, where
    // a letter of the next line does not reach yet; a letter's own overshoot (round letters rise a
    // pixel above the others) stays within the limit.
    const int below = baseline + part(0.3);
    const int limitAbove = xTop - std::max(2, part(0.2));
    for (const Symbol& s : symbols) {
        if (s.box.width() < 2)
            continue;
        if (kShortLetters.contains(s.letter) && s.letter != u'y' &&
            holdsMark(gray, s.box, xTop - part(0.8), below, limitAbove, true, threshold))
            return true;
        if (kLettersMarkedBelow.contains(s.letter) &&
            holdsMark(gray, s.box, xTop - part(0.3), baseline + part(0.6), baseline + std::max(2, part(0.15)),
                      false, threshold))
            return true;
        if (capTop >= 0 && kCapitals.contains(s.letter) &&
            holdsMark(gray, s.box, capTop - part(0.6), below, capTop - std::max(2, part(0.15)), true, threshold))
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
