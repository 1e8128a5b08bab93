// The marks of controls in a dialog: a check box, a drop-down's arrow and the side of a field are
// found and painted over; letters that look like them ("O", "D", "v", "|", "[") are not.

#include "capture/picture_widgets.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

#include <gtest/gtest.h>

namespace {

QImage gray(const QImage& image) {
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// A dialog row: "Share this printer VOID [x] |ok|" in 13 px text with, when asked, a check box before
// it, a drop-down arrow after it and the side of a field.
QImage dialog(bool controls) {
    QImage image(420, 60, QImage::Format_RGB32);
    image.fill(QColor(245, 245, 245));
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(30, 35), QStringLiteral("Share this printer VOID vv [x] |ok| O o"));
    if (controls) {
        p.setPen(QColor(184, 184, 184));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRect(6, 22, 16, 16), 3, 3); // the check box
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        p.drawPolygon(QPolygon({QPoint(380, 26), QPoint(392, 26), QPoint(386, 32)})); // the arrow
        p.setPen(QColor(199, 199, 199));
        p.drawLine(402, 12, 402, 46); // the side of a field
    }
    return gray(image);
}

TEST(PictureWidgets, ControlsAreFoundAndLettersAreNot) {
    const morvale::PictureWidgets none = morvale::findWidgets(dialog(false));
    EXPECT_TRUE(none.boxes.isEmpty());
    EXPECT_TRUE(none.arrows.isEmpty());
    EXPECT_TRUE(none.sides.isEmpty());

    const morvale::PictureWidgets found = morvale::findWidgets(dialog(true));
    ASSERT_EQ(found.boxes.size(), 1);
    EXPECT_TRUE(found.boxes[0].contains(QPoint(14, 30)));
    ASSERT_EQ(found.arrows.size(), 1);
    EXPECT_TRUE(found.arrows[0].contains(QPoint(386, 28)));
    ASSERT_EQ(found.sides.size(), 1);
    EXPECT_EQ(found.sides[0].left(), 402);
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
