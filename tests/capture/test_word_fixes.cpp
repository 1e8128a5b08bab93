// Shortcut labels misread in small menu fonts, the micro sign read for the Greek letter mu, and the
// words that must stay as they are.

#include "capture/word_fixes.h"

#include <gtest/gtest.h>

using morvale::withGreekMu;
using morvale::withLowQuotesJoined;
using morvale::withMonotonicGreek;
using morvale::withShortcutNamesFixed;

// A name is mended only at the start of a label or after another key, and only when a key follows
// it. A # or * passes for a misread plus only before a single last character, so "Ctri#A" becomes
// "Ctrl+A" while "Ctri#Ab" stays. "ctr+1" stays too, as it may be code.
TEST(WordFixes, ShortcutNamesAreMendedOnlyWhereAShortcutGoesOn) {
    const struct {
        const char* read;
        const char* expected;
    } cases[] = {
        {"Ctri+Z", "Ctrl+Z"},
        {"Ctril+B", "Ctrl+B"},
        {"Ctr1+Shift+N", "Ctrl+Shift+N"},
        {"CtrI+]", "Ctrl+]"},
        {"Ctr|+V", "Ctrl+V"},
        {"Shift+Ctri+Z", "Shift+Ctrl+Z"},
        {"Ctrl+C", "Ctrl+C"},
        {"Ctri", "Ctri"},
        {"Ctri-Z", "Ctri-Z"},
        {"xCtri+Z", "xCtri+Z"},
        {"Ctrill+Z", "Ctrill+Z"},
        {"a+b", "a+b"},
        {"Ctr+S", "Ctrl+S"},
        {"Ctri#A", "Ctrl+A"},
        {"Ctr*W", "Ctrl+W"},
        {"Ctri#Ab", "Ctri#Ab"},
        {"Ctr#", "Ctr#"},
        {"Ctri*", "Ctri*"},
        {"ctri+Q", "Ctrl+Q"},
        {"Ctrit+Shift+R", "Ctrl+Shift+R"},
        {"ctr+1", "ctr+1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withShortcutNamesFixed(QString::fromUtf8(c.read)).toStdString(), c.expected) << c.read;
}

// The two columns look alike but differ in code point, U+00B5 against U+03BC, so normalising this
// text would empty the test. The Greek letter must touch the sign: "µ-α" and the unit in "5µm"
// keep theirs.
TEST(WordFixes, TheMicroSignBesideGreekLettersIsMu) {
    const struct {
        const char* read;
        const char* expected;
    } cases[] = {
        {"µε", "με"},   {"δανεισµοί", "δανεισμοί"},
        {"Μµ", "Μμ"},   {"µs", "µs"},
        {"5µm", "5µm"}, {"µ", "µ"},
        {"µ-α", "µ-α"}, {"μας", "μας"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withGreekMu(QString::fromUtf8(c.read)).toStdString(), c.expected) << c.read;
}

// A breathing alone turns into a tonos on a small vowel, but is dropped from a capital or a rho; a
// diaeresis stays.
TEST(WordFixes, PolytonicGreekLettersAreWrittenWithTheTonos) {
    const struct {
        const char* read;
        const char* expected;
    } cases[] = {
        {"ἐκτης", "έκτης"}, {"ἡ", "ή"},           {"απὀ", "από"},
        {"εἶναι", "είναι"}, {"γιορτῆ", "γιορτή"}, {"Ἀθήνα", "Αθήνα"},
        {"ᾳ", "α"},         {"ῥόδι", "ρόδι"},     {"προϋπολογισμό", "προϋπολογισμό"},
        {"ΐ", "ΐ"},         {"café", "café"},
    };
    for (const auto& c : cases) {
        const QString fixed = withMonotonicGreek(QString::fromUtf8(c.read));
        EXPECT_EQ(fixed.toStdString(), c.expected) << c.read;
        // Sizes count UTF-16 units, so a letter followed by a combining accent would count as two
        // and fail.
        EXPECT_EQ(fixed.size(), QString::fromUtf8(c.read).size()) << c.read; // one character for one
    }
}

// Exactly two commas with a letter or figure right after them are joined, which shortens the word
// by one character.
TEST(WordFixes, TwoCommasOpeningAWordAreALowQuotationMark) {
    const struct {
        const char* read;
        const char* expected;
    } cases[] = {
        {",,Zahlung", "„Zahlung"}, {",,Mihai", "„Mihai"}, {",,2025", "„2025"}, {"a,,b", "a,,b"}, {",,", ",,"},
        {",,,x", ",,,x"},          {",,\"", ",,\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withLowQuotesJoined(QString::fromUtf8(c.read)).toStdString(), c.expected) << c.read;
}
