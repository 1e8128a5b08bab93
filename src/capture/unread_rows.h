#pragma once

// Lines the engine left out. Its page layout now and then drops a short line whole as noise: "段落…"
// between two longer lines of a Chinese menu at 16 px came back from neither model, while the same
// line read alone comes back right. The picture shows a row of ink there as tall as the text's
// lines with no word of the reading in it.

#include "picture_preparation.h"
#include "recognized_words.h"

#include <QList>
#include <QRect>

namespace morvale {

// The places (in the unscaled picture's pixels) of the rows of ink in `picture.unscaled` that are
// about as tall as a line of its text and as wide as two characters or more, with no word of `lines`
// standing in them.
QList<QRect> rowsLeftUnread(const QList<Line>& lines, const PreparedPicture& picture);

// `lines` with `found`, the reading of a row left unread, put in its place among them by height,
// without the signs it is unsure of; a reading that is unsure as a whole (a picture's pattern, a
// frame's edge) or has no letter or figure is left out.
QList<Line> withRowRead(QList<Line> lines, const QList<Line>& found);

} // namespace morvale
