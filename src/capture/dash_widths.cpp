#include "dash_widths.h"

#include "picture_ink.h"

#include <algorithm>

namespace morvale {

bool isDash(QChar c) {
    return c == u'-' || c == QChar(0x2013) || c == QChar(0x2014);
}

namespace {

// The height of the ink in `box`: the engine's boxes run a pixel or two beyond it.
int inkHeight(const QImage& gray, const QRect& box) {
    const QRect area = box.intersected(gray.rect());
    if (area.isEmpty())
        return 0;
    const int threshold = inkThreshold(gray, area, 3);
    int top = area.bottom() + 1, bottom = area.top() - 1;
    for (int x = area.left(); x <= area.right(); ++x) {
        int first = 0, last = 0;
        if (columnHasInk(gray, area, x, threshold, &first, &last)) {
            top = std::min(top, first);
            bottom = std::max(bottom, last);
        }
    }
    return std::max(0, bottom - top + 1);
}

// The median height of the capitals and figures in `lines`, as drawn (0 when there are none).
double capitalHeight(const QList<Line>& lines, const QImage& gray) {
    QList<int> heights;
    for (const Line& line : lines)
        for (const Word& word : line)
            for (qsizetype i = 0; i < word.starts.size() && i < word.symbols.size(); ++i) {
                const qsizetype at = word.starts[i];
                if (at < word.text.size() && (word.text[at].isDigit() || word.text[at].isUpper()))
                    heights << inkHeight(gray, word.symbols[i]);
            }
    if (heights.isEmpty())
        return 0;
    std::sort(heights.begin(), heights.end());
    return heights[heights.size() / 2];
}

// The length of the bar in `box`, kept between columns `left` and `right` (the neighbours' edges):
// the run of columns with ink through the box's middle.
int barLength(const QImage& gray, const QRect& box, int left, int right) {
    const QRect area =
        QRect(QPoint(left, box.top() - 1), QPoint(right, box.bottom() + 1)).intersected(gray.rect());
    if (area.width() < 2 || area.height() < 1)
        return 0;
    const int threshold = inkThreshold(gray, area, 3);
    const int middle = std::clamp(box.center().x(), area.left(), area.right());
    if (!columnHasInk(gray, area, middle, threshold))
        return 0;
    int from = middle, to = middle;
    while (from > area.left() && columnHasInk(gray, area, from - 1, threshold))
        --from;
    while (to < area.right() && columnHasInk(gray, area, to + 1, threshold))
        ++to;
    return to - from + 1;
}

// The length of the bar through the middle of `box` found from the picture alone, for a box the
// engine drew as tall as the line or into its neighbours (a Calc cell's "09.00–10.30"): the thin run
// of ink at the box's middle column, followed left and right through the columns whose ink stays in
// the bar's rows, at a grey halfway to the darkest, where anti-aliased ends do not count: the arm of a
// "4" beside a hyphen lies a row lower and ends the run. 0 when the middle holds no thin bar.
int barFromPicture(const QImage& gray, const QRect& box, double capitals) {
    const int reach = int(2 * capitals);
    const int middle = box.center().x();
    const QRect area = QRect(QPoint(middle - reach, box.top() - 1), QPoint(middle + reach, box.bottom() + 1))
                           .intersected(gray.rect());
    if (area.width() < 3 || area.height() < 2 || !area.contains(middle, area.top()))
        return 0;
    const int threshold = inkThreshold(gray, area, 2);
    int barTop = 0, barBottom = 0;
    if (!columnHasInk(gray, area, middle, threshold, &barTop, &barBottom) ||
        barBottom - barTop + 1 > 0.3 * capitals)
        return 0;
    auto inBar = [&](int x) {
        int top = 0, bottom = 0;
        return columnHasInk(gray, area, x, threshold, &top, &bottom) && top >= barTop && bottom <= barBottom;
    };
    int from = middle, to = middle;
    while (from > area.left() && inBar(from - 1))
        --from;
    while (to < area.right() && inBar(to + 1))
        ++to;
    if (from == area.left() || to == area.right())
        return 0;
    return to - from + 1;
}

} // namespace

QList<Line> withDashesByLength(QList<Line> lines, const QImage& gray) {
    const bool dashes = std::any_of(lines.begin(), lines.end(), [](const Line& line) {
        return std::any_of(line.begin(), line.end(), [](const Word& word) {
            return std::any_of(word.text.begin(), word.text.end(), isDash);
        });
    });
    if (!dashes)
        return lines;
    // The yardstick: the line's own capitals and figures where it has a few (a title is larger than
    // the text below it), else the whole picture's.
    const double everywhere = capitalHeight(lines, gray);
    for (Line& line : lines) {
        const double own = capitalHeight({line}, gray);
        const double capitals = own > 0 ? own : everywhere;
        if (capitals < 6)
            continue;
        for (Word& word : line) {
            if (word.symbols.size() != word.starts.size())
                continue;
            // Two dashes the picture draws as one bar are one dash: a script model reads an en dash
            // as "--" (the Greek one, between two ports of a timetable). Two hyphens typed one after
            // the other leave their side bearings between them.
            if (word.text.size() >= 2 && word.starts.size() == word.text.size() &&
                word.centres.size() == word.starts.size() &&
                std::all_of(word.text.begin(), word.text.end(), isDash)) {
                QRect united;
                for (const QRect& symbol : word.symbols)
                    united = united.united(symbol);
                if (barLength(gray, united, united.left() - 3, united.right() + 3) >= united.width() * 0.8) {
                    word.text = word.text.left(1);
                    word.symbols = {united};
                    word.centres = {(united.left() + united.right() + 1) / 2.0};
                    word.starts = {0};
                }
            }
            for (qsizetype i = 0; i < word.starts.size(); ++i) {
                const qsizetype at = word.starts[i];
                if (at >= word.text.size() || !isDash(word.text[at]))
                    continue;
                const QRect box = word.symbols[i];
                const int left = i > 0 ? word.symbols[i - 1].right() + 1 : box.left() - 3;
                const int right =
                    i + 1 < word.symbols.size() ? word.symbols[i + 1].left() - 1 : box.right() + 3;
                // A dash is a thin bar between its neighbours; a box taller than that, or one the
                // neighbours' boxes run into, is measured from the picture alone.
                const bool boxed =
                    box.height() <= capitals * 0.45 && left <= box.center().x() && box.center().x() <= right;
                const double length =
                    (boxed ? barLength(gray, box, left, right) : barFromPicture(gray, box, capitals)) /
                    capitals;
                // Between the three lengths, with a margin on each side where the length decides nothing.
                QChar dash;
                if (length > 0.15 && length < 0.46)
                    dash = u'-';
                else if (length > 0.54 && length < 1.05)
                    dash = QChar(0x2013);
                else if (length > 1.2 && length < 1.8)
                    dash = QChar(0x2014);
                if (!dash.isNull())
                    word.text[at] = dash;
            }
        }
    }
    return lines;
}

} // namespace morvale
