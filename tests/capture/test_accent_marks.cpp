// Marks the reading left out, counted from a drawn word against the text read for it.

#include "block_letters.h"
#include "capture/accent_marks.h"
#include "glyph_reading.h"

#include <QFont>
#include <QPainter>

#include <gtest/gtest.h>

using namespace morvale;

namespace {

// `drawn` in DejaVu Sans at `pixels`, black on white, with a line of text above and below as a
// screen has (`withContext`) or alone; the reading is one word with `read` as its text, boxed around
// the drawn word's ink.
struct DrawnLine {
    QImage gray;
    Line line;
};

DrawnLine drawnWord(const QString& drawn, const QString& read, int pixels, bool withContext = true) {
    QImage image(40 + 14 * pixels, 4 * pixels, QImage::Format_Grayscale8);
    image.fill(255);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int baseline = 2 * pixels;
    if (withContext) {
        painter.drawText(QPoint(10, baseline - int(1.2 * pixels)), QStringLiteral("Highly typical"));
        painter.drawText(QPoint(10, baseline + int(1.2 * pixels)), QStringLiteral("Jumping types"));
    }
    painter.drawText(QPoint(10, baseline), drawn);
    painter.end();
    // The word's box: the ink of its own line, as the engine boxes a word.
    QRect box;
    for (int y = baseline - pixels; y < baseline + pixels / 3; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.constScanLine(y)[x] < 128)
                box = box.united(QRect(x, y, 1, 1));
    Word word;
    word.text = read;
    word.box = box;
    return {image, Line{word}};
}

TEST(AccentMarks, MarksTheReadingLeavesOutAreSeen) {
    struct Case {
        const char* drawn;
        const char* read;
        bool unread;
    } cases[] = {
        // Accents above, on small and capital letters, and a cedilla below.
        {"Während", "Wahrend", true},
        {"Überprüft", "Uberpruft", true},
        {"Ferrière", "Ferriere", true},
        {"garçon", "garcon", true},
        // Turkish: the cedillas show; a dotless ı alone would not flag a line (a dot joined to a
        // neighbour looks the same), but a reading with i there does not account for it.
        {"Çıkış", "Cikis", true},
        // Everything accounted for: dots of i and j, quotes, descenders, commas.
        {"jiggly", "jiggly", false},
        {"\"quoted\",", "\"quoted\",", false},
        {"typical", "typical", false},
        // A capital J reaches below the baseline in many fonts (DejaVu Sans, Carlito).
        {"January", "January", false},
        // The reading has the accent itself: a letter outside ASCII means the model lacks it.
        {"größere", "gréfere", true},
    };
    for (const int pixels : {13, 16, 22}) {
        for (const Case& c : cases) {
            const DrawnLine drawn = drawnWord(QString::fromUtf8(c.drawn), QString::fromUtf8(c.read), pixels);
            EXPECT_EQ(showsUnreadMarks(drawn.line, drawn.gray, 128), c.unread)
                << c.drawn << " read as " << c.read << " at " << pixels << " px";
        }
    }
}

TEST(AccentMarks, ACommaOfTheLineAboveIsNoAccent) {
    // The line before ends in a comma over this line's word, cut off from its own line: it floats
    // clear of the word's letters, but higher than any accent ends.
    for (const int pixels : {14, 16, 20}) {
        DrawnLine drawn = drawnWord(QStringLiteral("about"), QStringLiteral("about"), pixels, false);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixels);
        QPainter painter(&drawn.gray);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(30, 2 * pixels - int(1.2 * pixels)), QStringLiteral(","));
        painter.end();
        EXPECT_FALSE(showsUnreadMarks(drawn.line, drawn.gray, 128)) << pixels << " px";
    }
}

