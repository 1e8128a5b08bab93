// The picture as the engine gets it: dark text on a light ground whatever the theme or the block the
// text sits on, and small text scaled up to the line height the engine reads best.

#include "capture/picture_preparation.h"

#include <QFont>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using morvale::preparePicture;
using morvale::TesseractTuning;

namespace {

QFont font(int pixels) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    return f;
}

struct Look {
    const char* name;
    QColor page, ink;
    QColor block, blockInk; // a filled block with a word on it (a button, a selection); none if invalid
};

// Two lines of text on the page and, when the look has one, a block holding a word. The same drawn
// black on white is `mask`: where the ink lies.
QImage drawn(const Look& look, QImage* mask) {
    QImage image(400, 130, QImage::Format_RGB32);
    *mask = QImage(image.size(), QImage::Format_Grayscale8);
    image.fill(look.page);
    mask->fill(255);
    QPainter p(&image), m(mask);
    p.setFont(font(14));
    m.setFont(font(14));
    p.setPen(look.ink);
    m.setPen(Qt::black);
    for (int line = 0; line < 2; ++line) {
        const QString text = QStringLiteral("Settings and preferences %1").arg(line);
        p.drawText(QPointF(12, 30 + 26 * line), text);
        m.drawText(QPointF(12, 30 + 26 * line), text);
    }
    if (look.block.isValid()) {
        p.fillRect(QRect(12, 80, 130, 32), look.block);
        p.setPen(look.blockInk);
        p.drawText(QPointF(30, 101), QStringLiteral("Save changes"));
        m.drawText(QPointF(30, 101), QStringLiteral("Save changes"));
    }
    return image;
}

TEST(PicturePreparation, TextComesOutDarkOnLight) {
    const Look looks[] = {
        {"light theme", Qt::white, Qt::black, {}, {}},
        {"dark theme", QColor(30, 30, 30), QColor(212, 212, 212), {}, {}},
        {"red text on black", Qt::black, QColor(220, 40, 40), {}, {}},
        {"light text on a dark button", Qt::white, Qt::black, QColor(32, 96, 192), Qt::white},
        {"dark text on a light selection, dark theme", QColor(30, 30, 30), QColor(212, 212, 212),
         QColor(200, 200, 200), QColor(20, 20, 20)},
        // Its brightest channel nearly as bright as the white label's.
        {"white text on a blue button, dark theme", QColor(36, 36, 36), Qt::white, QColor(0x35, 0x84, 0xe4),
         Qt::white},
    };
    for (const Look& look : looks) {
        QImage mask;
        const QImage image = drawn(look, &mask);
        const QImage gray = preparePicture(image, TesseractTuning{}, false).unscaled;
        ASSERT_EQ(gray.size(), image.size()) << look.name;
        // The cores of the glyphs are dark; ground the text's anti-aliasing never touched is light.
        // The page's text and the block's word each on their own (the block from row 80).
        qint64 inkSum[2] = {0, 0}, inkCount[2] = {0, 0}, ground = 0, lightGround = 0;
        for (int y = 0; y < gray.height(); ++y)
            for (int x = 0; x < gray.width(); ++x) {
                const int shade = mask.constScanLine(y)[x];
                const int v = gray.constScanLine(y)[x];
                if (shade < 96) {
                    inkSum[y >= 80] += v;
                    ++inkCount[y >= 80];
                } else if (shade == 255) {
                    ++ground;
                    lightGround += v >= 180;
                }
            }
        for (int part = 0; part < (look.block.isValid() ? 2 : 1); ++part) {
            ASSERT_GT(inkCount[part], 0) << look.name;
            EXPECT_LT(inkSum[part] / inkCount[part], 100) << look.name << (part ? ": the block's word" : "");
        }
        EXPECT_GT(lightGround, ground * 97 / 100) << look.name;
    }
}

TEST(PicturePreparation, AButtonTurnedOverIsAFrameAndABandIsNot) {
    // A dark header band across the picture and a blue button below: both turned over, the button's
    // box kept as a frame (the marks read in its rim go after reading), the band's not (its cells'
    // figures come close to its ends).
    QImage image(400, 130, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font(14));
    p.fillRect(QRect(0, 10, 400, 30), QColor(40, 60, 90));
    p.setPen(Qt::white);
    p.drawText(QPointF(12, 31), QStringLiteral("Region   Orders   Share"));
    p.fillRect(QRect(12, 80, 130, 32), QColor(32, 96, 192));
    p.drawText(QPointF(30, 101), QStringLiteral("Save changes"));
    p.end();
    const morvale::PreparedPicture prepared = preparePicture(image, TesseractTuning{}, false);
    ASSERT_EQ(prepared.frames.size(), 1);
    EXPECT_TRUE(prepared.frames.first().contains(QRect(20, 85, 110, 20)));
}

