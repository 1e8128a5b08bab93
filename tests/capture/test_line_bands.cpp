// Words the engine took into the line of another row, moved to the row they stand on.

#include "capture/line_bands.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace morvale;

namespace {

constexpr int kStep = 13;

// A word at column `column` (6 pixels a cell) of row `row`, 11 pixels tall like a 6x13 glyph.
Word wordAt(const char* text, int column, int row) {
    Word word;
    word.text = QString::fromLatin1(text);
    word.box = QRect(column * 6, row * kStep + 1, int(word.text.size()) * 6, 11);
    return word;
}

// A line the engine read on `row`: its words take its baseline, wherever they stand.
Line lineOn(int row, Line words) {
    for (Word& word : words)
        word.baseline = row * kStep + 10;
    return words;
}

QStringList textsOf(const QList<Line>& lines) {
    QStringList texts;
    for (const Line& line : lines) {
        QStringList words;
        for (const Word& word : line)
            words << word.text;
        texts << words.join(QLatin1Char(' '));
    }
    return texts;
}

} // namespace

TEST(LineBands, AWordOnAnotherRowIsMovedToItsOwnLineOrTheLineReadThere) {
    // "}" of row 2 read into row 1's line, and a "}" of row 4 read into row 3's although row 4 has a
    // line of its own.
    const QList<Line> read{
        lineOn(0, {wordAt("if", 0, 0), wordAt("(x)", 3, 0), wordAt("{", 7, 0)}),
        lineOn(1, {wordAt("}", 0, 2), wordAt("return", 4, 1), wordAt("1;", 11, 1)}),
        lineOn(3, {wordAt("x", 4, 3), wordAt("=", 6, 3), wordAt("0;", 8, 3), wordAt("}", 0, 4)}),
        lineOn(4, {wordAt("done;", 2, 4)}),
    };
    const QList<Line> parted = withLinesPartedByRow(read, kStep);
    EXPECT_EQ(textsOf(parted), (QStringList{"if (x) {", "return 1;", "}", "x = 0;", "} done;"}));
    EXPECT_EQ(parted[2][0].baseline, 2 * kStep + 10);
}

TEST(LineBands, WordsThatOverlapTheirLinesRowsStay) {
    // A word with descenders or a tall blob reaches into the next row but is not clear of its own.
    Word tall = wordAt("He", 0, 0);
    tall.box.setBottom(tall.box.bottom() + kStep);
    const QList<Line> read{{tall, wordAt("main()", 3, 0)}, {wordAt("{", 0, 2)}};
    EXPECT_EQ(textsOf(withLinesPartedByRow(read, kStep)), (QStringList{"He main()", "{"}));
    EXPECT_EQ(textsOf(withLinesPartedByRow(read, 0)), (QStringList{"He main()", "{"}));
}
