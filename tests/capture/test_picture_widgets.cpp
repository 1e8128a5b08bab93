// The marks of controls in a dialog: a check box (empty or ticked), a drop-down's arrow, the side of a
// field and the dialog's icon are found and painted over; letters that look like them ("O", "D", "v",
// "|", "[", a bold title's "B" as full as a ticked box, a larger heading's "U" as hollow as an empty
// one) are not.

#include "capture/picture_widgets.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <gtest/gtest.h>

namespace {

QImage gray(const QImage& image) {
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// A dialog: an 18 px bold title, "Share this printer VOID [x] |ok|" and "Open folder when done" in 13 px
// text and a Korean syllable's final consonant with, when asked, a check box before each row (the
// second one ticked), a drop-down arrow, the side of a field and a light bulb for an icon.
QImage dialog(bool controls) {
    QImage image(520, 100, QImage::Format_RGB32);
    image.fill(QColor(245, 245, 245));
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(30, 20), QStringLiteral("Before BD"));
    font.setPixelSize(13);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QPointF(30, 50), QStringLiteral("Share this printer VOID vv [x] |ok| O o"));
    p.drawText(QPointF(30, 80), QStringLiteral("Open folder when done"));
    // The final "ㄴ" of a 13-pixel Korean syllable, which stands apart from the rest of it: an upright
    // and a base row, 9 by 5 pixels, narrowing upwards as an arrow does but all at once.
    p.fillRect(QRect(300, 74, 2, 4), Qt::black);
    p.fillRect(QRect(300, 78, 9, 1), Qt::black);
    if (controls) {
        p.setPen(QColor(184, 184, 184));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRect(6, 37, 16, 16), 3, 3); // the check box
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 90, 200));
        p.drawRoundedRect(QRect(6, 67, 16, 16), 3, 3); // the ticked one
        p.setPen(QPen(Qt::white, 2));
        p.drawPolyline(QPolygon({QPoint(10, 75), QPoint(13, 78), QPoint(18, 71)}));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        p.drawPolygon(QPolygon({QPoint(380, 41), QPoint(392, 41), QPoint(386, 47)})); // the arrow
        p.setPen(QColor(199, 199, 199));
        p.drawLine(402, 27, 402, 61);          // the side of a field
        p.setPen(QPen(QColor(90, 90, 90), 2)); // the icon: glass and base
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRect(470, 10, 26, 40));
        p.drawLine(477, 56, 489, 56);
        p.drawLine(477, 60, 489, 60);
    }
    return gray(image);
}

TEST(PictureWidgets, ControlsAreFoundAndLettersAreNot) {
    const morvale::PictureWidgets none = morvale::findWidgets(dialog(false));
    EXPECT_TRUE(none.boxes.isEmpty());
    EXPECT_TRUE(none.arrows.isEmpty());
    EXPECT_TRUE(none.sides.isEmpty());
    EXPECT_TRUE(none.icons.isEmpty());

    const morvale::PictureWidgets found = morvale::findWidgets(dialog(true));
    ASSERT_EQ(found.boxes.size(), 2);
    EXPECT_TRUE(found.boxes[0].contains(QPoint(14, 45)));
    EXPECT_TRUE(found.boxes[1].contains(QPoint(14, 75)));
    ASSERT_EQ(found.arrows.size(), 1);
    EXPECT_TRUE(found.arrows[0].contains(QPoint(386, 43)));
    ASSERT_EQ(found.sides.size(), 1);
    EXPECT_EQ(found.sides[0].left(), 402);
    // The icon with its base, which is not joined to the glass.
    ASSERT_EQ(found.icons.size(), 1);
    EXPECT_TRUE(found.icons[0].contains(QRect(470, 10, 26, 51)));
}

TEST(PictureWidgets, AButtonsOutlineIsAFrameAndItsLabelIsNot) {
    // A light button's rounded outline round "Keep Editing", and a field's round "2 m": frames, left
    // in the picture. The check box beside them, square, is no frame; nor is a letter.
    QImage image(420, 60, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 250));
    QPainter p(&image);
    QFont font(QStringLiteral("Cantarell"));
    font.setPixelSize(13);
    p.setFont(font);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(205, 199, 194));
    p.setBrush(QColor(236, 236, 236));
    p.drawRoundedRect(QRectF(10.5, 15.5, 100, 24), 6, 6);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(150.5, 15.5, 120, 24), 5, 5);
    p.drawRoundedRect(QRectF(300.5, 20.5, 15, 15), 3, 3);
    p.setPen(QColor(46, 52, 54));
    p.drawText(QPointF(25, 32), QStringLiteral("Keep Editing"));
    p.drawText(QPointF(160, 32), QStringLiteral("(2 m) Ready"));
    p.drawText(QPointF(325, 32), QStringLiteral("Do not ask"));
    p.end();
    const morvale::PictureWidgets found = morvale::findWidgets(gray(image));
    ASSERT_EQ(found.frames.size(), 2);
    EXPECT_TRUE(found.frames[0].contains(QRect(12, 17, 96, 20)));
    EXPECT_TRUE(found.frames[1].contains(QRect(152, 17, 116, 20)));
    ASSERT_EQ(found.boxes.size(), 1);
    EXPECT_TRUE(found.boxes[0].contains(QPoint(308, 28)));
}

