// Bullets read from their shape in the picture, whatever the engine made of them.

#include "capture/list_bullets.h"
#include "glyph_reading.h"
#include "line_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

using namespace morvale;
using morvale::testing::inkBetween;
using morvale::testing::textOf;

namespace {

struct DrawnLine {
    QImage gray;
    Line line;
};

// `drawn` (words apart by one space) in `family` at `pixels` px, dark on light, read word by word as
// `read` says: as many characters as the drawn word, its characters boxed where their ink is; an empty
// reading leaves the word out, as the engine leaves out what it cannot read.
DrawnLine drawnLine(const QString& family, int pixels, const QString& drawn, const QStringList& read) {
    QFont font(family);
    font.setPixelSize(pixels);
    const QFontMetricsF metrics(font);
    QImage gray(int(metrics.horizontalAdvance(drawn)) + 40, 3 * pixels, QImage::Format_Grayscale8);
    gray.fill(250);
    QPainter painter(&gray);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 30));
    const double baseline = 2 * pixels;
    const QStringList words = drawn.split(QLatin1Char(' '));
    Line line;
    double x = 20;
    for (qsizetype w = 0; w < words.size(); ++w) {
        Word word;
        word.text = read.value(w);
        word.baseline = baseline;
        for (qsizetype i = 0; i < words[w].size(); ++i) {
            const QString glyph = words[w].mid(i, 1);
            painter.drawText(QPointF(x, baseline), glyph);
            const double advance = metrics.horizontalAdvance(glyph);
            word.symbols << inkBetween(gray, int(x), int(x + advance));
            word.starts << i;
            word.centres << word.symbols.last().center().x();
            word.box = word.box.united(word.symbols.last());
            x += advance;
        }
        x += metrics.horizontalAdvance(QLatin1Char(' '));
        if (!word.text.isEmpty())
            line << word;
    }
    return {gray, line};
}

// The engine's reading of the first two words as one ("*Close").
Line firstTwoJoined(Line line) {
    Word& first = line[0];
    const Word second = line.takeAt(1);
    for (qsizetype i = 0; i < second.symbols.size(); ++i) {
        first.starts << first.text.size() + second.starts[i];
        first.symbols << second.symbols[i];
        first.centres << second.centres[i];
    }
    first.text += second.text;
    first.box = first.box.united(second.box);
    return line;
}

} // namespace

TEST(ListBullets, ABulletIsReadFromItsShape) {
    struct Case {
        const char* drawn;
        QStringList read;
        const char* expected;
    } cases[] = {
        // Read as another sign, or left out: the bullet.
        {"• Close every open document",
         {"*", "Close", "every", "open", "document"},
         "• Close every open document"},
        {"• Close every open document",
         {"+", "Close", "every", "open", "document"},
         "• Close every open document"},
        {"• Close every open document",
         {"", "Close", "every", "open", "document"},
         "• Close every open document"},
        // Between the parts of a line.
        {"Posted by Kim • 3 hours ago",
         {"Posted", "by", "Kim", "e", "3", "hours", "ago"},
         "Posted by Kim • 3 hours ago"},
        // Signs and letters that are not bullets stay as read: the spokes of "*" and "+", a ring, a
        // stop and a middle dot, the chevrons of a guillemet.
        {"* Close every open document",
         {"*", "Close", "every", "open", "document"},
         "* Close every open document"},
        {"+ Close every open document",
         {"+", "Close", "every", "open", "document"},
         "+ Close every open document"},
        {"o Close every open document",
         {"o", "Close", "every", "open", "document"},
         "o Close every open document"},
        {"Kim · 3 hours ago", {"Kim", "·", "3", "hours", "ago"}, "Kim · 3 hours ago"},
        {"Kim . 3 hours ago", {"Kim", ".", "3", "hours", "ago"}, "Kim . 3 hours ago"},
        {"« Close every open document",
         {"«", "Close", "every", "open", "document"},
         "« Close every open document"},
    };
    for (const char* family : {"DejaVu Sans", "Liberation Serif"})
        for (const int pixels : {13, 16, 24})
            for (const Case& c : cases) {
                const DrawnLine drawn =
                    drawnLine(QString::fromLatin1(family), pixels, QString::fromUtf8(c.drawn), c.read);
                EXPECT_EQ(textOf(withBulletsByShape({drawn.line}, drawn.gray).value(0)),
                          QString::fromUtf8(c.expected))
                    << c.drawn << " read as " << c.read.join(QLatin1Char(' ')).toStdString() << " in "
                    << family << " at " << pixels << " px";
            }
}

TEST(ListBullets, ABulletReadAsPartOfTheNextWordIsPartedFromIt) {
    const DrawnLine drawn = drawnLine(
        QStringLiteral("DejaVu Sans"), 13, QStringLiteral("• \"Open Recent\" lists"),
        {QStringLiteral("*"), QStringLiteral("\"Open"), QStringLiteral("Recent\""), QStringLiteral("lists")});
    const Line read = withBulletsByShape({firstTwoJoined(drawn.line)}, drawn.gray).value(0);
    ASSERT_EQ(textOf(read), QStringLiteral("• \"Open Recent\" lists"));
    // Each part keeps its own characters' boxes.
    EXPECT_EQ(read[1].symbols.size(), 5);
    EXPECT_EQ(read[1].box.left(), drawn.line[1].box.left());
    EXPECT_LT(read[0].box.right(), read[1].box.left());
}

TEST(ListBullets, ARowOfDotsAndADotEndingALineStayAsRead) {
    // A password field's dots, and the small arrow of a drop-down list after its value.
    const DrawnLine dots = drawnLine(QStringLiteral("DejaVu Sans"), 13, QStringLiteral("Password ••••••"),
                                     {QStringLiteral("Password"), QStringLiteral("eeeeee")});
    EXPECT_EQ(textOf(withBulletsByShape({dots.line}, dots.gray).value(0)), QStringLiteral("Password eeeeee"));
    const DrawnLine last =
        drawnLine(QStringLiteral("DejaVu Sans"), 13, QStringLiteral("Printer LaserJet •"),
                  {QStringLiteral("Printer"), QStringLiteral("LaserJet"), QStringLiteral("v")});
    EXPECT_EQ(textOf(withBulletsByShape({last.line}, last.gray).value(0)),
              QStringLiteral("Printer LaserJet v"));
}
