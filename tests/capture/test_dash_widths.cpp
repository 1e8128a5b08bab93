// Dashes are written by the length of their bar against the capitals and figures beside them.

#include "capture/dash_widths.h"
#include "glyph_reading.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using morvale::Line;
using morvale::Word;
using morvale::testing::glyphReading;

TEST(DashWidths, TheBarsLengthDecides) {
    struct Case {
        QString family;
        int pixels;
        QString drawn, read, expected;
    };
    const QString sans = QStringLiteral("DejaVu Sans"), serif = QStringLiteral("DejaVu Serif");
    const QList<Case> cases{
        {sans, 13, QStringLiteral("09:00–10:30"), QStringLiteral("09:00-10:30"),
         QStringLiteral("09:00–10:30")},
        {serif, 15, QStringLiteral("1998—2004"), QStringLiteral("1998-2004"), QStringLiteral("1998—2004")},
        {sans, 13, QStringLiteral("B-11-1"), QStringLiteral("B–11—1"), QStringLiteral("B-11-1")},
        {serif, 16, QStringLiteral("E-17"), QStringLiteral("E-17"), QStringLiteral("E-17")},
    };
    for (const auto& c : cases) {
        const auto [gray, line] = glyphReading(c.family, c.pixels, c.drawn, c.read);
        EXPECT_EQ(morvale::withDashesByLength({line}, gray)[0][0].text, c.expected) << qPrintable(c.drawn);
    }
}

TEST(DashWidths, TwoDashesOverOneBarAreOneDash) {
    // "A – B" drawn, its dash read as "--", the box of its one bar halved between the two; and
    // "A -- B", two hyphens typed one after the other, read so.
    const auto words = [](const Line& drawn, bool halve) {
        Line result;
        const Word& glyphs = drawn[0];
        for (qsizetype i = 0; i < glyphs.text.size(); ++i) {
            const QChar c = glyphs.text[i];
            if (c == u' ')
                continue;
            QList<QRect> boxes{glyphs.symbols[i]};
            if (c == u'-' && halve) {
                const QRect bar = glyphs.symbols[i];
                boxes = {bar.adjusted(0, 0, -bar.width() / 2, 0),
                         bar.adjusted(bar.width() - bar.width() / 2, 0, 0, 0)};
            }
            if (c != u'-' || i == 0 || glyphs.text[i - 1] != u'-')
                result << Word{};
            Word& word = result.last();
            for (const QRect& box : boxes) {
                word.starts << word.text.size();
                word.text += c;
                word.symbols << box;
                word.centres << box.center().x();
                word.box = word.box.united(box);
            }
        }
        return result;
    };
    const QString sans = QStringLiteral("DejaVu Sans");
    const auto [one, oneRead] = glyphReading(sans, 13, QStringLiteral("A – B"), QStringLiteral("A - B"));
    EXPECT_EQ(morvale::withDashesByLength({words(oneRead, true)}, one)[0][1].text, QStringLiteral("–"));
    const auto [two, twoRead] = glyphReading(sans, 13, QStringLiteral("A -- B"), QStringLiteral("A -- B"));
    EXPECT_EQ(morvale::withDashesByLength({words(twoRead, false)}, two)[0][1].text, QStringLiteral("--"));
}

TEST(DashWidths, ADashBoxedAsTallAsTheLineOrIntoItsNeighboursIsMeasuredOnThePicture) {
    // The engine's box of a dash in a Calc cell: as tall as the line, its neighbours' boxes reaching
    // over it. The bar is found from the picture, and the arm of a "4" beside a hyphen is no part of it.
    struct Case {
        QString drawn, read, expected;
    };
    const QList<Case> cases{
        {QStringLiteral("09.00–10.30"), QStringLiteral("09.00—10.30"), QStringLiteral("09.00–10.30")},
        {QStringLiteral("2024-01-08"), QStringLiteral("2024–01-08"), QStringLiteral("2024-01-08")},
    };
    for (const auto& c : cases) {
        auto [gray, line] = glyphReading(QStringLiteral("Liberation Sans"), 13, c.drawn, c.read);
        morvale::Word& word = line[0];
        const qsizetype dash = c.drawn.indexOf(QRegularExpression(QStringLiteral("[-–]")));
        word.symbols[dash].setTop(word.box.top() - 2);
        word.symbols[dash].setBottom(word.box.bottom() + 2);
        word.symbols[dash - 1].setRight(word.symbols[dash].center().x() + 1);
        word.symbols[dash + 1].setLeft(word.symbols[dash].center().x() - 1);
        EXPECT_EQ(morvale::withDashesByLength({line}, gray)[0][0].text, c.expected) << qPrintable(c.drawn);
    }
}

TEST(DashWidths, NothingToMeasureByLeavesTheReading) {
    // No capital or figure to measure by: the reading stands.
    const auto [gray, line] =
        glyphReading(QStringLiteral("DejaVu Sans"), 13, QStringLiteral("a–b"), QStringLiteral("a-b"));
    EXPECT_EQ(morvale::withDashesByLength({line}, gray)[0][0].text, QStringLiteral("a-b"));
}

} // namespace
