#pragma once

// Corrections of single recognised words that the recogniser's models get wrong on screens and that
// no real text contains.

#include <QString>

namespace morvale {

// Keyboard shortcut labels ("Ctrl+Z"), on every menu: small UI fonts make the "l" of "Ctrl" come
// back as "i", "1", "I", "|" or "il" ("Ctri+Z", "Ctril+B"), or go missing where it touches the "+"
// ("Ctr+S"), and the "+" as "#" or "*" before the last key ("Ctri#A"). Only a word that goes on
// with a key, as a shortcut does, is changed; anything else comes back as it was. Applied only when
// language correction is asked for.
QString withShortcutNamesFixed(const QString& word);

// The Greek model writes the letter mu as the micro sign now and then ("µε" for "με", "δανεισµοί"):
// the two are drawn alike, and beside a Greek letter the sign is the letter. A micro sign elsewhere
// ("5 µm", "µs") stays. Applied in literal mode too: it puts right a character, not a word.
QString withGreekMu(const QString& word);

// The Greek model writes polytonic letters now and then ("ἐκτης", "ἡ", "απὀ", "εἶναι" for "έκτης",
// "ή", "από", "είναι"): it knows the marks of ancient Greek, and takes modern Greek's one accent, the
// tonos, for a breathing or a circumflex. Screens write modern Greek in the monotonic system: a Greek
// letter with a breathing, a grave or a circumflex is written with the tonos, a subscript iota
// dropped, a diaeresis kept. Applied in literal mode too, as withGreekMu is.
QString withMonotonicGreek(const QString& word);

// German, Czech, Polish, Romanian and others open quotes low ("„Zahlung"), and the English model
// reads that mark as two commas (",,Zahlung"), which no text writes before a word. Two commas
// starting a word, a letter or figure after them, are that quotation mark. Applied only when language
// correction is asked for.
QString withLowQuotesJoined(const QString& word);

} // namespace morvale
