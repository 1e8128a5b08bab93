// Marks the engine wrote into blank space go; marks the picture shows, and letters, stay.

#include "capture/phantom_marks.h"
#include "line_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

using morvale::Line;
using morvale::Word;
using morvale::testing::textOf;

namespace {

constexpr double kBaseline = 24;

// A word whose characters share `ink` evenly, then `before` and `after` added in the blank beside
// it, 6 px apart, or, `squeezed`, two pixels wide against the word's first or last letter, as the
// engine boxes characters it made up.
Word wordOver(const QRectF& ink, const QString& drawn, const QString& before, const QString& after,
              bool squeezed = false) {
    Word word;
    word.text = before + drawn + after;
    word.baseline = kBaseline;
    QList<QRectF> boxes;
    for (qsizetype i = before.size(); i > 0; --i)
        boxes << (squeezed ? QRectF(ink.left(), ink.top(), 2, ink.height())
                           : QRectF(ink.left() - 6 * i, ink.top(), 5, ink.height()));
    for (qsizetype i = 0; i < drawn.size(); ++i)
        boxes << QRectF(ink.left() + ink.width() * i / drawn.size(), ink.top(), ink.width() / drawn.size(),
                        ink.height());
    for (qsizetype i = 0; i < after.size(); ++i)
        boxes << (squeezed ? QRectF(ink.right() - 2, ink.top(), 2, ink.height())
                           : QRectF(ink.right() + 3 + 6 * i, ink.top(), 5, ink.height()));
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        word.starts << i;
        word.centres << boxes[i].center().x();
        word.symbols << boxes[i].toAlignedRect();
        word.box = word.box.isNull() ? word.symbols.last() : word.box.united(word.symbols.last());
    }
    return word;
}

// `drawn` in 13 px text on a light grey ground, read as `before` + `drawn` + `after`; and, when
// `alone` is given, a word of its own 40 px to the right, where nothing is drawn.
std::pair<QImage, Line> reading(const QString& drawn, const QString& before, const QString& after,
                                const QString& alone = {}, bool squeezed = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    QImage gray(300, 40, QImage::Format_Grayscale8);
    gray.fill(240);
    QPainter painter(&gray);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 30));
    painter.drawText(QPointF(60, kBaseline), drawn);
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(drawn).translated(60, kBaseline);
    Line line{wordOver(ink, drawn, before, after, squeezed)};
    if (!alone.isEmpty())
        line << wordOver(QRectF(ink.right() + 40, ink.top(), 10, ink.height()), alone, {}, {});
    return {gray, line};
}

TEST(PhantomMarks, OnlyMarksWithoutInkGo) {
    const struct {
        const char* drawn;
        const char* before;
        const char* after;
        const char* alone;
        const char* expected;
        bool squeezed = false;
    } cases[] = {
        {"Harbour CRM", "", "_", "", "Harbour CRM"},    // after the last letter of a cell
        {"Reserved", "", "'", "", "Reserved"},          // a quote after a word
        {"Title", "~=", "", "", "Title"},               // before a word
        {"New Window", "", "", "\u2014", "New Window"}, // a dash of its own in a menu's gap
        {"Max ms", "", "__", "=", "Max ms"},            // several
        {"CRM_", "", "", "", "CRM_"},                   // drawn: stays
        {"don't", "", "", "", "don't"},                 // inside a word: stays
        {"a \u2014 b", "", "", "", "a \u2014 b"},
        {"-4.8%", "", "", "", "-4.8%"}, // a sign close to its figure stays       // a drawn dash stays
        {"CRM", "", "s", "", "CRMs"},   // letters within a word are never made up here
        {"CRM", "", "", "x", "CRM"},    // a word with no ink at all goes, letters too
        {"\uC774\uC11C\uC5F0", "", "", "\u318D", "\uC774\uC11C\uC5F0"}, // "ㆍ" in a Korean table's gutter
        {"Key", "", "", "\u00A7", "Key"},                               // a sign in the blank after a cell
        {"\u6587\u4EF6\u5939", "", "\u3002", "", "\u6587\u4EF6\u5939"}, // a Chinese cell's made-up "。"
        // A full-width bracket among Chinese characters, boxed beside its ink: signs there stay.
        {"\u5C71\u7530", "", "", "\uFF09", "\u5C71\u7530 \uFF09"},
        // Boxed against the letter beside it, over that letter's ink.
        {"Harbour CRM", "", "_", "", "Harbour CRM", true},
        {"Title", "~=\u2014", "", "", "Title", true},
    };
    for (const auto& c : cases) {
        const auto [gray, line] = reading(QString::fromUtf8(c.drawn), QString::fromUtf8(c.before),
                                          QString::fromUtf8(c.after), QString::fromUtf8(c.alone), c.squeezed);
        const QList<Line> kept = morvale::withoutPhantomMarks({line}, gray);
        EXPECT_EQ(textOf(kept).toStdString(), c.expected) << c.drawn << " + " << c.after;
        // What stays keeps a box, a centre and a start for each character.
        for (const Line& l : kept)
            for (const Word& word : l) {
                EXPECT_EQ(word.symbols.size(), word.centres.size());
                EXPECT_EQ(word.symbols.size(), word.starts.size());
                EXPECT_EQ(word.box.left(), word.symbols.first().left());
                EXPECT_EQ(word.box.right(), word.symbols.last().right());
            }
    }
}

