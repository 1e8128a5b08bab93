#pragma once

// Corrections of single recognised words that the recogniser's model gets wrong on screens and that
// no real text contains, applied only when language correction is asked for.

#include <QString>

namespace morvale {

// Keyboard shortcut labels ("Ctrl+Z"), on every menu: small UI fonts make the "l" of "Ctrl" come
// back as "i", "1", "I", "|" or "il" ("Ctri+Z", "Ctril+B"). Only a word that goes on with "+", as a
// shortcut does, is changed; anything else comes back as it was.
QString withShortcutNamesFixed(const QString& word);

} // namespace morvale
