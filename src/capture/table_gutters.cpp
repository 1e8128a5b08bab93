#include "table_gutters.h"

#include <algorithm>
#include <vector>

namespace morvale {

QList<Gutter> sharedGutters(const QList<Line>& lines, int minWidth) {
    QList<Gutter> gutters;
    int left = std::numeric_limits<int>::max(), right = std::numeric_limits<int>::min();
    for (const Line& line : lines)
        for (const Word& word : line) {
            left = std::min(left, word.box.left());
            right = std::max(right, word.box.right());
        }
    if (lines.size() < 2 || left >= right)
        return gutters;

    // How many lines cover each column of pixels, from the first word's left edge to the last one's
    // right edge: gutters lie between words, never at the table's sides.
    std::vector<int> covered(size_t(right - left + 1), 0);
    for (const Line& line : lines) {
        std::vector<char> mine(covered.size(), 0);
        for (const Word& word : line)
            for (int x = word.box.left(); x <= word.box.right(); ++x)
                mine[size_t(x - left)] = 1;
        for (size_t i = 0; i < covered.size(); ++i)
            covered[i] += mine[i];
    }
    const int crossing = int(lines.size()) / 5;
    int start = -1;
    for (int x = left; x <= right + 1; ++x) {
        const bool open = x <= right && covered[size_t(x - left)] <= crossing;
        if (open && start < 0)
            start = x;
        if (!open && start >= 0) {
            if (x - start >= minWidth)
                gutters.append({start, x - 1});
            start = -1;
        }
    }
    return gutters;
}

constexpr int kGutterSlack = 2;

bool gutterBetween(const QList<Gutter>& gutters, const Word& before, const Word& after, int minWidth) {
    // Within the gap between them, give or take kGutterSlack pixels: a gutter may reach into the
    // edge of a word on the one line allowed to cross it (a header word boxed a little wide). One
    // that reaches further lies under a header word's gap only by chance ("Median hours" above a
    // column of right-aligned figures), unless this line's own gap is wider than a gutter's least
    // width where the two meet: then this is the line that crosses the gutter (a long cell running
    // up to the next column, "postgresql.service active"), cut where it leaves a gutter's width.
    const int gapLeft = before.box.right() + 1, gapRight = after.box.left() - 1;
    return std::any_of(gutters.begin(), gutters.end(), [&](const Gutter& gutter) {
        const int shared = std::min(gapRight, gutter.right) - std::max(gapLeft, gutter.left) + 1;
        return (gutter.left > before.box.right() - kGutterSlack &&
                gutter.right < after.box.left() + kGutterSlack) ||
               shared > minWidth;
    });
}

} // namespace morvale
