// Figures put right from the picture: a row of a table is drawn in a proportional font, read the
// way the engine misreads figures, and only the misreadings may change.

#include "capture/figure_fixes.h"

#include "installed_font.h"
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

using morvale::Line;
using morvale::Word;

namespace {

constexpr int kPixelSize = 14;
constexpr double kBaseline = 24;

// Draws `cells` from left to right, 30 px apart, and returns the picture and the words as the
// engine would report them when it reads `read[i]` for cell i (character boxes split evenly).
std::pair<QImage, Line> drawnRow(const QStringList& cells, const QStringList& read,
                                 int pixelSize = kPixelSize,
                                 const QString& family = QStringLiteral("DejaVu Sans")) {
    const QFont font = morvale::testing::installedFont(family, pixelSize);
    const QFontMetricsF metrics(font);
    QImage gray(600, 40, QImage::Format_Grayscale8);
    gray.fill(255);
    QPainter painter(&gray);
    painter.setFont(font);
    painter.setPen(Qt::black);
    Line line;
    double x = 6;
    for (qsizetype c = 0; c < cells.size(); ++c) {
        painter.drawText(QPointF(x, kBaseline), cells[c]);
        const QRectF ink = metrics.tightBoundingRect(cells[c]).translated(x, kBaseline);
        Word word;
        word.text = read[c];
        word.box = ink.toAlignedRect();
        word.baseline = kBaseline;
        const qsizetype n = read[c].size();
        for (qsizetype i = 0; i < n; ++i) {
            const double left = ink.left() + ink.width() * i / n,
                         right = ink.left() + ink.width() * (i + 1) / n;
            word.starts << i;
            word.centres << (left + right) / 2;
            word.symbols << QRectF(QPointF(left, ink.top()), QPointF(right, ink.bottom())).toAlignedRect();
        }
        line << word;
        x = ink.right() + 30;
    }
    return {gray, line};
}

// A word drawn glyph by glyph as the engine boxes it, each character's box its own ink, read as
// `read`: where it has one character more than `drawn` (a separator read twice), the two share the
// drawn one's box.
Word drawnGlyphByGlyph(QImage& gray, const QString& drawn, const QString& read, bool smooth,
                       int pixelSize = kPixelSize, const QString& family = QStringLiteral("DejaVu Sans")) {
    QFont font = morvale::testing::installedFont(family, pixelSize);
    if (!smooth)
        font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetricsF metrics(font);
    gray = QImage(200, 40, QImage::Format_Grayscale8);
    gray.fill(255);
    QPainter painter(&gray);
    painter.setFont(font);
    painter.setPen(Qt::black);
    QList<QRect> boxes;
    double x = 6;
    for (const QChar c : drawn) {
        painter.drawText(QPointF(x, kBaseline), QString(c));
        boxes << metrics.tightBoundingRect(QString(c)).translated(x, kBaseline).toAlignedRect();
        x += metrics.horizontalAdvance(QString(c));
    }
    Word word;
    word.text = read;
    for (qsizetype i = 0, d = 0; i < read.size(); ++i, ++d) {
        QRect box = boxes[d];
        if (read.size() > drawn.size() && i + 1 < read.size() && !read[i].isDigit() &&
            !read[i + 1].isDigit()) {
            word.starts << i;
            word.symbols << QRect(box.left(), box.top(), box.width() / 2 + 1, box.height());
            word.centres << box.left() + box.width() / 4.0;
            box.setLeft(box.left() + box.width() / 2);
            ++i;
        }
        word.starts << i;
        word.symbols << box;
        word.centres << box.center().x();
    }
    for (const QRect& box : word.symbols)
        word.box = word.box.united(box);
    return word;
}

QStringList texts(const Line& line) {
    QStringList result;
    for (const Word& word : line)
        result << word.text;
    return result;
}

} // namespace

