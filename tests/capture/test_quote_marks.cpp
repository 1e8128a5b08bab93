// Quotation marks are written as the picture draws them: curly where the glyph leans, straight where
// it stands upright; in monospaced text straight unless the lean is clear.

#include "capture/quote_marks.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

using morvale::Line;
using morvale::Word;

namespace {

// The ink box of what is darker than the ground in `gray` between columns `left` and `right`.
QRect inkBetween(const QImage& gray, int left, int right) {
    QRect box;
    for (int y = 0; y < gray.height(); ++y)
        for (int x = std::max(0, left); x < std::min(gray.width(), right); ++x)
            if (gray.constScanLine(y)[x] < 200)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// `drawn` in `family` at `pixels` px, dark on light, read by the engine as `read` (as many
// characters): one word with each character's box where its glyph's ink is.
std::pair<QImage, Line> reading(const QString& family, int pixels, const QString& drawn,
                                const QString& read) {
    QFont font(family);
    font.setPixelSize(pixels);
    QImage gray(400, 50, QImage::Format_Grayscale8);
    gray.fill(245);
    QPainter painter(&gray);
    painter.setFont(font);
    painter.setPen(QColor(25, 25, 25));
    const QFontMetricsF metrics(font);
    Word word;
    word.text = read;
    double x = 20;
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        painter.drawText(QPointF(x, 35), drawn.mid(i, 1));
        const double advance = metrics.horizontalAdvance(drawn.mid(i, 1));
        word.symbols << inkBetween(gray, int(x), int(x + advance));
        word.starts << i;
        word.centres << word.symbols.last().center().x();
        word.box = word.box.united(word.symbols.last());
        x += advance;
    }
    return {gray, Line{word}};
}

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
        {"straight quotes read curly in prose", sans, 14, QStringLiteral("\"Open\""),
         QStringLiteral("“Open”"), false, QStringLiteral("\"Open\"")},
        {"straight quotes read curly in code", mono, 13, QStringLiteral("\"FAIL\""), QStringLiteral("“FAIL”"),
         true, QStringLiteral("\"FAIL\"")},
        {"a straight single quote in code", mono, 13, QStringLiteral("'degF'"), QStringLiteral("‘degF’"),
         true, QStringLiteral("'degF'")},
    };
    for (const Case& c : cases) {
        const auto [gray, line] = reading(c.family, c.pixels, c.drawn, c.read);
        const QList<Line> written = morvale::withQuotesByShape({line}, gray, c.monospaced);
        EXPECT_EQ(written[0][0].text, c.expected) << c.what;
    }
}

TEST(QuoteMarks, AMarkHiddenByOtherInkKeepsTheReading) {
    // The box the engine gave the mark is a letter's: nothing small enough to be a mark is inside,
    // so the reading stands in proportional text and is written straight in monospaced text.
    const auto [gray, line] =
        reading(QStringLiteral("DejaVu Sans"), 15, QStringLiteral("Hi"), QStringLiteral("“i"));
    EXPECT_EQ(morvale::withQuotesByShape({line}, gray, false)[0][0].text, QStringLiteral("“i"));
    EXPECT_EQ(morvale::withQuotesByShape({line}, gray, true)[0][0].text, QStringLiteral("\"i"));
}

} // namespace
