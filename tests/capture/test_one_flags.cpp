// The figure one read as a letter, told by the flag at its top; letters, with their slabs, dots and
// bars, stay letters.

#include "capture/one_flags.h"

#include "installed_font.h"
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

using namespace morvale;

namespace {

constexpr double kBaseline = 30;

// `drawn` in `family` at `pixels` px on a white picture, and the word the engine would give for it
// read as `read` (as many characters), each character boxed over its own advance.
std::pair<QImage, Word> drawnWord(const QString& drawn, const QString& read, const QString& family,
                                  int pixels) {
    const QFont font = morvale::testing::installedFont(family, pixels);
    const QFontMetricsF metrics(font);
    QImage gray(200, 48, QImage::Format_Grayscale8);
    gray.fill(255);
    QPainter painter(&gray);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(10, kBaseline), drawn);
    painter.end();
    Word word;
    word.text = read;
    const QRectF ink = metrics.tightBoundingRect(drawn).translated(10, kBaseline);
    word.box = ink.toAlignedRect();
    double x = 10;
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        const double advance = metrics.horizontalAdvance(drawn.at(i));
        word.starts << i;
        word.centres << x + advance / 2;
        word.symbols << QRectF(QPointF(x, ink.top()), QPointF(x + advance, ink.bottom())).toAlignedRect();
        x += advance;
    }
    return {gray, word};
}

QString fixed(const QString& drawn, const QString& read, const char* family, int pixels) {
    const auto [gray, word] = drawnWord(drawn, read, QString::fromUtf8(family), pixels);
    return withOnesByShape({Line{word}}, gray).first().first().text;
}

} // namespace

TEST(OneFlags, AOneReadAsALetterIsToldByItsFlag) {
    // The web's and the office suite's sans at table and UI sizes. DejaVu Sans draws its flag flat
    // along the top, as a serif font's "l" has its slab: it is left alone.
    for (const char* family : {"Liberation Sans", "Carlito"})
        for (int px = 13; px <= 16; ++px)
            for (const auto& [drawn, read] :
                 {std::pair("Q1", "Ql"), std::pair("Q1", "Qi"), std::pair("1m", "lm"), std::pair("v1", "vi")})
                EXPECT_EQ(fixed(QString::fromUtf8(drawn), QString::fromUtf8(read), family, px).toStdString(),
                          drawn)
                    << family << " " << px << " " << read;
}

TEST(OneFlags, LettersStayLettersInSansAndSerifFonts) {
    for (const char* family :
         {"DejaVu Sans", "Liberation Sans", "Carlito", "Cantarell", "DejaVu Serif", "Liberation Serif"})
        for (int px = 11; px <= 16; ++px)
            // Slabs at the top of a serif "l" and "I", an "i"'s dot, an "f"'s and a "t"'s bars beside
            // the letter, and capitals in a word in capitals.
            for (const char* w : {"Ql", "Qi", "lm", "Item", "if", "fit", "ti", "HDMI", "Il", "al"})
                EXPECT_EQ(fixed(QString::fromUtf8(w), QString::fromUtf8(w), family, px).toStdString(), w)
                    << family << " " << px;
}