TEST(FigureFixes, ADroppedDecimalPointIsFoundBetweenTwoDigits) {
    const struct {
        const char* drawn;
        const char* read;
        const char* expected;
    } cases[] = {
        {"1.5", "15", "1.5"},        {"28.4", "284", "28.4"},   {"15", "15", "15"},
        {"1,240", "1,240", "1,240"}, {"4,050", "4050", "4050"}, // a comma hangs below the digits: no point
        {"1.90", "1.90", "1.90"},    {"v1.5", "v15", "v1.5"},
    };
    for (const auto& c : cases) {
        const auto [gray, line] = drawnRow({QString::fromUtf8(c.drawn)}, {QString::fromUtf8(c.read)});
        const QList<Line> fixed = morvale::withDecimalPointsFound({line}, gray);
        EXPECT_EQ(texts(fixed.first()).join(QLatin1Char(' ')).toStdString(), c.expected) << c.drawn;
        // Every character keeps a box and a centre, and the word's text matches its pieces.
        const Word& word = fixed.first().first();
        EXPECT_EQ(word.symbols.size(), word.text.size()) << c.drawn;
        EXPECT_EQ(word.centres.size(), word.text.size()) << c.drawn;
    }
}

TEST(FigureFixes, ALoneZeroReadAsALetterInARowOfFiguresIsAZero) {
    const struct {
        QStringList drawn;
        QStringList read;
        QStringList expected;
    } cases[] = {
        {{"Licences", "3,600", "0", "0", "450"},
         {"Licences", "3,600", "Oo", "0", "450"},
         {"Licences", "3,600", "0", "0", "450"}},
        {{"Refunds", "-120", "-85", "0"}, {"Refunds", "-120", "-85", "QO"}, {"Refunds", "-120", "-85", "0"}},
        {{"Total", "00", "12", "7"}, {"Total", "OO", "12", "7"}, {"Total", "00", "12", "7"}},
        // Not a row of figures (one figure is not a row of them): letters stay letters.
        {{"Status", "O", "ready"}, {"Status", "O", "ready"}, {"Status", "O", "ready"}},
        {{"Grade", "O", "12"}, {"Grade", "O", "12"}, {"Grade", "O", "12"}},
    };
    for (const auto& c : cases) {
        const auto [gray, line] = drawnRow(c.drawn, c.read);
        EXPECT_EQ(texts(morvale::withZerosInRowsOfNumbers({line}, gray).first()).join(' ').toStdString(),
                  c.expected.join(' ').toStdString())
            << c.read.join(' ').toStdString();
    }
}

