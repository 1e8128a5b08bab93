#include "picture_rules.h"

#include "picture_ink.h"

#include <algorithm>
#include <array>
#include <vector>

namespace morvale {

namespace {

// Thicker than this, a long dark run is a filled band (a header, a selection), not a rule. Rules on
// screens are one or two pixels, three at high scale factors.
constexpr int kMaxRuleThickness = 6;
// A grey this much darker than the ground is visible as a line.

// Long runs of line ink along one direction. `line(i, j)` tells whether position j of line i (a row
// or a column) is as dark as a rule may be, `ink(i, j)` whether it is as dark as text; runs of at
// least `minLength` on neighbouring lines that overlap are one rule, kept when it is at most
// kMaxRuleThickness lines thick and has ground on both sides. Returned as (first line, last line,
// first pos, last pos).
struct Span {
    int firstLine, lastLine, from, to;
};

template <class LineInk, class Ink>
QList<Span> longRuns(int lines, int length, int minLength, LineInk line, Ink ink) {
    QList<Span> open, done;
    for (int i = 0; i <= lines; ++i) {
        QList<std::pair<int, int>> runs;
        if (i < lines) {
            int start = -1;
            for (int j = 0; j <= length; ++j) {
                const bool dark = j < length && line(i, j);
                if (dark && start < 0)
                    start = j;
                if (!dark && start >= 0) {
                    if (j - start >= minLength)
                        runs.append({start, j - 1});
                    start = -1;
                }
            }
        }
        QList<Span> next;
        for (const auto& [from, to] : runs) {
            Span span{i, i, from, to};
            for (qsizetype k = 0; k < open.size(); ++k) {
                if (open[k].to < from || open[k].from > to)
                    continue;
                span = {open[k].firstLine, i, std::min(open[k].from, from), std::max(open[k].to, to)};
                open.removeAt(k);
                break;
            }
            next.append(span);
        }
        done += open;
        open = next;
    }
    // A rule has ground on both sides. The thin slab of a filled band above or below its text has the
    // band on one side: the line just past it, beyond an anti-aliased rim, is mostly ink.
    auto mostlyInk = [&](int at, const Span& span) {
        if (at < 0 || at >= lines)
            return false;
        int dark = 0;
        for (int j = span.from; j <= span.to; ++j)
            dark += ink(at, j);
        return dark * 2 > span.to - span.from + 1;
    };
    QList<Span> rules;
    for (const Span& span : done)
        if (span.lastLine - span.firstLine + 1 <= kMaxRuleThickness && !mostlyInk(span.firstLine - 2, span) &&
            !mostlyInk(span.lastLine + 2, span))
            rules.append(span);
    return rules;
}

// The typical height of the picture's lines of text: runs of rows with ink between rows without.
// Rows that are nearly all ink (rules, bands) separate lines as blank ones do, and columns that hold
// ink in most rows (the vertical rules of a grid, which would join all rows of a table into one) are
// not looked at.
int typicalLineHeight(const QImage& gray, int threshold) {
    const int w = gray.width(), h = gray.height();
    std::vector<int> columnInk(size_t(w), 0);
    for (int y = 0; y < h; ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = 0; x < w; ++x)
            columnInk[size_t(x)] += row[x] <= threshold;
    }
    std::vector<int> heights;
    int start = -1;
    for (int y = 0; y <= h; ++y) {
        int ink = 0;
        if (y < h) {
            const uchar* row = gray.constScanLine(y);
            for (int x = 0; x < w; ++x)
                ink += row[x] <= threshold && columnInk[size_t(x)] < h / 2;
        }
        const bool text = ink > 0 && ink < w * 0.8;
        if (text && start < 0)
            start = y;
        if (!text && start >= 0) {
            heights.push_back(y - start);
            start = -1;
        }
    }
    if (heights.empty())
        return 0;
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    return heights[heights.size() / 2];
}

} // namespace

