#pragma once

// Lines the engine left out. Its page layout now and then drops a short line whole as noise: "段落…"
// between two longer lines of a Chinese menu at 16 px came back from neither model, while the same
// line read alone comes back right. The picture shows a row of ink there as tall as the text's
// lines with no word of the reading in it.

#include "picture_preparation.h"
#include "recognized_words.h"

#include <QList>
#include <QRect>

#include <utility>

namespace morvale {

// The places (in the unscaled picture's pixels) of the rows of ink in `picture.unscaled` that are
// about as tall as a line of its text and as wide as two characters or more (in monospaced text of
// cells `pitch` wide, as a narrow glyph: a "{" alone), with no word of `lines` standing in them.
QList<QRect> rowsLeftUnread(const QList<Line>& lines, const PreparedPicture& picture, double pitch = 0);

// Words the engine left out of a line of monospaced text: "int" before "main(" in a terminal's
// bitmap font came back from neither reading of the whole picture, and alone it reads right. The
// places (unscaled pixels) of the runs of ink within the rows of a line of `lines`, two character
// cells (`pitch`) wide or more, that no word of the line covers, each with the line's index.
QList<std::pair<qsizetype, QRect>> spansLeftUnread(const QList<Line>& lines, const PreparedPicture& picture,
                                                   double pitch);

// The legible words of `found`, the reading of a span left unread, that the engine is not unsure of.
Line legibleWords(const QList<Line>& found);

// `lines` with `found`, the reading of a row left unread, put in its place among them by height,
// without the signs it is unsure of; a reading that is unsure as a whole (a picture's pattern, a
// frame's edge) or has no letter or figure (or, `monospaced`, bracket) is left out.
QList<Line> withRowRead(QList<Line> lines, const QList<Line>& found, bool monospaced = false);

} // namespace morvale
