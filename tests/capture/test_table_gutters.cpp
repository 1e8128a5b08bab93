// Columns found from the gaps all rows of a table share: a narrow gap at a column's edge cuts, a gap
// inside a cell or one that a title line crosses does not.

#include "capture/table_gutters.h"

#include <gtest/gtest.h>

using morvale::gutterBetween;
using morvale::Line;
using morvale::sharedGutters;
using morvale::Word;

namespace {

// A line of words given as (text, left, right) in pixels, 12 px tall at `top`.
Line line(int top, std::initializer_list<std::tuple<const char*, int, int>> words) {
    Line result;
    for (const auto& [text, left, right] : words) {
        Word word;
        word.text = QString::fromLatin1(text);
        word.box = QRect(QPoint(left, top), QPoint(right, top + 11));
        result << word;
    }
    return result;
}

// Which neighbouring words of each line a gutter separates, as "a|b" pairs.
QStringList cuts(const QList<Line>& lines, int minWidth) {
    const auto gutters = sharedGutters(lines, minWidth);
    QStringList result;
    for (const Line& l : lines)
        for (qsizetype i = 1; i < l.size(); ++i)
            if (gutterBetween(gutters, l[i - 1], l[i], minWidth))
                result << l[i - 1].text + QLatin1Char('|') + l[i].text;
    return result;
}

TEST(TableGutters, ARightAlignedColumnBesideALeftAlignedOneIsCutAtItsNarrowGap) {
    // "Tax" figures end at 100, "Paid" starts at 106: 5 px apart on every row. The dates have a space
    // (4 px) at a different place on each row.
    const QList<Line> table{
        line(0, {{"Sales", 0, 30}, {"by", 34, 44}, {"region,", 48, 80}, {"2024", 84, 110}}), // title
        line(20, {{"Day", 0, 20}, {"Tax", 80, 100}, {"Paid", 106, 126}}),
        line(40, {{"1", 0, 5}, {"Dec", 9, 25}, {"766.26", 62, 100}, {"Yes", 106, 122}}),
        line(60, {{"12", 0, 10}, {"Dec", 14, 30}, {"1,067.52", 52, 100}, {"No", 106, 118}}),
        line(80, {{"3", 0, 5}, {"Nov", 9, 26}, {"0.50", 76, 100}, {"Yes", 106, 122}}),
    };
    EXPECT_EQ(cuts(table, 5), QStringList({"Day|Tax", "Tax|Paid", "Dec|766.26", "766.26|Yes", "Dec|1,067.52",
                                           "1,067.52|No", "Nov|0.50", "0.50|Yes"}));
    // A gap narrower than the least width is no column's edge, shared or not.
    EXPECT_EQ(cuts(table, 7), QStringList({"Day|Tax", "Dec|766.26", "Dec|1,067.52", "Nov|0.50"}));
}

TEST(TableGutters, AHeaderWordBoxedAPixelWideStillGetsItsCutButAChanceGapDoesNot) {
    const QList<Line> table{
        // The header's "Size" boxed into the gutter by two pixels; "Median hours" has its gap over
        // the blank left part of a column of right-aligned figures.
        line(0, {{"Name", 0, 30},
                 {"Size", 60, 92},
                 {"Kind", 100, 130},
                 {"Median", 150, 190},
                 {"hours", 196, 230}}),
        line(20, {{"a.txt", 0, 30}, {"2 KB", 60, 89}, {"Text", 100, 125}, {"1.5", 215, 230}}),
        line(40, {{"b.png", 0, 30}, {"48 KB", 60, 90}, {"Image", 100, 128}, {"22.4", 208, 230}}),
        line(60, {{"c.pdf", 0, 30}, {"3 MB", 60, 88}, {"PDF", 100, 120}, {"6.0", 215, 230}}),
        line(80, {{"d.md", 0, 26}, {"1 KB", 60, 88}, {"Text", 100, 125}, {"71.0", 208, 230}}),
    };
    // Five lines: one of them (the header) may cross a gutter.
    const QStringList made = cuts(table, 5);
    EXPECT_TRUE(made.contains(QStringLiteral("Size|Kind"))) << made.join(' ').toStdString();
    EXPECT_FALSE(made.contains(QStringLiteral("Median|hours"))) << made.join(' ').toStdString();
}

TEST(TableGutters, ALongCellThatRunsIntoTheGutterIsCutWhereItLeavesAGuttersWidth) {
    // The services run up to 86 px, one of them to 118: the gutter before the states (from 88) is
    // crossed by that one line, which still leaves 9 blank pixels before "active", more than the
    // least width of 7.
    const QList<Line> table{
        line(0, {{"Service", 9, 55}, {"State", 130, 164}}),
        line(20, {{"nginx.service", 6, 87}, {"active", 126, 163}}),
        line(40, {{"postgresql.service", 6, 118}, {"active", 128, 163}}),
        line(60, {{"backup.timer", 5, 87}, {"waiting", 127, 171}}),
        line(80, {{"mail-relay.service", 6, 111}, {"failed", 127, 161}}),
        line(100, {{"redis.service", 6, 83}, {"active", 128, 163}}),
    };
    EXPECT_TRUE(cuts(table, 7).contains(QStringLiteral("postgresql.service|active")))
        << cuts(table, 7).join(' ').toStdString();
    EXPECT_EQ(cuts(table, 7).size(), 6);
}

TEST(TableGutters, GapsThatDoNotLineUpAndSingleLinesHaveNone) {
    const QList<Line> prose{
        line(0, {{"one", 0, 20}, {"two", 30, 50}, {"three", 60, 90}}),
        line(20, {{"four", 0, 25}, {"five", 40, 60}, {"six", 75, 90}}),
        line(40, {{"seven", 0, 35}, {"eight", 45, 70}, {"nine", 82, 95}}),
    };
    EXPECT_TRUE(sharedGutters(prose, 3).isEmpty());
    EXPECT_TRUE(sharedGutters({prose.first()}, 3).isEmpty());
    EXPECT_TRUE(sharedGutters({}, 3).isEmpty());
}

} // namespace
