#pragma once

// Words of other scripts among Latin ones. A table of cities beside their local names has Москва,
// Αθήνα, 北京 and 서울 in one column: no one model reads it, and the picture as a whole is English
// text, read surely. The English model reads those words as Latin lookalikes, some of them surely
// ("RR" for 東京 at 80), and the script detection cannot tell the script of a word or two (it named
// Arabic, Tamil and Devanagari for three Han words alone). So the words that may be of another
// script are read by each script's model, on the picture with every other word painted out, and a
// word takes the reading that is far surer than the English one and written in another script.

#include "picture_preparation.h"
#include "recognized_words.h"

#include <QImage>
#include <QList>
#include <QStringList>

#include <utility>

namespace morvale {

// The English model reads its guesses at ideographs under this (31 to 80 in our tables); the larger
// Latin letters of a heading, boxed as large, surely (96 and up).
constexpr double kIdeographGuessConfidence = 90;

// Words (line and word indices) of a reading.
using WordPlaces = QList<std::pair<qsizetype, qsizetype>>;

// The words of an English reading that may be of another script, and the models to read them with.
struct ScriptWordCandidates {
    WordPlaces words;
    // For each word, whether it is shaped as ideographs (Han, kana, Hangul) rather than as Cyrillic
    // or Greek letters.
    QList<bool> ideographic;
};

// Ideographs stack this many strokes or more in a column (Han and Hangul words in our tables at
// 13 px: 4 to 6), Latin letters and figures three at most, four under an accent. A word whose
// columns cross that many over this share of its width is shaped as ideographs whatever its boxes
// (0.19 to 0.36 for Han and Hangul words, 0.10 to 0.12 for accented Latin ones).
constexpr int kIdeographStrokes = 4;
constexpr double kIdeographStrokesShare = 0.3;

// The words of `lines` (an English reading) that may be of another script:
// - Cyrillic or Greek: words of three characters or more, two thirds of them letters and none a
//   sign of code, read under kMixedScriptConfidence (not in `monospaced` text, where code has many
//   such words and a terminal's Cyrillic is read whole) or standing where the English reading had
//   a word with capitals drawn small (`smallCapitals`, their boxes: the accents' second reading
//   may since have read "MockBa" as "Mockga");
// - Han, kana or Hangul: words of letters or figures read under kIdeographGuessConfidence, half of
//   whose characters are boxed as ideographs, with kIdeographStrokes in a column of `gray` (the
//   unscaled picture), or two ideographs wide with kIdeographStrokesShare of such columns.
ScriptWordCandidates scriptWordCandidates(const QList<Line>& lines, const QList<QRect>& smallCapitals,
                                          const QImage& gray, bool monospaced = false);

// The models that read `candidates`, in the order they are tried. Traditional Han is tried only when
// a word boxed as ideographs has no reading yet (in `found`, as takeScriptWordsRead keeps them) of
// kSureScriptConfidence.
QStringList modelsForScriptWords(const ScriptWordCandidates& candidates);
bool needsTraditionalHan(const ScriptWordCandidates& candidates, const QList<Line>& found);

// `picture` with only the words `words` of `lines` left on it, every other word painted out.
PreparedPicture pictureOfWords(const PreparedPicture& picture, const QList<Line>& lines,
                               const WordPlaces& words);

// Where the words `words` of `lines` lie in the scaled picture, with a margin of a line's height.
QRect areaOfWords(const PreparedPicture& picture, const QList<Line>& lines, const WordPlaces& words);

// A script model's reading of a candidate word, taken when it is this much surer than the English one
// and at least kScriptWordSure: the right model read the words of our tables 95 to 97. The script
// models also read English words surely ("ѕаѓе" for "safe" at 80, "Όρεη" for "Open"), which the
// letters of the reading tell apart (takeScriptWordsRead).
constexpr double kScriptWordMargin = 10;
constexpr double kScriptWordSure = 90;

// Each word of `words` (candidates of `lines`) is replaced by what a script model read in its box
// (the words of `reading`, the model's reading of pictureOfWords, whose centres lie in the box) where
// that is read at least kScriptWordSure and by kScriptWordMargin surer than the word, and written in
// other scripts alone: no Latin letter, and in Cyrillic or Greek letters no figure or sign of code,
// no letter the Cyrillic model guesses at Latin ones (cyrillicGuessAtLatin), and not only letters
// that look like Latin ones ("Когеа" for "Korea"). `found`, one entry per candidate, keeps the
// surest such reading so far across models (empty: none).
void takeScriptWordsRead(const QList<Line>& lines, const WordPlaces& words, const QList<Line>& reading,
                         QList<Line>& found);

// `lines` with each word of `words` that has a reading in `found` replaced by it.
QList<Line> withScriptWordsRead(QList<Line> lines, const WordPlaces& words, const QList<Line>& found);

} // namespace morvale