TEST(AccentMarks, AnAccentReadAsTheDotOfAnIIsSeen) {
    // The reading's "i" accounts for one piece above it, as an accent would: the piece's shape tells a
    // dot from an acute, a grave, a circumflex or a ring (the engine reads "ů" as "i" too).
    struct Case {
        const char* drawn;
        const char* read;
        bool unread;
    } cases[] = {
        {"Nastavení", "Nastaveni", true}, {"Andalucía", "Andalucia", true}, {"Così", "Cosi", true},
        {"naître", "naitre", true},       {"dokumentů", "dokumenti", true}, {"Filing", "Filing", false},
        {"jiffy", "jiffy", false},        {"Find", "Find", false},          {"time.", "time.", false},
        {"editing,", "editing,", false},
    };
    // Below 14 px some acutes and graves are drawn as an upright pair of pixels, as dots are; at 2x
    // (28 px) a dot is a pixel taller than wide.
    for (const QString& family : {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")})
        for (const int pixels : {14, 15, 17, 28}) {
            for (const Case& c : cases) {
                const auto [gray, line] = morvale::testing::glyphReading(
                    family, pixels, QString::fromUtf8(c.drawn), QString::fromUtf8(c.read));
                EXPECT_EQ(showsUnreadMarks(line, gray, 128), c.unread)
                    << c.drawn << " read as " << c.read << " in " << family.toStdString() << " at " << pixels
                    << " px";
            }
        }
}

TEST(AccentMarks, AReadingAccountsForTheMarksItsLettersCarry) {
    struct Case {
        const char* text;
        int floating, sinking;
        bool accounts;
    } cases[] = {
        {"Marz", 2, 0, false},
        {"März", 2, 0, true},
        {"März", 1, 0, true}, // an umlaut's dots may touch
        {"Cikis", 0, 0, false},
        {"Çıkış", 0, 2, true},
        {"garçon", 0, 2, true},
        {"garcon", 0, 2, false},
        {"jiggly", 2, 4, true},
        {"\"a\"", 0, 0, true},
        {"í", 1, 0, true},
        {"İ", 1, 0, true},
        {"ii", 2, 0, true},
        // Vietnamese: two marks stacked on a letter may touch, and a horn may carry its letter's
        // mark, so that no piece floats.
        {"Tết", 1, 0, true},
        {"Tết", 2, 0, true},
        {"Tet", 1, 0, false},
        {"thứ", 0, 0, true},
        {"thứ", 1, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(accountsFor(QString::fromUtf8(c.text), {c.floating, c.sinking}), c.accounts)
            << c.text << " " << c.floating << " above, " << c.sinking << " below";
}

TEST(AccentMarks, ALineWithFewSmallLettersStillShowsItsMarks) {
    // Capitals beside few small letters, at small sizes: the small letters' height is measured from
    // their own columns, where the capitals' tops cannot stretch it up to where the accents are.
    for (const int pixels : {13, 15}) {
        for (const char* family : {"DejaVu Sans", "DejaVu Serif"}) {
            const auto [accented, read] = morvale::testing::glyphReading(
                QString::fromUtf8(family), pixels, QString::fromUtf8("Hà Nội, Băng Cốc"),
                QStringLiteral("Ha Noi, Bang Coc"));
            EXPECT_TRUE(showsUnreadMarks(read, accented, 128)) << family << " " << pixels << " px";
            const auto [plain, plainRead] = morvale::testing::glyphReading(
                QString::fromUtf8(family), pixels, QStringLiteral("Ha Noi, Bang Coc"),
                QStringLiteral("Ha Noi, Bang Coc"));
            EXPECT_FALSE(showsUnreadMarks(plainRead, plain, 128)) << family << " " << pixels << " px";
        }
    }
}

// The one word of a glyph reading cut into words at its spaces.
Line words(const Line& line) {
    const Word& all = line.first();
    Line cut;
    Word word;
    for (qsizetype i = 0; i <= all.text.size(); ++i) {
        if (i == all.text.size() || all.text[i] == u' ') {
            if (!word.text.isEmpty())
                cut << word;
            word = Word{};
            continue;
        }
        word.starts << word.text.size();
        word.text += all.text[i];
        word.symbols << all.symbols[i];
        word.centres << all.centres[i];
        word.box = word.box.united(all.symbols[i]);
    }
    return cut;
}

TEST(AccentMarks, ALoneSmallLetterShowsItsMark) {
    // French "à" stands alone on a line with no other accent.
    for (const int pixels : {13, 15}) {
        const auto [accented, read] = morvale::testing::glyphReading(
            QStringLiteral("DejaVu Sans"), pixels, QString::fromUtf8("Mise à jour disponible"),
            QStringLiteral("Mise a jour disponible"));
        EXPECT_TRUE(showsUnreadMarks(words(read), accented, 128)) << pixels << " px";
        const auto [plain, plainRead] = morvale::testing::glyphReading(
            QStringLiteral("DejaVu Sans"), pixels, QStringLiteral("Mise a jour disponible"),
            QStringLiteral("Mise a jour disponible"));
        EXPECT_FALSE(showsUnreadMarks(words(plainRead), plain, 128)) << pixels << " px";
    }
}

TEST(AccentMarks, ADiaeresisReadAsTwoDottedLettersIsSeen) {
    // The two dots of "ü" pass for the dots of "ii" in a count of pieces; they stand over one letter.
    const std::pair<const char*, int> fonts[] = {
        {"DejaVu Sans", 13}, {"DejaVu Sans", 15}, {"Liberation Sans", 15}};
    for (const auto& [family, pixels] : fonts) {
        const auto [umlaut, read] =
            morvale::testing::glyphReading(QString::fromUtf8(family), pixels, QString::fromUtf8("Düsseldorf"),
                                           QStringLiteral("Diisseldorf"));
        EXPECT_TRUE(showsUnreadMarks(read, umlaut, 128)) << family << " " << pixels << " px";
        const auto [skiing, skiingRead] =
            morvale::testing::glyphReading(QString::fromUtf8(family), pixels, QStringLiteral("Hawaii skiing"),
                                           QStringLiteral("Hawaii skiing"));
        EXPECT_FALSE(showsUnreadMarks(words(skiingRead), skiing, 128)) << family << " " << pixels << " px";
    }
}

TEST(AccentMarks, OnlyTheLinesWithMarksAreListed) {
    const DrawnLine plain = drawnWord(QStringLiteral("Plain text"), QStringLiteral("Plain text"), 16);
    const DrawnLine marked = drawnWord(QStringLiteral("Mañana"), QStringLiteral("Manana"), 16);
    EXPECT_TRUE(linesWithUnreadMarks({plain.line}, plain.gray).isEmpty());
    EXPECT_EQ(linesWithUnreadMarks({marked.line}, marked.gray), QList<qsizetype>({0}));
    EXPECT_TRUE(linesWithUnreadMarks({marked.line}, QImage()).isEmpty());
}

// Monospaced text (terminals, code) is flagged by words of letters only (a file name's letters parted
// by "_", "-" or "." too), and by marks of some size:
// specks of anti-aliasing, the underscores of the line above and the colons and quotes of code
// flagged most lines of code for nothing. A speck counts where the engine's boxes put it over a
// letter that has nothing above it: a terminal's acute at 12 px, not the tip of a "t".
TEST(AccentMarks, InMonospacedTextOnlyLettersWithRealMarksFlagALine) {
    // Six letters with `mark` drawn over the fourth.
    const auto line = [](const QRect& mark) {
        QImage gray = morvale::testing::blockLetters();
        morvale::testing::fill(gray, mark);
        return gray;
    };
    struct Case {
        const char* name;
        const char* read;
        QRect mark;
        bool proportional, monospaced; // flagged
        bool boxed = false;            // the word's characters have boxes
    } cases[] = {
        {"an accent", "estara", QRect(22, 13, 3, 2), true, true},
        {"a speck", "estara", QRect(23, 14, 1, 1), true, false},
        {"a bar as wide as a letter", "estara", QRect(21, 14, 9, 2), true, false},
        {"an accent on code", "est::a", QRect(22, 13, 3, 2), true, false},
        {"an accent in a file name", "es_a.a", QRect(22, 13, 3, 2), true, true},
        {"an accent in a path", "es/a.a", QRect(22, 13, 3, 2), true, false},
        {"a point after the word", "estara.", QRect(22, 13, 3, 2), true, true},
        // No mark, but a capital B between small letters: the sharp s the English model lacks.
        {"a sharp s read as B", "esBara", QRect(), true, false},
        {"a capital B starting a word", "Barata", QRect(), false, false},
        {"a speck over an a", "estara", QRect(23, 14, 1, 1), true, true, true},
        {"a speck over a t", "estara", QRect(16, 14, 1, 1), true, false, true},
        {"a speck on the a's top", "estara", QRect(23, 17, 1, 1), false, false, true},
    };
    for (const Case& c : cases) {
        Word word;
        word.text = QString::fromUtf8(c.read);
        word.box = QRect(0, 18, 40, 8);
        for (qsizetype k = 0; c.boxed && k < word.text.size(); ++k) {
            word.starts << k;
            word.symbols << QRect(int(k) * 7, 18, 5, 8);
            word.centres << k * 7 + 2.0;
        }
        const QImage gray = line(c.mark);
        EXPECT_EQ(showsUnreadMarks({word}, gray, 128), c.proportional) << c.name;
        EXPECT_EQ(showsUnreadMarks({word}, gray, 128, true), c.monospaced) << c.name;
    }
}

} // namespace

TEST(AccentMarks, AnOStruckThroughIsTold) {
    // The slash of "ø" and "Ø" crosses the ring's middle; "o", "e", "a" and "0" in these fonts do not.
    for (const QString& family : {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                                  QStringLiteral("DejaVu Sans Mono")})
        for (int pixels : {12, 13, 16})
            for (const char* glyph : {"o", "ø", "O", "Ø", "e", "a"}) {
                const QString drawn = QString::fromUtf8(glyph);
                const auto [gray, line] = morvale::testing::glyphReading(family, pixels, drawn, drawn);
                const Word& word = line.first();
                EXPECT_EQ(isStruckRing(gray, word.symbols.first(), word.centres.first()),
                          drawn == QString::fromUtf8("ø") || drawn == QString::fromUtf8("Ø"))
                    << glyph << " in " << family.toStdString() << " at " << pixels;
            }
}