PictureRules findRules(const QImage& gray) {
    PictureRules rules;
    const int w = gray.width(), h = gray.height();
    if (w < 8 || h < 8)
        return rules;
    const int threshold = otsuThreshold(gray);
    auto ink = [&](int x, int y) { return gray.constScanLine(y)[x] <= threshold; };
    // Rules are often drawn much lighter than the text (a grid in light grey).
    const int lineThreshold = lineInkThreshold(gray);
    auto lineInk = [&](int x, int y) { return gray.constScanLine(y)[x] <= lineThreshold; };

    for (const Span& s : longRuns(
             h, w, std::max(w / 2, 8), [&](int y, int x) { return lineInk(x, y); },
             [&](int y, int x) { return ink(x, y); }))
        rules.horizontal.append(QRect(QPoint(s.from, s.firstLine), QPoint(s.to, s.lastLine)));

    // Lines are measured without the horizontal rules: with a grid, the rows between two rules all
    // hold ink of the vertical ones, so a "line" is a whole cell, which only raises the bar.
    QImage open = gray;
    eraseRules(open, rules);
    const int minHeight = std::max({h / 2, typicalLineHeight(open, threshold) * 3 / 2, 8});
    // A column of bars in a terminal joins into a long line too; a table's vertical rule meets a
    // horizontal one (the grid, the frame, the line under the header).
    auto meetsHorizontal = [&](const QRect& vertical) {
        const QRect reach = vertical.adjusted(-2, -2, 2, 2);
        return std::any_of(rules.horizontal.begin(), rules.horizontal.end(),
                           [&](const QRect& horizontal) { return reach.intersects(horizontal); });
    };
    QList<QRect> vertical;
    for (const Span& s : longRuns(
             w, h, minHeight, [&](int x, int y) { return lineInk(x, y); },
             [&](int x, int y) { return ink(x, y); })) {
        const QRect rule(QPoint(s.firstLine, s.from), QPoint(s.lastLine, s.to));
        if (meetsHorizontal(rule))
            vertical.append(rule);
    }
    rules.vertical = vertical;
    return rules;
}

QList<QRect> findShortColumnRules(const QImage& gray, int lineHeight) {
    QList<QRect> found;
    const int w = gray.width(), h = gray.height();
    if (w < 8 || h < 8 || lineHeight <= 0)
        return found;
    // A rule stands out from the ground on both sides of it, darker or lighter: on a grey header
    // band a light theme's rule is dark, a dark theme's (turned over with the picture) light.
    constexpr int kContrast = 10;
    auto value = [&](int x, int y) { return int(gray.constScanLine(y)[std::clamp(x, 0, w - 1)]); };
    auto stroke = [&](int x, int y) {
        const int here = value(x, y), left = value(x - 2, y), right = value(x + 2, y);
        return here >= std::max(left, right) + kContrast || here <= std::min(left, right) - kContrast;
    };
    for (const Span& s : longRuns(w, h, std::max(8, lineHeight * 3 / 2), stroke, stroke))
        if (s.lastLine - s.firstLine < 3)
            found.append(QRect(QPoint(s.firstLine, s.from), QPoint(s.lastLine, s.to)));
    return found;
}

void eraseRules(QImage& gray, const PictureRules& rules) {
    if (rules.isEmpty())
        return;
    const int w = gray.width(), h = gray.height();
    const QImage before = gray;
    auto value = [&](int x, int y) { return int(before.constScanLine(y)[x]); };
    // The anti-aliased rim of a rule is a grey a little lighter than the ink: it goes with the rule.
    const int rim = 1;
    for (const QRect& rule : rules.horizontal) {
        const int top = std::max(0, rule.top() - rim), bottom = std::min(h - 1, rule.bottom() + rim);
        for (int x = rule.left(); x <= rule.right(); ++x) {
            const int ground =
                std::max(top > 0 ? value(x, top - 1) : 0, bottom < h - 1 ? value(x, bottom + 1) : 0);
            for (int y = top; y <= bottom; ++y)
                gray.scanLine(y)[x] = uchar(std::max(value(x, y), ground));
        }
    }
    // Where a vertical rule crosses a horizontal one, its ground is taken from the picture without
    // the horizontal rule, so no dot of the crossing stays.
    const QImage withoutHorizontal = gray;
    auto open = [&](int x, int y) { return int(withoutHorizontal.constScanLine(y)[x]); };
    for (const QRect& rule : rules.vertical) {
        const int left = std::max(0, rule.left() - rim), right = std::min(w - 1, rule.right() + rim);
        for (int y = rule.top(); y <= rule.bottom(); ++y) {
            const int ground =
                std::max(left > 0 ? open(left - 1, y) : 0, right < w - 1 ? open(right + 1, y) : 0);
            uchar* row = gray.scanLine(y);
            for (int x = left; x <= right; ++x)
                row[x] = uchar(std::max(int(row[x]), ground));
        }
    }
}

} // namespace morvale
