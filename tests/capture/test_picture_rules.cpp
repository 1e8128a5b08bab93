// Rules found in drawn pictures: a table's grid goes, the text in it stays, and what only looks long
// (a column of bars in a terminal, a filled band, an underscore run) is left alone.

#include "capture/picture_ink.h"
#include "capture/picture_rules.h"

#include <QFont>
#include <QPainter>

#include <gtest/gtest.h>

using morvale::eraseRules;
using morvale::findRules;
using morvale::findShortColumnRules;

namespace {

QImage blank(int w, int h) {
    QImage gray(w, h, QImage::Format_Grayscale8);
    gray.fill(255);
    return gray;
}

QFont font(const char* family, int pixels) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixels);
    return f;
}

// A 3 x 3 grid of cells 120 x 28 at (10, 10), one-pixel grey rules, a word in each cell a few pixels
// from its left rule, as spreadsheets draw them.
QImage grid(int* textInk) {
    QImage gray = blank(380, 110);
    QPainter p(&gray);
    p.setPen(QColor(110, 110, 110));
    for (int i = 0; i <= 3; ++i) {
        p.drawLine(10, 10 + 28 * i, 370, 10 + 28 * i);
        p.drawLine(10 + 120 * i, 10, 10 + 120 * i, 94);
    }
    QImage text = blank(380, 110);
    QPainter t(&text);
    t.setFont(font("DejaVu Sans", 13));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            t.drawText(QPointF(13 + 120 * col, 29 + 28 * row), QStringLiteral("Cell%1").arg(row * 3 + col));
    t.end();
    *textInk = 0;
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x)
            if (text.pixelColor(x, y).value() < 128) {
                gray.setPixelColor(x, y, text.pixelColor(x, y));
                ++*textInk;
            }
    return gray;
}

int inkPixels(const QImage& gray, const QRect& area, int threshold = 128) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += gray.constScanLine(y)[x] < threshold;
    return ink;
}

TEST(PictureRules, AGridGoesAndItsTextStays) {
    int textInk = 0;
    QImage gray = grid(&textInk);
    const auto rules = findRules(gray);
    EXPECT_EQ(rules.horizontal.size(), 4);
    EXPECT_EQ(rules.vertical.size(), 4);
    eraseRules(gray, rules);
    // No rule pixel is left, crossings included, and the words keep nearly all their ink (a word's
    // pixels that lie on a rule's rim may go).
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(inkPixels(gray, QRect(10, 10 + 28 * i, 361, 1), 200), 0) << "row rule " << i;
        EXPECT_EQ(inkPixels(gray, QRect(10 + 120 * i, 10, 1, 85), 200), 0) << "column rule " << i;
    }
    EXPECT_GT(inkPixels(gray, gray.rect()), textInk * 95 / 100);
}

TEST(PictureRules, WhatOnlyLooksLongStays) {
    // A terminal: bars in the same column on ten lines that touch, as tight line spacing draws them;
    // an underscore run in a line of code; a filled header band with light text.
    QImage gray = blank(400, 200);
    QPainter p(&gray);
    p.setFont(font("DejaVu Sans Mono", 13));
    p.setPen(Qt::black);
    for (int line = 0; line < 10; ++line) {
        p.drawText(QPointF(8, 40 + 15 * line), QStringLiteral("row %1").arg(line));
        p.fillRect(QRect(80, 28 + 15 * line, 1, 15), Qt::black); // "|" cells that join
    }
    p.drawText(QPointF(120, 40), QStringLiteral("__________ x = 1"));
    p.fillRect(QRect(0, 0, 400, 20), QColor(40, 40, 40));
    p.setPen(Qt::white);
    p.drawText(QPointF(8, 15), QStringLiteral("Header"));
    p.end();
    const QImage before = gray;

    const auto rules = findRules(gray);
    EXPECT_TRUE(rules.isEmpty()) << rules.horizontal.size() << " across, " << rules.vertical.size()
                                 << " down";
    eraseRules(gray, rules);
    EXPECT_EQ(gray, before);
}

TEST(PictureRules, AHeadersFaintSectionRulesAreFoundAndItsTextIsNot) {
    // A grey header band 30 pixels tall with three sections, each two parted by a shadow and a light
    // line a few greys off the band, as Qt draws them; rows of text under it, with tall letters and
    // bars.
    QImage gray = blank(400, 120);
    QPainter p(&gray);
    p.fillRect(QRect(0, 10, 400, 30), QColor(181, 181, 181));
    for (const int x : {130, 260}) {
        p.fillRect(QRect(x, 12, 1, 27), QColor(160, 160, 160));
        p.fillRect(QRect(x + 1, 12, 1, 27), QColor(193, 193, 193));
    }
    p.setFont(font("DejaVu Sans", 13));
    p.setPen(Qt::black);
    p.drawText(QPointF(8, 30), QStringLiteral("Name"));
    p.drawText(QPointF(138, 30), QStringLiteral("Size"));
    p.drawText(QPointF(268, 30), QStringLiteral("Modified"));
    for (int row = 0; row < 4; ++row)
        p.drawText(QPointF(8, 62 + 18 * row),
                   QStringLiteral("lib|ld %1   Ill | 120 kB   2025-05-%1").arg(row));
    p.end();
    const QList<QRect> rules = findShortColumnRules(gray, 16);
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(rules[0], QRect(130, 12, 2, 27));
    EXPECT_EQ(rules[1], QRect(260, 12, 2, 27));
}

TEST(PictureRules, NoPictureOrATinyOneHasNoRules) {
    EXPECT_TRUE(findRules(QImage(0, 0, QImage::Format_Grayscale8)).isEmpty());
    QImage dot = blank(4, 4);
    dot.fill(0);
    EXPECT_TRUE(findRules(dot).isEmpty());
}

} // namespace
