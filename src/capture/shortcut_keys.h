#pragma once

// The key a shortcut ends in ("Ctrl+S", "Ctrl+Shift+I"), read as its glyph is drawn. Menus write
// that key as a capital, but the engine reads a capital shaped like its small letter small
// ("Ctrl+Shift+s"), and a capital I as an "l" or a "1" ("Ctrl+l", "Ctrl+1" for Italic's "Ctrl+I").

#include "recognized_words.h"

#include <QImage>

namespace morvale {

// `lines` with the last key of each shortcut word (modifiers in "Ctrl+" form before it) put right:
// a small letter whose glyph stands as tall as the shortcut's first capital is that capital (an "l"
// is the "I" drawn alike); a "1" drawn as a capital I, a bar bare or with even slabs at its top
// (where a one's flag reaches out to the left only), is an "I".
// `gray`: dark text on a light ground, in the pixels the boxes use.
QList<Line> withShortcutKeysByShape(QList<Line> lines, const QImage& gray);

} // namespace morvale
