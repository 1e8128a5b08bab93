// Points, commas, colons and semicolons of a bitmap terminal font, told by their pixels.

#include "capture/stop_marks.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace morvale;

namespace {

constexpr int kPitch = 6, kTop = 2, kRows = 13;

// xterm's 6x13 glyphs as it draws them, rows 3 to 9 of the cell: the baseline is row 9 (and a comma's
// tail hangs one row below it, into row 10).
const QMap<QChar, QList<const char*>>& glyphs() {
    static const QMap<QChar, QList<const char*>> shapes{
        {QLatin1Char('n'), {"      ", "      ", "#.##  ", "##..# ", "#...# ", "#...# ", "#...# ", "      "}},
        {QLatin1Char(':'),
         {"      ", "      ", " .#.  ", " ###  ", " .#.  ", "      ", " .#.  ", " ###  ", " .#.  "}},
        {QLatin1Char(';'),
         {"      ", "      ", " .#.  ", " ###  ", " .#.  ", "      ", " ##.  ", " .#.  ", " #..  "}},
        {QLatin1Char('.'),
         {"      ", "      ", "      ", "      ", "      ", "      ", " .#.  ", " ###  ", " .#.  "}},
        {QLatin1Char(','),
         {"      ", "      ", "      ", "      ", "      ", "      ", " ##.  ", " .#.  ", " #..  "}},
    };
    return shapes;
}

// The picture of `drawn`, one glyph per cell, in black, and a word of it read as `read` with the
// centre of each cell, that of character `shifted` moved by `offset` pixels.
std::pair<QImage, Word> drawnAndRead(const char* drawn, const char* read, qsizetype shifted = 0,
                                     double offset = 0) {
    const QString text = QString::fromLatin1(drawn);
    QImage gray(int(text.size()) * kPitch + 8, 24, QImage::Format_Grayscale8);
    gray.fill(255);
    Word word;
    word.text = QString::fromLatin1(read);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int left = 4 + int(i) * kPitch;
        const QList<const char*> rows = glyphs().value(text[i]);
        for (qsizetype r = 0; r < rows.size(); ++r)
            for (int x = 0; x < kPitch && rows[r][x]; ++x)
                if (rows[r][x] == '#')
                    gray.scanLine(kTop + 1 + int(r))[left + x] = 0;
        word.symbols << QRect(left, kTop + 3, kPitch, 7);
        word.centres << left + kPitch / 2.0 + (i == shifted ? offset : 0);
        word.starts << i;
    }
    word.box = QRect(4, kTop + 3, int(text.size()) * kPitch, 7);
    return {gray, word};
}

QString corrected(const char* drawn, const char* read, qsizetype shifted = 0, double offset = 0) {
    const auto [gray, word] = drawnAndRead(drawn, read, shifted, offset);
    return withStopMarksByShape({Line{word}}, gray, kPitch).value(0).value(0).text;
}

} // namespace

TEST(StopMarks, EachMarkIsWrittenAsItsPixelsDrawIt) {
    const struct {
        const char* drawn;
        const char* read;
        const char* expected;
    } cases[] = {
        {"nn;", "nn:", "nn;"},
        {"nn;", "nns", "nn;"},
        {"nn;", "nn3", "nn;"},
        {"nn:", "nn;", "nn:"},
        {"n.n", "n,n", "n.n"},
        {"nn,", "nn.", "nn,"},
        // Right readings, and letters that are letters, stay.
        {"nn:", "nn:", "nn:"},
        {"nn;", "nn;", "nn;"},
        {"n.n", "n.n", "n.n"},
        {"nnn", "nns", "nns"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(corrected(c.drawn, c.read), QLatin1String(c.expected)) << c.drawn << " read " << c.read;
}

TEST(StopMarks, AMarkIsLookedForInTheNextCellOnlyWhereItWasReadAsAMark) {
    // The engine's centre of the last character over half a cell short: the nearest cell is the
    // letter's before it.
    EXPECT_EQ(corrected("nn;", "nn:", 2, -4), QLatin1String("nn;"));
    // A letter read as "s", its centre shifted towards the colon beside it.
    EXPECT_EQ(corrected("nn:", "ns:", 1, 2.5), QLatin1String("ns:"));
}

TEST(StopMarks, AntiAliasedMarksStayAsRead) {
    auto [gray, word] = drawnAndRead("nn;", "nn:");
    // The comma's head in a mid grey, as smoothing draws its edge.
    gray.scanLine(kTop + 7)[4 + 2 * kPitch + 2] = 128;
    EXPECT_EQ(withStopMarksByShape({Line{word}}, gray, kPitch).value(0).value(0).text, QLatin1String("nn:"));
}