// Height in pixels from the top of the first to the bottom of the last row holding ink.
int inkHeight(const QImage& gray) {
    int first = -1, last = -1;
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x)
            if (gray.constScanLine(y)[x] < 128) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

TEST(PicturePreparation, SmallTextIsScaledUpTowardTheTargetLineHeight) {
    struct Case {
        const char* name;
        int pixels;             // font size
        double maxScale;        // tuning
        qint64 maxScaledPixels; // tuning, 0: the default
        double scale;           // expected; 0: whatever brings the line to the target height
    };
    const Case cases[] = {
        {"small text", 11, 4, 0, 0},
        {"large text is never shrunk", 48, 4, 0, 1},
        {"tiny text no more than maxScale", 8, 2, 0, 2},
        {"no more than maxScaledPixels", 11, 4, 4 * 300 * 80, 2},
    };
    for (const Case& c : cases) {
        QImage image(300, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font(c.pixels));
        p.setPen(Qt::black);
        p.drawText(QPointF(8, 8 + c.pixels), QStringLiteral("Hxgy|"));
        p.end();
        TesseractTuning tuning;
        tuning.maxScale = c.maxScale;
        if (c.maxScaledPixels > 0)
            tuning.maxScaledPixels = c.maxScaledPixels;

        const auto picture = preparePicture(image, tuning, false);
        EXPECT_EQ(picture.unscaled.size(), image.size()) << c.name;
        EXPECT_NEAR(picture.gray.width(), image.width() * picture.scale, 1) << c.name;
        EXPECT_NEAR(picture.gray.height(), image.height() * picture.scale, 1) << c.name;
        if (c.scale > 0)
            EXPECT_NEAR(picture.scale, c.scale, 0.01) << c.name;
        else
            EXPECT_NEAR(inkHeight(picture.gray), tuning.targetLineHeight, 3) << c.name;
    }
}

// Text drawn without anti-aliasing (bitmap terminal fonts) is enlarged by a whole factor and
// smoothed, so that its one-pixel strokes reach the engine as smoothed text would; smoothed text
// keeps the scale that brings it to the target height.
TEST(PicturePreparation, HardEdgedTextIsEnlargedByAWholeFactorAndSmoothed) {
    for (const bool smooth : {false, true}) {
        QImage image(300, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        QFont f = font(14);
        if (!smooth)
            f.setStyleStrategy(QFont::NoAntialias);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QPointF(8, 30), QStringLiteral("src/main.o; x = 1,2"));
        p.end();

        const auto picture = preparePicture(image, TesseractTuning{}, false);
        int greys = 0;
        for (int y = 0; y < picture.gray.height(); ++y)
            for (int x = 0; x < picture.gray.width(); ++x)
                greys +=
                    picture.gray.pixelColor(x, y).value() > 40 && picture.gray.pixelColor(x, y).value() < 215;
        EXPECT_GT(greys, 200) << (smooth ? "smooth" : "hard edges");
        if (smooth) {
            EXPECT_GT(std::abs(picture.scale - std::round(picture.scale)), 0.01);
        } else {
            EXPECT_GE(picture.scale, 2);
            EXPECT_EQ(picture.scale, std::floor(picture.scale));
            EXPECT_EQ(picture.gray.width(), image.width() * int(picture.scale));
        }
    }
}

// A dialog's icon whose blue fill is dark enough to pass for a block of light text (GTK's question
// icon, a diamond with a white "?" beside a Japanese question) is found as an icon and painted over,
// not turned over into a dark "?" that the engine reads as letters.
TEST(PicturePreparation, AnIconIsPaintedOverNotTurnedOver) {
    const QImage dialog(QStringLiteral(MORVALE_TEST_FIXTURES "/ocr/ja_dialog_gtk_13px.png"));
    ASSERT_FALSE(dialog.isNull());
    const QImage gray = preparePicture(dialog, TesseractTuning{}, false).unscaled;
    int darkest = 255;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            darkest = std::min<int>(darkest, gray.constScanLine(y)[x]);
    EXPECT_GT(darkest, 200);
}

} // namespace
