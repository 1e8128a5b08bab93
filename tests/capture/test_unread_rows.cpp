// Lines the engine left out: rows of ink as tall as the text's lines with no word in them are found
// and their reading put in its place; what is not text stays out.

#include "block_letters.h"
#include "capture/unread_rows.h"
#include "line_text.h"

#include <gtest/gtest.h>

using namespace morvale;
using morvale::testing::fill;
using morvale::testing::textOf;

namespace {

Word word(const char* text, const QRect& box, double confidence = 90) {
    Word w;
    w.text = QString::fromUtf8(text);
    w.box = box;
    w.confidence = confidence;
    return w;
}

// Three lines of 14-pixel glyphs 10 px wide, 30 px apart; a thin rule and a lone speck below them.
PreparedPicture menu() {
    PreparedPicture picture;
    picture.unscaled = QImage(200, 160, QImage::Format_Grayscale8);
    picture.unscaled.fill(255);
    for (int line = 0; line < 3; ++line)
        for (int glyph = 0; glyph < (line == 1 ? 3 : 8); ++glyph)
            fill(picture.unscaled, QRect(8 + glyph * 13, 10 + line * 30, 10, 14));
    fill(picture.unscaled, QRect(8, 104, 150, 2)); // a rule
    fill(picture.unscaled, QRect(8, 120, 6, 14));  // one narrow glyph's worth of ink
    picture.gray = picture.unscaled;
    picture.rows = {{10, 23}, {40, 53}, {70, 83}, {104, 105}, {120, 133}};
    picture.textHeight = 14;
    return picture;
}

TEST(UnreadRows, ARowOfTextWithNoWordIsFoundAndWhatIsNoLineIsNot) {
    const PreparedPicture picture = menu();
    const QList<Line> lines{{word("Cut", QRect(8, 10, 100, 14))}, {word("Paste", QRect(8, 70, 100, 14))}};
    const QList<QRect> unread = rowsLeftUnread(lines, picture);
    ASSERT_EQ(unread.size(), 1);
    EXPECT_EQ(unread.first(), QRect(QPoint(8, 40), QPoint(43, 53)));
    // Every line read: nothing to read again.
    QList<Line> all = lines;
    all.insert(1, {word("Copy", QRect(8, 40, 36, 14))});
    EXPECT_TRUE(rowsLeftUnread(all, picture).isEmpty());
    // In monospaced text a row one glyph wide is a line too ("{" under "int main()").
    const QList<QRect> code = rowsLeftUnread(lines, picture, 13);
    ASSERT_EQ(code.size(), 2);
    EXPECT_EQ(code.last(), QRect(QPoint(8, 120), QPoint(13, 133)));
}

TEST(UnreadRows, TheRowsReadingGoesInItsPlaceWithoutTheSignsItIsUnsureOf) {
    const QList<Line> lines{{word("剪下", QRect(8, 10, 30, 14))}, {word("貼上", QRect(8, 70, 30, 14))}};
    const Line row{word("段", QRect(8, 40, 14, 14), 88), word("落", QRect(24, 40, 14, 14), 91),
                   word(":、", QRect(40, 40, 14, 14), 0)};
    const QList<Line> merged = withRowRead(lines, {row});
    ASSERT_EQ(merged.size(), 3);
    EXPECT_EQ(textOf(merged[1]), QString::fromUtf8("段 落"));
    // An unsure reading (the pattern of a picture) and one of signs alone are left out.
    EXPECT_EQ(withRowRead(lines, {{word("Ww", QRect(8, 40, 30, 14), 40)}}).size(), 2);
    EXPECT_EQ(withRowRead(lines, {{word("—", QRect(8, 40, 30, 14), 90)}}).size(), 2);
    // A bracket alone is a line of code.
    EXPECT_EQ(withRowRead(lines, {{word("{", QRect(8, 40, 6, 14), 90)}}).size(), 2);
    EXPECT_EQ(textOf(withRowRead(lines, {{word("{", QRect(8, 40, 6, 14), 90)}}, true).value(1)),
              QStringLiteral("{"));
    // Below every line, it comes last.
    EXPECT_EQ(textOf(withRowRead(lines, {{word("終了", QRect(8, 100, 30, 14))}}).value(2)),
              QString::fromUtf8("終了"));
}

TEST(UnreadRows, InkOfMonospacedTextNoWordCoversIsFoundWithItsLine) {
    // The first line's glyphs stand in cells 13 px wide, 8 in a row: a reading of its last five, and
    // of the third line's first three. Half a cell beside a word is the word's.
    const PreparedPicture picture = menu();
    const QList<Line> lines{{word("main(", QRect(47, 10, 62, 14))},
                            {word("int", QRect(8, 40, 36, 14))},
                            {word("int", QRect(8, 70, 36, 14))}};
    const auto unread = spansLeftUnread(lines, picture, 13);
    ASSERT_EQ(unread.size(), 2);
    EXPECT_EQ(unread[0].first, 0);
    EXPECT_EQ(unread[0].second, QRect(QPoint(8, 10), QPoint(40, 23)));
    // Five glyphs after the third line's word, a blank of under a cell between them.
    EXPECT_EQ(unread[1].first, 2);
    EXPECT_EQ(unread[1].second.left(), 50);
    // Nothing left over where the words cover their ink, or in proportional text.
    const QList<Line> all{{word("int main(", QRect(8, 10, 101, 14))},
                          {word("int", QRect(8, 40, 36, 14))},
                          {word("int main(", QRect(8, 70, 101, 14))}};
    EXPECT_TRUE(spansLeftUnread(all, picture, 13).isEmpty());
    EXPECT_TRUE(spansLeftUnread(lines, picture, 0).isEmpty());
    // One cell of ink is left alone.
    const QList<Line> oneCell{{word("nt main(", QRect(21, 10, 88, 14))}};
    EXPECT_TRUE(spansLeftUnread(oneCell, picture, 13).isEmpty());
    // Of a span's reading, the words with letters or figures that are not guesses stay.
    EXPECT_EQ(
        textOf(legibleWords({{word("int", QRect(8, 10, 36, 14), 45), word(".", QRect(44, 10, 4, 14), 80),
                              word("th", QRect(50, 10, 10, 14), 6)}})),
        QStringLiteral("int"));
}

} // namespace
