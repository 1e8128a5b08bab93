#pragma once

// A font the tests draw in. It must be installed (scripts/deps.sh): a missing one would be replaced
// by another, and the test would measure that one.

#include <QFont>
#include <QFontInfo>
#include <QString>

#include <gtest/gtest.h>

namespace morvale::testing {

inline QFont installedFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    EXPECT_EQ(QFontInfo(font).family(), family) << "install the font (scripts/deps.sh)";
    return font;
}

} // namespace morvale::testing
