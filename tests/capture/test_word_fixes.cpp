// Shortcut labels misread in small menu fonts, and the words that must stay as they are.

#include "capture/word_fixes.h"

#include <gtest/gtest.h>

using morvale::withShortcutNamesFixed;

TEST(WordFixes, ShortcutNamesAreMendedOnlyWhereAShortcutGoesOn) {
    const struct {
        const char* read;
        const char* expected;
    } cases[] = {
        {"Ctri+Z", "Ctrl+Z"},   {"Ctril+B", "Ctrl+B"},    {"Ctr1+Shift+N", "Ctrl+Shift+N"},
        {"CtrI+]", "Ctrl+]"},   {"Ctr|+V", "Ctrl+V"},     {"Shift+Ctri+Z", "Shift+Ctrl+Z"},
        {"Ctrl+C", "Ctrl+C"},   {"Ctri", "Ctri"},         {"Ctri-Z", "Ctri-Z"},
        {"xCtri+Z", "xCtri+Z"}, {"Ctrill+Z", "Ctrill+Z"}, {"a+b", "a+b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withShortcutNamesFixed(QString::fromUtf8(c.read)).toStdString(), c.expected) << c.read;
}