TEST(FigureFixes, AZeroInsideAWordReadAsALetterIsAZeroByItsNarrowGlyph) {
    const struct {
        const char* drawn;
        const char* read;
    } cases[] = {
        // Zeros the language model turned into letters.
        {"wg0", "wgo"},
        {"wg0", "wgO"},
        {"0b19fa4", "Ob19fa4"},
        {"0", "O"},
        {"0m", "Om"},
        // Round letters stay, and so do the capitals of a word in capitals, which a monospaced
        // font draws as narrow as zeros.
        {"Storage", "Storage"},
        {"OK", "OK"},
        {"Look", "Look"},
        {"O", "O"},
        {"NOTEBOOK", "NOTEBOOK"},
    };
    for (const auto& c : cases) {
        const auto [gray, line] = drawnRow({QString::fromUtf8(c.drawn)}, {QString::fromUtf8(c.read)});
        const QString isNow = texts(morvale::withZerosByShape({line}, gray).first()).join(' ');
        const bool monospacedCapitals = QString::fromUtf8(c.drawn) == QStringLiteral("NOTEBOOK");
        EXPECT_EQ(isNow.toStdString(), monospacedCapitals ? c.read : c.drawn) << c.read;
    }
    // At 12 px the arm of an "r" runs into the zero after it, and the open side of a "C" into the "o"
    // after it: the zero is still told by its shape, the letters stay.
    for (const auto& [drawn, read] : {std::pair("docker0", "dockerO"), std::pair("Column", "Column"),
                                      std::pair("photos", "photos"), std::pair("ROOM", "ROOM")}) {
        const auto [gray, line] = drawnRow({QString::fromUtf8(drawn)}, {QString::fromUtf8(read)}, 12);
        EXPECT_EQ(texts(morvale::withZerosByShape({line}, gray).first()).join(' ').toStdString(), drawn)
            << read;
    }
    // A zero read as a capital "O" at the start of a table's cell ("0m 41s", "0 means..."), in the
    // browser's 13 px sans (0.73 as wide as tall); real capitals, in the common fonts at 11 to 16 px,
    // measure 0.79 and more and stay.
    for (const auto& [drawn, read] : {std::pair("0m", "Om"), std::pair("0", "O")}) {
        const auto [gray, line] = drawnRow({QString::fromUtf8(drawn)}, {QString::fromUtf8(read)}, 13,
                                           QStringLiteral("Liberation Sans"));
        EXPECT_EQ(texts(morvale::withZerosByShape({line}, gray).first()).join(' ').toStdString(), drawn)
            << read;
    }
    for (const char* family : {"DejaVu Sans", "Liberation Sans", "Cantarell", "Carlito"})
        for (int px = 11; px <= 16; ++px)
            for (const char* w : {"O", "Ok", "Open"}) {
                const auto [gray, line] =
                    drawnRow({QString::fromUtf8(w)}, {QString::fromUtf8(w)}, px, QString::fromUtf8(family));
                EXPECT_EQ(texts(morvale::withZerosByShape({line}, gray).first()).join(' ').toStdString(), w)
                    << family << " " << px;
            }
    // In Cantarell an "e" and an "n" touch the zero between them on all its middle rows but one.
    for (int px = 12; px <= 16; ++px) {
        QImage gray;
        const Word word = drawnGlyphByGlyph(gray, QStringLiteral("nvme0n1"), QStringLiteral("nvmeOn1"), true,
                                            px, QStringLiteral("Cantarell"));
        EXPECT_EQ(morvale::withZerosByShape({Line{word}}, gray).first().first().text.toStdString(), "nvme0n1")
            << px;
    }
    // A capital O joined to a small letter stays, at every size.
    for (int px = 10; px <= 18; ++px)
        for (const char* w : {"getOrElse", "rOpen", "fOo"}) {
            const auto [gray, line] = drawnRow({QString::fromUtf8(w)}, {QString::fromUtf8(w)}, px);
            EXPECT_EQ(texts(morvale::withZerosByShape({line}, gray).first()).join(' ').toStdString(), w)
                << px;
        }
    // The same capitals drawn in a monospaced font, where O is as narrow as a zero: unchanged.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(14);
    QImage gray(200, 40, QImage::Format_Grayscale8);
    gray.fill(255);
    QPainter painter(&gray);
    painter.setFont(mono);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(6, kBaseline), QStringLiteral("NOTEBOOK"));
    painter.end();
    const QRectF ink =
        QFontMetricsF(mono).tightBoundingRect(QStringLiteral("NOTEBOOK")).translated(6, kBaseline);
    Word word;
    word.text = QStringLiteral("NOTEBOOK");
    word.box = ink.toAlignedRect();
    for (qsizetype i = 0; i < 8; ++i) {
        const double left = ink.left() + ink.width() * i / 8, right = ink.left() + ink.width() * (i + 1) / 8;
        word.starts << i;
        word.centres << (left + right) / 2;
        word.symbols << QRectF(QPointF(left, ink.top()), QPointF(right, ink.bottom())).toAlignedRect();
    }
    EXPECT_EQ(morvale::withZerosByShape({Line{word}}, gray).first().first().text, QStringLiteral("NOTEBOOK"));
}

