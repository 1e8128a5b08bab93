// Runs of symbols in monospaced text: lines drawn in a monospaced font, smooth and with hard bitmap
// edges, "read" by hand as the engine reads them (letters for rules, or no line at all), and the
// picture must give back the symbols, leave every other word alone and say what is left to read.

#include "capture/symbol_runs.h"

#include "line_text.h"
#include "monospace_reading.h"
#include "support/printers.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

using morvale::Line;
using morvale::Word;
using morvale::testing::draw;
using morvale::testing::Drawn;
using morvale::testing::reading;
using morvale::testing::textOf;

namespace {

// Lines of ordinary code around the line under test, so that the picture has a grid of lines and
// letters to measure.
const QStringList kAbove{QStringLiteral("def report(items):"),
                         QStringLiteral("    for name in sorted(items): total = count(name)")};
const QStringList kBelow{QStringLiteral("    print(name, total_sum, sep=', ') # x_y a.b"),
                         QStringLiteral("    return {k: v for k, v in totals.items() if v}")};

// The picture of the context lines with `line` between them, and the engine's reading of it with
// `read` for that line (nothing when empty).
std::pair<Drawn, QList<Line>> withContext(const QString& line, const QString& read, bool smooth) {
    const Drawn drawn = draw(kAbove + QStringList{line} + kBelow, 13, smooth);
    QList<Line> lines;
    for (qsizetype i = 0; i < kAbove.size(); ++i)
        lines << reading(drawn, i, kAbove[i]);
    if (!read.isEmpty())
        lines << reading(drawn, kAbove.size(), read);
    for (qsizetype i = 0; i < kBelow.size(); ++i)
        lines << reading(drawn, kAbove.size() + 1 + i, kBelow[i]);
    return {drawn, lines};
}

struct RunCase {
    const char* name;
    QString drawn;     // the line under test as it is on the screen
    QString read;      // and as the engine read it; empty: the engine left the line out
    QStringList words; // the words it must come back as
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

class SymbolRunsTest : public ::testing::TestWithParam<std::tuple<RunCase, bool>> {};

TEST_P(SymbolRunsTest, RunsComeBackAsTheirSymbolsAndOtherWordsStay) {
    const auto& [c, smooth] = GetParam();
    const auto [drawn, lines] = withContext(c.drawn, c.read, smooth);
    const qsizetype at = kAbove.size();

    const morvale::SymbolRuns runs = morvale::withSymbolRunsRead(lines, drawn.gray, drawn.pitch);

    ASSERT_EQ(runs.lines.size(), kAbove.size() + 1 + kBelow.size()) << (smooth ? "smooth" : "hard edges");
    EXPECT_EQ(textOf(runs.lines[at]), c.words.join(QLatin1Char(' '))) << (smooth ? "smooth" : "hard edges");
    for (qsizetype i = 0; i < runs.lines.size(); ++i) {
        if (i != at) {
            EXPECT_EQ(textOf(runs.lines[i]), textOf(lines[i < at ? i : i - (c.read.isEmpty() ? 1 : 0)]));
        }
    }
    EXPECT_TRUE(runs.unread.isEmpty());
    // Each symbol keeps its place: one cell each, in order.
    for (const Word& word : runs.lines[at]) {
        ASSERT_EQ(word.centres.size(), word.text.size()) << word.text.toStdString();
        for (qsizetype i = 1; i < word.centres.size(); ++i)
            EXPECT_NEAR(word.centres[i] - word.centres[i - 1], drawn.pitch, drawn.pitch * 0.35)
                << word.text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    , SymbolRunsTest,
    ::testing::Combine(::testing::Values(RunCase{"rule of equals read as letters",
                                                 QStringLiteral("=================="),
                                                 QStringLiteral("SSSeeeeseeesseezes"),
                                                 {QStringLiteral("==================")}},
                                         RunCase{"carets the engine left out",
                                                 QStringLiteral("      ^^^^^^^^^^^^"),
                                                 {},
                                                 {QStringLiteral("^^^^^^^^^^^^")}},
                                         RunCase{"a caret and tildes",
                                                 QStringLiteral("  total = count(x)  ^~~~~~"),
                                                 QStringLiteral("  total = count(x)  annnw"),
                                                 {QStringLiteral("total"), QStringLiteral("="),
                                                  QStringLiteral("count(x)"), QStringLiteral("^~~~~~")}},
                                         RunCase{"progress dots around a letter",
                                                 QStringLiteral("....F...s.."),
                                                 QStringLiteral("ccccFcsssc"),
                                                 {QStringLiteral("....F...s..")}},
                                         RunCase{"a table's rule under its header",
                                                 QStringLiteral("--------+-------+------"),
                                                 QStringLiteral("e        neee"),
                                                 {QStringLiteral("--------+-------+------")}},
                                         RunCase{"underscores around a name",
                                                 QStringLiteral("________ test_name ________"),
                                                 QStringLiteral("         test_name"),
                                                 {QStringLiteral("________"), QStringLiteral("test_name"),
                                                  QStringLiteral("________")}},
                                         RunCase{"ordinary code stays as read",
                                                 QStringLiteral("a.b = x-y; __init__ + c ~ d"),
                                                 QStringLiteral("a.b = x-y; __init__ + c ~ d"),
                                                 {QStringLiteral("a.b"), QStringLiteral("="),
                                                  QStringLiteral("x-y;"), QStringLiteral("__init__"),
                                                  QStringLiteral("+"), QStringLiteral("c"),
                                                  QStringLiteral("~"), QStringLiteral("d")}},
                                         RunCase{"letters that look like bars stay",
                                                 QStringLiteral("FEET TT rr nn"),
                                                 QStringLiteral("FEET TT rr nn"),
                                                 {QStringLiteral("FEET"), QStringLiteral("TT"),
                                                  QStringLiteral("rr"), QStringLiteral("nn")}}),
                       ::testing::Bool()));

TEST(SymbolRuns, WordsBetweenRulesOnALineTheEngineLeftOutAreLeftToRead) {
    for (const bool smooth : {true, false}) {
        const QString heading = QStringLiteral("========== FAILURES ==========");
        const auto [drawn, lines] = withContext(heading, {}, smooth);
        const qsizetype at = kAbove.size();

        const morvale::SymbolRuns runs = morvale::withSymbolRunsRead(lines, drawn.gray, drawn.pitch);

        ASSERT_EQ(runs.lines.size(), lines.size() + 1);
        EXPECT_EQ(textOf(runs.lines[at]), QStringLiteral("========== =========="));
        ASSERT_EQ(runs.unread.size(), 1);
        EXPECT_EQ(runs.unread[0].first, at);
        // The area holds the heading's eight cells and none of the rules'.
        const QRect area = runs.unread[0].second;
        EXPECT_NEAR(area.left(), drawn.left + 11 * drawn.pitch, drawn.pitch * 0.5);
        EXPECT_NEAR(area.right(), drawn.left + 19 * drawn.pitch, drawn.pitch * 0.5);

        // What the engine reads there joins the line in its place. Shown a little more than the area,
        // it boxes the word over the blank cells beside it and reads the next rule's edge as a mark:
        // the word keeps to the area, apart from the rules, and the mark goes.
        Line read = reading(drawn, at, QStringLiteral("           FAILURES \u00A9"));
        read.first().box.setLeft(int(drawn.left + 10 * drawn.pitch));
        read.first().box.setRight(int(drawn.left + 20 * drawn.pitch));
        const QList<Line> joined = morvale::withWordsAdded(runs.lines, at, read, area);
        EXPECT_EQ(textOf(joined[at]), QStringLiteral("========== FAILURES =========="));
        const auto word = std::find_if(joined[at].begin(), joined[at].end(),
                                       [](const Word& w) { return w.text == QLatin1String("FAILURES"); });
        ASSERT_NE(word, joined[at].end());
        EXPECT_TRUE(area.contains(word->box)) << word->box.left() << ".." << word->box.right();
    }
}

TEST(SymbolRuns, AWordTheEngineGarbledBesideARuleIsLeftToRead) {
    const QString heading = QStringLiteral("_______ test_round[0.1] _______");
    for (const bool rule : {true, false}) {
        // The rule's strokes through the heading's baseline garbled it; an operator's three signs
        // ("===") are no rule.
        const QString drawn = rule ? heading : QStringLiteral("    x === test_round[0.1]");
        const QString read =
            rule ? QStringLiteral("_______ t_rOUNd[@.1] _______") : QStringLiteral("    x === t_rOUNd[@.1]");
        auto [picture, lines] = withContext(drawn, read, true);
        const qsizetype at = kAbove.size();
        for (Word& word : lines[at])
            if (word.text.contains(QLatin1String("rOUNd")))
                word.confidence = 0;
        const morvale::SymbolRuns runs = morvale::withSymbolRunsRead(lines, picture.gray, picture.pitch);
        const bool garbledLeft = textOf(runs.lines[at]).contains(QLatin1String("rOUNd"));
        EXPECT_EQ(garbledLeft, !rule) << textOf(runs.lines[at]).toStdString();
        EXPECT_EQ(runs.unread.size(), rule ? 1 : 0);
        // Read by another script's model, the words stay.
        if (rule) {
            EXPECT_TRUE(
                textOf(morvale::withSymbolRunsRead(lines, picture.gray, picture.pitch, false).lines[at])
                    .contains(QLatin1String("rOUNd")));
        }
    }
}

TEST(SymbolRuns, NothingChangesWithoutAPitchOrWithoutRuns) {
    const auto [drawn, lines] =
        withContext(QStringLiteral("    total += 1"), QStringLiteral("    total += 1"), true);
    for (const double pitch : {0.0, drawn.pitch}) {
        const morvale::SymbolRuns runs = morvale::withSymbolRunsRead(lines, drawn.gray, pitch);
        ASSERT_EQ(runs.lines.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_EQ(textOf(runs.lines[i]), textOf(lines[i]));
        EXPECT_TRUE(runs.unread.isEmpty());
    }
    EXPECT_TRUE(morvale::withSymbolRunsRead({}, drawn.gray, drawn.pitch).lines.isEmpty());
}

} // namespace
