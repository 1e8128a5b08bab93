#pragma once

// Second readings with another model, and the choice between two readings of the same words: the
// lines that show accents the first reading left out (accent_marks.h), each cut out of the prepared
// picture with a margin and read again; and a whole picture read again with a script's model
// (script_detection.h), where the English reading's words can still be the right ones.

#include "picture_preparation.h"
#include "recognized_words.h"

#include <QList>
#include <QRect>

#include <utility>

namespace tesseract {
class TessBaseAPI;
}

namespace morvale {

// Where line `index` of `lines` lies in the scaled picture, with a margin above and below for marks
// that its words' boxes leave out, but no further than halfway to the lines above and below it.
QRect lineArea(const QList<Line>& lines, qsizetype index, double scale, const QSize& scaledSize);

// A line read again for its accents, word by word: the two readings are lined up by their letters
// (marks aside); of a word's two readings the one that accounts for the dots, accents and descenders
// `gray` shows in the word's place stays, or the surer one when both or neither do. Words only the
// first reading has stay, words only the second has do not. A word the first reading has in another
// script than Latin stays. A word kept as the first reading has it still takes the second
// reading's letters where they are the same letters with marks and the marks fit them, its other
// characters as the first has them. In `monospaced` text a word's second reading is taken only where
// it differs from the first by letters outside ASCII that the marks call for.
Line withAccentsRead(const Line& first, const Line& again, const QImage& gray, bool monospaced = false);

// The lines of a second reading of the whole picture, each word replaced by the first reading's word
// in the same place when the engine was surer of that one; a word of the second reading that has
// letters outside ASCII where the first has none counts as surer by a margin. With `gray` (the
// picture as dark text on a light ground, in the words' pixels), a first reading's word that stays
// still takes the second's letters for each of its runs of letters drawn in the other script: where
// a letter it reads as tall ("H", "T", "k") is drawn no taller than an "o", and the second reading has
// letters of its script alone there ("/media/backup/JokymeHTb!" becomes "/media/backup/Документы").
// In `monospaced` text (a terminal) a second reading's word that stays takes the first's letters and
// figures for each run of its letters with a small one where the picture rises above the x-height
// and the first reading has a tall letter ("Воага" in "презентация_Воага_2025.рат" becomes "Board").
// Not in proportional text, where a script model's box of a small letter takes in its neighbour's
// ascender or accent ("ει" after "λ", "т" after "й").
QList<Line> withSurerWords(const QList<Line>& first, const QList<Line>& again, const QImage& gray = {},
                           bool monospaced = false);

// The words of an English reading (as line and word indices) with a run of three ASCII letters or
// more, small letters among them, in which a capital after the first letter is drawn no taller than
// the small letters ("goroBop", "olga@vega:~/fokymeHTbS"): Cyrillic or Greek small letters read as
// Latin capitals, in words of any signs (paths, file names with figures), which English words set in
// camel case draw tall.
QList<std::pair<qsizetype, qsizetype>> wordsWithSmallCapitals(const QList<Line>& lines, const QImage& gray);

// `lines` (a script model's reading, merged with the English one) with each word in Latin letters,
// figures and signs that is still unsure read again alone by `engine` (the English model), and
// replaced where that reading is clearly surer and keeps the word's "+" signs.
QList<Line> withUnsureLatinWordsReadAlone(QList<Line> lines, const PreparedPicture& picture,
                                          tesseract::TessBaseAPI& engine, bool withinNeighbours = false);

// The line `index` of `lines` read again by `engine`: its words, or none where the engine failed or
// read nothing.
Line lineReadAgain(const QList<Line>& lines, qsizetype index, const PreparedPicture& picture,
                   tesseract::TessBaseAPI& engine);

// `lines` with the lines `which` merged with their second readings `again` (lineReadAgain) word by
// word (withAccentsRead); a line read as nothing keeps its first reading.
QList<Line> withLinesReadAgain(const QList<Line>& lines, const QList<qsizetype>& which,
                               const QList<Line>& again, const QImage& gray, bool monospaced = false);

} // namespace morvale
