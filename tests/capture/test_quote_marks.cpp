// Quotation marks are written as the picture draws them: curly where the glyph leans, straight where
// it stands upright; in monospaced text straight unless the lean is clear.

#include "capture/quote_marks.h"
#include "glyph_reading.h"

#include <gtest/gtest.h>

using morvale::Line;

namespace {

using morvale::testing::glyphReading;

TEST(QuoteMarks, WrittenAsTheGlyphsAreDrawn) {
    struct Case {
        const char* what;
        QString family;
        int pixels;
        QString drawn, read;
        bool monospaced;
        QString expected;
    };
    const QString serif = QStringLiteral("DejaVu Serif"), sans = QStringLiteral("DejaVu Sans"),
                  mono = QStringLiteral("DejaVu Sans Mono");
    const QList<Case> cases{
        {"curly quotes read straight", serif, 16, QStringLiteral("“We”"), QStringLiteral("\"We\""), false,
         QStringLiteral("“We”")},
        {"curly single quotes", serif, 16, QStringLiteral("‘F’"), QStringLiteral("'F'"), false,
         QStringLiteral("‘F’")},
        {"an apostrophe", sans, 15, QStringLiteral("town’s"), QStringLiteral("town's"), false,
         QStringLiteral("town’s")},
        {"a serif apostrophe inside a word, five rows tall", QStringLiteral("Noto Serif"), 15,
         QStringLiteral("зв’язку"), QStringLiteral("зв'язку"), false, QStringLiteral("зв’язку")},
        {"a straight apostrophe in prose", sans, 15, QStringLiteral("don't"), QStringLiteral("don’t"), false,
         QStringLiteral("don't")},
        {"straight quotes read curly in prose", sans, 14, QStringLiteral("\"Open\""),
         QStringLiteral("“Open”"), false, QStringLiteral("\"Open\"")},
        {"straight quotes read curly in code", mono, 13, QStringLiteral("\"FAIL\""), QStringLiteral("“FAIL”"),
         true, QStringLiteral("\"FAIL\"")},
        {"a straight single quote in code", mono, 13, QStringLiteral("'degF'"), QStringLiteral("‘degF’"),
         true, QStringLiteral("'degF'")},
    };
    for (const Case& c : cases) {
        const auto [gray, line] = glyphReading(c.family, c.pixels, c.drawn, c.read);
        const QList<Line> written = morvale::withQuotesByShape({line}, gray, c.monospaced);
        EXPECT_EQ(written[0][0].text, c.expected) << c.what;
    }
}

TEST(QuoteMarks, AMarkHiddenByOtherInkKeepsTheReading) {
    // The box the engine gave the mark is a letter's: nothing small enough to be a mark is inside,
    // so the reading stands in proportional text and is written straight in monospaced text.
    const auto [gray, line] =
        glyphReading(QStringLiteral("DejaVu Sans"), 15, QStringLiteral("Hi"), QStringLiteral("“i"));
    EXPECT_EQ(morvale::withQuotesByShape({line}, gray, false)[0][0].text, QStringLiteral("“i"));
    EXPECT_EQ(morvale::withQuotesByShape({line}, gray, true)[0][0].text, QStringLiteral("\"i"));
}

} // namespace
