// Three points closing a menu or button label, written as the ellipsis character toolkits draw.

#include "capture/label_ellipses.h"
#include "line_text.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace morvale;
using morvale::testing::textOf;

namespace {

constexpr int kAdvance = 7, kHeight = 13, kSpace = 4;

// A line laid out from text: one blank is a space between words, each further blank widens the gap
// by a line height (a menu's gap before its shortcut).
Line laidOut(const char* text) {
    Line line;
    int x = 0, blanks = 0;
    for (const QChar c : QString::fromUtf8(text)) {
        if (c == QLatin1Char(' ')) {
            ++blanks;
            continue;
        }
        if (blanks > 0 || line.isEmpty()) {
            if (!line.isEmpty())
                x += kSpace + (blanks - 1) * kHeight;
            line << Word{};
            line.last().box = QRect(x, 0, 0, kHeight);
            blanks = 0;
        }
        Word& word = line.last();
        word.starts << word.text.size();
        word.text += c;
        word.symbols << QRect(x, 0, kAdvance, kHeight);
        word.centres << x + kAdvance / 2.0;
        word.box.setRight(x + kAdvance - 1);
        x += kAdvance;
    }
    return line;
}

} // namespace

TEST(LabelEllipses, ThreePointsClosingALabelThatStandsAloneAreAnEllipsis) {
    const struct {
        const char* read;
        const char* expected;
    } cases[] = {
        {"Open File...    Ctrl+O", "Open File… Ctrl+O"},
        {"Guardar página como...   Ctrl+S", "Guardar página como… Ctrl+S"},
        {"Cancel    Save As...", "Cancel Save As…"},
        {"Экспорт...", "Экспорт…"},
        // Running text, points inside a word or after a figure, and four points stay.
        {"and then the lights went out...", "and then the lights went out..."},
        {"Wait... what    Ctrl+W", "Wait... what Ctrl+W"},
        {"a...b    x", "a...b x"},
        {"Version 2...", "Version 2..."},
        {"Loading....", "Loading...."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(withLabelEllipses({laidOut(c.read)}).value(0)), QString::fromUtf8(c.expected))
            << c.read;
}

TEST(LabelEllipses, TheEllipsisTakesTheThreePointsPlace) {
    const Word word = withLabelEllipses({laidOut("Print...")}).value(0).value(0);
    ASSERT_EQ(word.text, QString::fromUtf8("Print…"));
    ASSERT_EQ(word.symbols.size(), 6);
    ASSERT_EQ(word.centres.size(), 6);
    ASSERT_EQ(word.starts.size(), 6);
    EXPECT_EQ(word.starts.last(), 5);
    EXPECT_EQ(word.symbols.last(), QRect(5 * kAdvance, 0, 3 * kAdvance, kHeight));
    EXPECT_DOUBLE_EQ(word.centres.last(), 5 * kAdvance + 1.5 * kAdvance);
}
