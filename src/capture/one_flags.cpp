#include "one_flags.h"

#include "picture_ink.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace morvale {

namespace {

// A glyph's stem and rows, found from the column of its box (within `area`) that holds the most ink,
// of two as inked the one nearer `centre`.
struct Stem {
    int left = 0, right = 0; // the stem's columns, at its middle rows
    int top = 0, bottom = 0; // the glyph's rows
};

std::optional<Stem> stemOf(const QImage& gray, const QRect& area, const QRect& box, double centre, int ink) {
    const auto dark = [&](int x, int y) { return gray.constScanLine(y)[x] <= ink; };
    int best = -1, bestRows = 0;
    // Within the glyph's own box: halfway to a neighbour may reach into its stem.
    for (int x = std::max(area.left(), box.left()); x <= std::min(area.right(), box.right()); ++x) {
        int rows = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            rows += dark(x, y);
        if (rows > bestRows ||
            (rows == bestRows && best >= 0 && std::abs(x - centre) < std::abs(best - centre))) {
            best = x;
            bestRows = rows;
        }
    }
    if (best < 0 || bestRows < 6)
        return std::nullopt;
    Stem stem;
    stem.top = area.bottom();
    stem.bottom = area.top();
    for (int y = area.top(); y <= area.bottom(); ++y)
        if (dark(best, y)) {
            stem.top = std::min(stem.top, y);
            stem.bottom = std::max(stem.bottom, y);
        }
    stem.left = stem.right = best;
    // The stem's edges at its middle rows, where no flag or foot reaches.
    const int middle = (stem.top + stem.bottom) / 2;
    while (stem.left > area.left() && dark(stem.left - 1, middle))
        --stem.left;
    while (stem.right < area.right() && dark(stem.right + 1, middle))
        ++stem.right;
    // Unbroken from top to bottom within its own columns: an "i"'s dot stands apart from its stem.
    for (int y = stem.top; y <= stem.bottom; ++y) {
        bool inked = false;
        for (int x = stem.left; x <= stem.right && !inked; ++x)
            inked = dark(x, y);
        if (!inked)
            return std::nullopt;
    }
    return stem;
}

// The letters and the bar the engine reads a one's stem as.
bool takenForOne(QChar c) {
    return c == u'l' || c == u'I' || c == u'i' || c == u'|';
}

} // namespace

bool drawnWithOnesFlag(const Word& word, qsizetype i, const QImage& gray) {
    const qsizetype n = word.symbols.size();
    if (gray.isNull() || i < 0 || i >= n || n != word.starts.size() || n != word.centres.size())
        return false;
    // Halfway to each neighbour's centre: the flag reaches out of the box the engine drew.
    const QRect box = word.symbols[i];
    const int left =
        i > 0 ? int(std::floor((word.centres[i - 1] + word.centres[i]) / 2)) + 1 : box.left() - 3;
    const int right =
        i + 1 < n ? int(std::ceil((word.centres[i] + word.centres[i + 1]) / 2)) - 1 : box.right() + 3;
    const QRect area = QRect(QPoint(left, word.box.top() - 1), QPoint(right, word.box.bottom() + 1))
                           .intersected(gray.rect());
    if (area.width() < 3 || area.height() < 8)
        return false;
    const auto [darkest, lightest] = greyRange(gray, area);
    if (lightest - darkest < 64)
        return false;
    // The stem at half the ink's darkness, the flag at a quarter: its slope is anti-aliased.
    const int ink = (darkest + lightest) / 2;
    const int faint = lightest - (lightest - darkest) / 4;
    const std::optional<Stem> stem = stemOf(gray, area, box, word.centres[i], ink);
    if (!stem)
        return false;
    const int height = stem->bottom - stem->top + 1;
    // Each row's ink reaching left from the stem without a break, as far as the previous glyph's
    // centre: a flag may reach past halfway to it.
    const int limit = std::max(0, i > 0 ? int(std::ceil(word.centres[i - 1])) : area.left());
    const auto reachLeft = [&](int y) {
        int x = stem->left;
        while (x > limit && gray.constScanLine(y)[x - 1] <= faint)
            --x;
        return x;
    };
    const int topReach = reachLeft(stem->top);
    int flag = topReach;
    int flagRow = stem->top;
    for (int y = stem->top + 1; y <= stem->top + height / 3; ++y)
        if (const int x = reachLeft(y); x < flag) {
            flag = x;
            flagRow = y;
        }
    const double reach = stem->left - flag;
    // A stroke across the stem (an "f"'s or a "t"'s bar) reaches out to the right as well, past the
    // stem's anti-aliased edge.
    const int beyond = stem->right + 2;
    const bool across = beyond < gray.width() && gray.constScanLine(flagRow)[beyond] <= faint;
    // A flag hangs from the stem's top: under it, at the stem's middle, no other stroke stands (the
    // engine boxed "It" as one letter, and the "t"'s bar reaches over to the "I").
    const uchar* middle = gray.constScanLine((stem->top + stem->bottom) / 2);
    const bool underneath = flag < stem->left - 1 && std::any_of(middle + flag, middle + stem->left - 1,
                                                                 [&](uchar g) { return g <= faint; });
    // A flag ends in blank ground: ink that runs on to the limit is a neighbour's.
    return flagRow > stem->top && flag < topReach && flag > limit && !across && !underneath &&
           reach >= std::max(2.0, kFlagReach * height);
}

QList<Line> withOnesByShape(QList<Line> lines, const QImage& gray) {
    if (gray.isNull())
        return lines;
    return withGlyphsRedrawn(std::move(lines), [&](const Word& word, qsizetype i) {
        // Not between two letters, where a figure has no place and a neighbour's stroke may touch the
        // glyph ("until", "if", "Milk").
        const auto letter = [&](qsizetype k) {
            return k >= 0 && k < word.starts.size() && word.text.at(word.starts[k]).isLetter();
        };
        return takenForOne(word.text.at(word.starts[i])) && !(letter(i - 1) && letter(i + 1)) &&
                       drawnWithOnesFlag(word, i, gray)
                   ? QLatin1Char('1')
                   : QChar();
    });
}

} // namespace morvale