TEST(PictureWidgets, ASmallArrowAsTallAsWideIsOneOnlyStandingApart) {
    // A web page's "▾" after a drop-down's text, 6 by 6 pixels, a tall letter's height from its last
    // letter, the field's side close after it: an arrow. The same shape close below a quote (a bitmap font's comma) is not.
    QImage image(300, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(8, 24), QStringLiteral("Deutsch (Schweiz)"));
    p.drawText(QPointF(200, 24), QStringLiteral("'month'"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    p.drawPolygon(QPolygon({QPoint(160, 12), QPoint(166, 12), QPoint(163, 18)}));
    p.fillRect(QRect(172, 4, 2, 28), QColor(120, 120, 120)); // the field's side beside it
    p.drawPolygon(QPolygon({QPoint(256, 19), QPoint(262, 19), QPoint(259, 25)}));
    p.end();
    const morvale::PictureWidgets found = morvale::findWidgets(gray(image));
    ASSERT_EQ(found.arrows.size(), 1);
    EXPECT_TRUE(found.arrows[0].contains(QPoint(163, 16)));
}

TEST(PictureWidgets, AnOpenLetterOfALargerHeadingIsNoCheckBox) {
    // A spreadsheet's bold title above rows of 13 px figures: its "U" is hollow, square and taller
    // than the figures by more than a quarter, as an empty check box is, but open at the top.
    QImage image(420, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(16);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::black);
    p.drawText(QPointF(8, 20), QString::fromUtf8("Umsätze nach Filiale"));
    QFont text(QStringLiteral("Liberation Sans"));
    text.setPixelSize(13);
    p.setFont(text);
    for (int row = 0; row < 4; ++row)
        p.drawText(QPointF(8, 50 + 18 * row),
                   QStringLiteral("48.215,30   45.902,10   51.377,85   145.495,25"));
    p.end();
    EXPECT_TRUE(morvale::findWidgets(gray(image)).boxes.isEmpty());
}

TEST(PictureWidgets, ACheckBoxBesideChineseOrJapaneseIsFoundButNoGlyphIs) {
    // Glyphs that fill the height of their line, 14 px at this size: a 16 px box is barely taller.
    // A heading's "圖" is as square and closed, but holds its strokes.
    const auto found = [](bool box, bool heading) {
        QImage image(420, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setPen(Qt::black);
        QFont font(QStringLiteral("WenQuanYi Micro Hei"));
        if (heading) {
            font.setPixelSize(18);
            p.setFont(font);
            p.drawText(QPointF(8, 22), QString::fromUtf8("圖書館公告"));
        }
        font.setPixelSize(15);
        p.setFont(font);
        p.drawText(QPointF(30, 55), QString::fromUtf8("変更を保存しますか？次回から確認しない"));
        p.drawText(QPointF(30, 85), QString::fromUtf8("発送匿名使用統計、界面語言簡体中文"));
        if (box)
            p.drawRect(8, 42, 15, 15); // 16 by 16 pixels
        p.end();
        return morvale::findWidgets(gray(image)).boxes.size();
    };
    EXPECT_EQ(found(true, false), 1);
    EXPECT_EQ(found(false, true), 0);
}

TEST(PictureWidgets, ErasingLeavesTheTextAsItWas) {
    QImage withControls = dialog(true);
    morvale::eraseWidgets(withControls, morvale::findWidgets(withControls));
    const QImage text = dialog(false);
    // Where the text is, nothing changed; where the controls were, the ground is back.
    int changedText = 0, leftOfControls = 0;
    for (int y = 0; y < text.height(); ++y)
        for (int x = 0; x < text.width(); ++x) {
            const int drawn = text.constScanLine(y)[x], now = withControls.constScanLine(y)[x];
            if (x >= 30 && x < 370 && drawn != now)
                ++changedText;
            if ((x < 26 || x >= 376) && now < 200)
                ++leftOfControls;
        }
    EXPECT_EQ(changedText, 0);
    EXPECT_EQ(leftOfControls, 0);
}

} // namespace
