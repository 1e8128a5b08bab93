// Ligatures of programming fonts, which the engine reads as one sign across two cells, are read from
// their strokes; signs of one cell, and two glyphs of a font without ligatures, stay as read.

#include "capture/ligatures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

using morvale::Line;
using morvale::Word;

namespace {

// `before`, `sign` and `after` drawn in a monospaced font, read as `before` + `read` + `after` with
// `read` one character boxed across the cells `sign` takes, as the engine reads a ligature.
struct Drawn {
    QImage gray;
    Line line;
    double pitch = 0;
};

Drawn drawn(const QString& family, int pixels, const QString& sign, const QString& read, bool dark = false) {
    QFont font(family);
    font.setPixelSize(pixels);
    const QFontMetricsF metrics(font);
    const double pitch = metrics.horizontalAdvance(QLatin1Char('x'));
    Drawn d;
    d.pitch = pitch;
    d.gray = QImage(240, 40, QImage::Format_Grayscale8);
    d.gray.fill(dark ? 90 : 255); // a dark theme's faint signs, already turned over: mid-grey ink
    QPainter painter(&d.gray);
    painter.setFont(font);
    painter.setPen(dark ? QColor(20, 20, 20) : Qt::black);
    const double baseline = 26, left = 10;
    const QString text = QStringLiteral("a") + sign + QStringLiteral("b");
    painter.drawText(QPointF(left, baseline), text);
    painter.end();
    if (dark)
        for (int y = 0; y < d.gray.height(); ++y)
            for (int x = 0; x < d.gray.width(); ++x)
                d.gray.scanLine(y)[x] = uchar(255 - (90 - d.gray.scanLine(y)[x]) * 2);
    const int top = int(baseline - metrics.ascent()), height = int(metrics.ascent() + metrics.descent());
    Word word;
    word.text = QStringLiteral("a") + read + QStringLiteral("b");
    const auto cell = [&](double from, double cells) {
        return QRectF(left + from * pitch, top, cells * pitch, height).toAlignedRect();
    };
    const QList<QRect> boxes{cell(0, 1), cell(1, sign.size()), cell(1 + sign.size(), 1)};
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        word.starts << (i == 0 ? 0 : i == 1 ? 1 : 1 + read.size());
        word.symbols << boxes[i];
        word.centres << boxes[i].center().x();
        word.box = word.box.united(boxes[i]);
    }
    d.line = {word};
    return d;
}

TEST(Ligatures, ASignAcrossTwoCellsIsTheLigatureItsStrokesDraw) {
    const struct {
        const char* sign;
        const char* read; // the engine's one sign
    } cases[] = {
        {"->", "\u2014"}, {"=>", ">"}, {"!=", "+"}, {"==", "="}, {"++", "+"}, {"<-", "\u2014"},
    };
    for (const char* family : {"JetBrains Mono", "Fira Code"})
        for (const int pixels : {12, 14, 16, 24})
            for (const bool dark : {false, true})
                for (const auto& c : cases) {
                    const Drawn d = drawn(QString::fromUtf8(family), pixels, QString::fromUtf8(c.sign),
                                          QString::fromUtf8(c.read), dark);
                    const Word word = morvale::withLigaturesRead({d.line}, d.gray, d.pitch).first().first();
                    EXPECT_EQ(word.text.toStdString(), std::string("a") + c.sign + "b")
                        << family << " " << pixels << (dark ? " dark " : " ") << c.sign;
                    EXPECT_EQ(word.symbols.size(), word.text.size());
                    EXPECT_EQ(word.starts.size(), word.text.size());
                }
}

TEST(Ligatures, SignsOfOneCellAndLettersStay) {
    // A dash of one cell, and a sign of two cells that is no ligature ("%%" read as "%").
    for (const auto& [sign, read] : {std::pair("-", "-"), std::pair("%%", "%"), std::pair("||", "|")}) {
        const Drawn d =
            drawn(QStringLiteral("JetBrains Mono"), 14, QString::fromUtf8(sign), QString::fromUtf8(read));
        EXPECT_EQ(morvale::withLigaturesRead({d.line}, d.gray, d.pitch).first().first().text.toStdString(),
                  std::string("a") + read + "b")
            << sign;
    }
    // Two glyphs of a font without ligatures keep the engine's reading, right or wrong: their strokes
    // do not run across both cells.
    const Drawn apart =
        drawn(QStringLiteral("DejaVu Sans Mono"), 14, QStringLiteral("=="), QStringLiteral("="));
    EXPECT_EQ(morvale::withLigaturesRead({apart.line}, apart.gray, apart.pitch).first().first().text,
              QStringLiteral("a=b"));
    // Proportional text (no pitch) is left alone.
    const Drawn d = drawn(QStringLiteral("Fira Code"), 14, QStringLiteral("->"), QStringLiteral("\u2014"));
    EXPECT_EQ(morvale::withLigaturesRead({d.line}, d.gray, 0).first().first().text,
              QStringLiteral("a\u2014b"));
}

} // namespace
