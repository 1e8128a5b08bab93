// The engine's words as it boxes them, put in order before any stage looks at them.

#include "capture/engine_reading.h"

#include <gtest/gtest.h>

using morvale::Line;
using morvale::Word;

namespace {

// `text` with one box per character, `width` pixels each from `left`, over rows 10 to 21.
Word boxed(const QString& text, int left, int width) {
    Word word;
    word.text = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        word.starts << i;
        word.symbols << QRect(left + int(i) * width, 10, width, 12);
        word.centres << left + (double(i) + 0.5) * width;
        word.box = word.box.united(word.symbols.last());
    }
    return word;
}

} // namespace

TEST(EngineReading, ACharacterBoxedOverTheNextWordsEndsWhereTheyBegin) {
    Word cut = boxed(QStringLiteral("api."), 0, 7);
    cut.symbols.last().setRight(120); // the point boxed as far as the end of the run
    cut.box = cut.box.united(cut.symbols.last());
    const Word next = boxed(QStringLiteral("log:"), 30, 7), last = boxed(QStringLiteral("2041"), 60, 7);
    const Line read = morvale::withCharactersClippedToNextWords({{cut, next, last}}).value(0);
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[0].symbols.last(), QRect(QPoint(21, 10), QPoint(29, 21)));
    EXPECT_DOUBLE_EQ(read[0].centres.last(), 25.5);
    EXPECT_EQ(read[0].box, QRect(QPoint(0, 10), QPoint(29, 21)));
    // Words that keep to their own columns are left as they are, and so is the line's last word.
    EXPECT_EQ(read[1].box, next.box);
    EXPECT_EQ(read[2].box, last.box);
    EXPECT_EQ(read[1].centres, next.centres);
}