TEST(FigureFixes, AShortcutsLastKeyIsTheZeroOrTheOItsGlyphShows) {
    const struct {
        const char* drawn;
        const char* read;
        const char* expected;
        const char* family = "DejaVu Sans";
    } cases[] = {
        {"Ctrl+O", "Ctrl+0", "Ctrl+O"},
        {"Ctrl+0", "Ctrl+O", "Ctrl+0"},
        {"Ctrl+0", "Ctrl+0", "Ctrl+0", "Cantarell"},
        {"Ctrl+O", "Ctrl+O", "Ctrl+O"},
        {"Ctrl+Shift+O", "Ctrl+Shift+0", "Ctrl+Shift+O"},
        // Not a shortcut: figures stay.
        {"a+O", "a+0", "a+0"},
    };
    for (const auto& c : cases)
        for (int px = 12; px <= 16; px += 2) {
            QImage gray;
            const Word word = drawnGlyphByGlyph(gray, QString::fromUtf8(c.drawn), QString::fromUtf8(c.read),
                                                true, px, QString::fromUtf8(c.family));
            EXPECT_EQ(morvale::withKeysByShape({Line{word}}, gray).first().first().text.toStdString(),
                      c.expected)
                << c.read << " " << c.family << " " << px;
        }
    // One glyph read twice over, the second box inside the first: the one key it shows.
    QImage gray;
    Word word = drawnGlyphByGlyph(gray, QStringLiteral("Ctrl+O"), QStringLiteral("Ctrl+0"), true);
    const QRect inner = word.symbols.last().adjusted(3, 0, 0, 0);
    word.text += QLatin1Char('O');
    word.starts << word.text.size() - 1;
    word.symbols << inner;
    word.centres << inner.center().x();
    const Word fixed = morvale::withKeysByShape({Line{word}}, gray).first().first();
    EXPECT_EQ(fixed.text, QStringLiteral("Ctrl+O"));
    EXPECT_EQ(fixed.symbols.size(), fixed.text.size());
    EXPECT_EQ(fixed.starts.size(), fixed.text.size());
}

TEST(FigureFixes, APointOrCommaBetweenDigitsIsWrittenAsItIsDrawn) {
    const struct {
        const char* drawn;
        const char* read;
        const char* expected;
        bool smooth;
    } cases[] = {
        {"155.914,40", "155.914.40", "155.914,40", true},  // a comma read as a point
        {"159.984,05", "159.984,.05", "159.984,05", true}, // one comma read as two signs
        {"3.14", "3,14", "3.14", true},                    // a point read as a comma
        {"1,240.50", "1,240.50", "1,240.50", true},        // read right: stays
        {"57.31", "57,31", "57.31", false},                // a bitmap font's point
        {"2,5", "2,5", "2,5", false},
    };
    for (const auto& c : cases) {
        QImage gray;
        const Word word =
            drawnGlyphByGlyph(gray, QString::fromUtf8(c.drawn), QString::fromUtf8(c.read), c.smooth);
        const QList<Line> fixed = morvale::withSeparatorsByShape({Line{word}}, gray);
        ASSERT_EQ(fixed.first().size(), 1);
        const Word& result = fixed.first().first();
        EXPECT_EQ(result.text.toStdString(), c.expected) << c.read;
        EXPECT_EQ(result.symbols.size(), result.text.size()) << c.read;
        EXPECT_EQ(result.starts.size(), result.text.size()) << c.read;
    }
}

TEST(FigureFixes, NumbersAreFiguresWithTheirSeparatorsAndSigns) {
    for (const char* number : {"0", "-1,240", "0.41", "77%", "+3", "1.90"})
        EXPECT_TRUE(morvale::isNumber(QString::fromUtf8(number))) << number;
    for (const char* other : {"", "v1.5", "5.1GB", "%", "-", "1 000", "O"})
        EXPECT_FALSE(morvale::isNumber(QString::fromUtf8(other))) << other;
}