TEST(PhantomMarks, ALineOfPhantomsGoesWhole) {
    auto [gray, line] = reading(QStringLiteral("x"), {}, {});
    line = {line.first()};
    line.first().text = QStringLiteral("=");
    gray.fill(240);
    EXPECT_TRUE(morvale::withoutPhantomMarks({line}, gray).isEmpty());
}

} // namespace

namespace {

// A word of one character per box, each given as its left and right column.
Word boxed(const QString& text, const QList<std::pair<int, int>>& columns) {
    Word word;
    word.text = text;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QRect box(QPoint(columns[i].first, 10), QPoint(columns[i].second, 22));
        word.starts << i;
        word.symbols << box;
        word.centres << box.center().x();
        word.box = word.box.united(box);
    }
    return word;
}

TEST(PhantomMarks, MarksInAFramesRimGoAndTheLabelsOwnSignsStay) {
    // Two buttons 24 px tall, at 0-100 and 110-180, with their labels inside: the engine read the
    // first's left corner as "__", the sides as "|" and "[", the second's right edge as "i".
    const Line line{
        boxed(QStringLiteral("__Keep"), {{1, 3}, {4, 6}, {14, 20}, {21, 26}, {27, 32}, {33, 38}}),
        boxed(QStringLiteral("Editing..."), {{42, 48},
                                             {49, 55},
                                             {56, 58},
                                             {59, 62},
                                             {63, 65},
                                             {66, 71},
                                             {72, 78},
                                             {79, 81},
                                             {82, 84},
                                             {85, 87}}),
        boxed(QStringLiteral("|"), {{99, 100}}), boxed(QStringLiteral("["), {{110, 112}}),
        boxed(QStringLiteral("(Save)i"),
              {{124, 127}, {128, 134}, {135, 140}, {141, 146}, {147, 152}, {153, 156}, {178, 180}})};
    const QList<QRect> frames{QRect(QPoint(0, 4), QPoint(100, 27)), QRect(QPoint(110, 4), QPoint(180, 27))};
    EXPECT_EQ(textOf(morvale::withoutFrameRims({line}, frames)).toStdString(), "Keep Editing... (Save)");
    // Without frames, or beside another line's, nothing goes.
    EXPECT_EQ(textOf(morvale::withoutFrameRims({line}, {})).toStdString(), "__Keep Editing... | [ (Save)i");
    EXPECT_EQ(textOf(morvale::withoutFrameRims({line}, {QRect(0, 60, 100, 24)})).toStdString(),
              "__Keep Editing... | [ (Save)i");
}

TEST(PhantomMarks, OneGlyphReadAsTwoCharactersIsReadOnce) {
    // A Chinese model's "Ctrl+Yy" and "Ctrl+0O": the second character boxed inside the first.
    const QList<std::pair<int, int>> inside{{0, 8}, {9, 14}, {15, 22}, {23, 30}, {26, 30}};
    const QList<std::pair<int, int>> apart{{0, 8}, {9, 14}, {15, 22}, {23, 30}, {31, 36}};
    const struct {
        const char* text;
        QList<std::pair<int, int>> columns;
        const char* expected;
    } cases[] = {
        {"Ab+Yy", inside, "Ab+Y"},
        {"Ab+0O", inside, "Ab+0"},
        // Two glyphs side by side, or two letters that are not one in two cases.
        {"Ab+Yy", apart, "Ab+Yy"},
        {"Ab+Yo", inside, "Ab+Yo"},
        {"Ab+00", inside, "Ab+00"},
        // A one and a bar over one glyph, the bar boxed around the one ("eth1l"), but not side by side.
        {"eth1l", {{0, 6}, {7, 12}, {13, 19}, {20, 22}, {20, 26}}, "eth1"},
        {"eth1l", {{0, 6}, {7, 12}, {13, 19}, {20, 22}, {24, 26}}, "eth1l"},
    };
    for (const auto& c : cases) {
        const QList<Line> read = morvale::withGlyphsReadOnce({{boxed(QString::fromUtf8(c.text), c.columns)}});
        EXPECT_EQ(textOf(read).toStdString(), c.expected) << c.text;
        const Word& word = read.first().first();
        EXPECT_EQ(word.symbols.size(), word.text.size());
        EXPECT_EQ(word.starts.size(), word.text.size());
    }
}

} // namespace
