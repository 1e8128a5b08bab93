// Romanian's comma below, seen under the letter in the picture.

#include "capture/marks_below.h"
#include "glyph_reading.h"

#include <gtest/gtest.h>

namespace {

using morvale::Line;
using morvale::testing::glyphReading;

QString read(const QString& family, int pixels, const QString& drawn, const QString& reading) {
    const auto [gray, line] = glyphReading(family, pixels, drawn, reading);
    return morvale::withMarksBelow({line}, gray)[0][0].text;
}

TEST(MarksBelow, ATWithACommaBelowIsRomanianAndSoAreTheCedillasOfItsText) {
    for (const QString& family : {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                                  QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Serif")})
        for (const int pixels : {13, 14, 15, 16}) {
            EXPECT_EQ(read(family, pixels, QStringLiteral("Județ"), QStringLiteral("Judet")),
                      QStringLiteral("Județ"))
                << family.toStdString() << " " << pixels;
            // The cedilla the model read, once the text shows commas below.
            EXPECT_EQ(read(family, pixels, QStringLiteral("ținuși"), QStringLiteral("tinuşi")),
                      QStringLiteral("ținuși"))
                << family.toStdString() << " " << pixels;
        }
}

TEST(MarksBelow, AnSOrTWithNothingBelowStaysAsRead) {
    // Turkish keeps its cedilla where no letter of the text has a comma below; a "t" before an "ş"
    // does not take the cedilla for its own, nor does a "t" after a Vietnamese dot below.
    for (const QString& family : {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")}) {
        EXPECT_EQ(read(family, 13, QStringLiteral("Değiştir"), QStringLiteral("Değiştir")),
                  QStringLiteral("Değiştir"));
        EXPECT_EQ(read(family, 15, QStringLiteral("nhật"), QStringLiteral("nhật")), QStringLiteral("nhật"));
        EXPECT_EQ(read(family, 15, QStringLiteral("state_test"), QStringLiteral("state_test")),
                  QStringLiteral("state_test"));
    }
}

TEST(MarksBelow, AMarkedCapitalIAsShortAsTheSmallLettersIsSmall) {
    for (const QString& family : {QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Sans")})
        for (const int pixels : {14, 15}) {
            EXPECT_EQ(read(family, pixels, QStringLiteral("între"), QStringLiteral("Între")),
                      QStringLiteral("între"))
                << family.toStdString() << " " << pixels;
            EXPECT_EQ(read(family, pixels, QStringLiteral("Île"), QStringLiteral("Île")),
                      QStringLiteral("Île"))
                << family.toStdString() << " " << pixels;
        }
}

} // namespace
