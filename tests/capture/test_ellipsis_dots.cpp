// The ellipsis Chinese and Japanese fonts set at the middle of the line, which the script models read
// as signs or leave out, is found from its three dots.

#include "capture/ellipsis_dots.h"
#include "line_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

using morvale::Line;
using morvale::Word;
using morvale::testing::textOf;

namespace {

constexpr double kBaseline = 28;

// `text` drawn at 16 px; `words` gives each word the engine read as its text and the range of drawn
// characters its boxes cover.
struct Reading {
    const char* text;
    int from, to; // drawn characters [from, to)
};

std::pair<QImage, Line> drawn(const QString& text, const QString& family, const QList<Reading>& words) {
    QFont font(family);
    font.setPixelSize(16);
    const QFontMetricsF metrics(font);
    QImage gray(260, 44, QImage::Format_Grayscale8);
    gray.fill(255);
    QPainter painter(&gray);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(8, kBaseline), text);
    painter.end();
    QList<QRect> cells;
    double x = 8;
    for (const QChar c : text) {
        const double advance = metrics.horizontalAdvance(QString(c));
        cells << QRectF(x, kBaseline - metrics.ascent(), advance, metrics.height()).toAlignedRect();
        x += advance;
    }
    Line line;
    for (const Reading& reading : words) {
        Word word;
        word.text = QString::fromUtf8(reading.text);
        for (qsizetype k = 0; k < word.text.size(); ++k) {
            // The engine's characters share the drawn ones' cells evenly.
            const QRect span = cells[reading.from].united(cells[reading.to - 1]);
            const int left = span.left() + int(span.width() * k / word.text.size());
            const int right = span.left() + int(span.width() * (k + 1) / word.text.size()) - 1;
            word.starts << k;
            word.symbols << QRect(QPoint(left, span.top()), QPoint(right, span.bottom()));
            word.centres << (left + right) / 2.0;
            word.box = word.box.united(word.symbols.last());
        }
        line << word;
    }
    return {gray, line};
}

TEST(EllipsisDots, TheDotsAtTheMiddleOfAChineseLineAreTheEllipsis) {
    const QString family = QStringLiteral("WenQuanYi Micro Hei");
    const QString menu = QString::fromUtf8("字數統計… F7");
    const struct {
        const char* name;
        QList<Reading> words;
        const char* expected;
    } cases[] = {
        {"read as signs", {{"字數統計", 0, 4}, {"-*", 4, 5}, {"F7", 6, 8}}, "字數統計… F7"},
        {"left out", {{"字數統計", 0, 4}, {"F7", 6, 8}}, "字數統計… F7"},
        {"read right", {{"字數統計…", 0, 5}, {"F7", 6, 8}}, "字數統計… F7"},
        // A script model boxed its last character over the dots it left unread.
        {"under a letter's box", {{"字數統", 0, 3}, {"計", 4, 5}, {"F7", 6, 8}}, "字數統 計… F7"},
    };
    for (const auto& c : cases) {
        const auto [gray, line] = drawn(menu, family, c.words);
        EXPECT_EQ(textOf(morvale::withMiddleEllipsesFound({line}, gray)).toStdString(), c.expected) << c.name;
    }
    // Latin text sets its points on the baseline, and stays as read.
    const auto [gray, line] = drawn(QStringLiteral("Save As..."), QStringLiteral("DejaVu Sans"),
                                    {{"Save", 0, 4}, {"As...", 5, 10}});
    EXPECT_EQ(textOf(morvale::withMiddleEllipsesFound({line}, gray)), QStringLiteral("Save As..."));
}

} // namespace
