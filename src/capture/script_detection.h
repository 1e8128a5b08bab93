#pragma once

// Text in other scripts. The English model reads Russian, Greek or Chinese as confident-looking
// nonsense with low word confidences; when a reading is that unsure, Tesseract's script detection
// (orientation and script, "osd") says which script the picture is written in, and the picture is read
// again with that script's model.

#include "picture_preparation.h"
#include "recognized_words.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace tesseract {
class TessBaseAPI;
}

namespace morvale {

// Below this mean word confidence, a reading is checked for another script. English code, prose, UI
// and tables read well above it (70 to 96 on the development pictures); text in another script read
// with the English model stays below it (25 to 62).
constexpr double kOtherScriptConfidence = 65;

// Words read with less confidence than this are the ones a picture's other script may be in; a
// reading this unsure as a whole is not of English text (55 and up on our pictures, bitmap terminal
// fonts included).
constexpr double kMixedScriptConfidence = 50;

// A script model's reading this sure is kept without trying the script's other models: Simplified
// Chinese read by the Simplified model 88 to 94 on our pictures, Traditional Chinese 69 to 83.
constexpr double kSureScriptConfidence = 85;

// The model that detects scripts, and the one that reads accented Latin-script text.
inline const QString kScriptDetectionModel = QStringLiteral("osd");
inline const QString kLatinScriptModel = QStringLiteral("Latin");
// Vietnamese stacks two marks on a letter and puts dots under letters; the Latin-script model reads
// those letters with one mark or another ("Tết" as "Tët", "nghỉ" as "nghi"), Vietnamese's own
// model reads them right.
inline const QString kVietnameseModel = QStringLiteral("Vietnamese");

// A reading whose middle word is read this surely is of the model's own script, however unsure its
// mean: code and bitmap terminal fonts garble a few runs of signs badly (mean 56 to 64, middle word
// 88 to 92 on our pictures), where text in another script read with the English model has most of
// its words unsure (middle word 75 at most).
constexpr double kSureMiddleWordConfidence = 82;

// The words' mean confidence, each word counting by its length; 100 when nothing was read.
double meanConfidence(const QList<Line>& lines);

// The confidence of the middle word, the words ordered by it; 100 when nothing was read.
double middleWordConfidence(const QList<Line>& lines);

// The script the prepared picture is written in, as the detection names it ("Latin", "Cyrillic",
// "Han"...), assuming upright text; empty when it cannot tell. `detector`: an engine loaded with
// kScriptDetectionModel.
QString detectScript(tesseract::TessBaseAPI& detector, const PreparedPicture& picture);

// The script of the words of `lines` that the reading is unsure of (under kMixedScriptConfidence),
// detected on the picture with the other words painted out; empty when it cannot tell. Chinese,
// Japanese or Korean beside shortcuts, names and figures in Latin letters is taken for Latin script
// as a whole.
QString detectUnsureWordsScript(tesseract::TessBaseAPI& detector, const PreparedPicture& picture,
                                const QList<Line>& lines);
// The script of the words of `lines` at `words` (line and word indices), the others painted out.
QString detectWordsScript(tesseract::TessBaseAPI& detector, const PreparedPicture& picture,
                          const QList<Line>& lines, const QList<std::pair<qsizetype, qsizetype>>& words);

// A reading that is sure as a whole but unsure of this many words of three letters or more (letters,
// with "_", "." and "-" between them, as in file names; a letter repeated, "eee", is a row of dots
// and does not count) is checked for words of another script among its Latin ones. English code, UI,
// prose and tables have six at most (a Java stack trace; five or fewer all others of 180 pictures in
// six sets); Russian and Ukrainian terminals and logs 8 to 11, a Korean log 7, a Japanese `ls -l` 9,
// a Greek timetable with Latin ships' names 14. Vietnamese prose has as many (8 to 11): its unsure
// words are detected as Latin script, and nothing changes but the tenth of a second detection takes.
constexpr int kUnsureLetterWords = 7;
// A reading sure as a whole with this many words whose capitals after a small letter are drawn small
// (wordsWithSmallCapitals) is checked too: English pictures have 5 at most (one of 180, Java at
// 11 px, "ItemRepository"), 2 or fewer all others; an `ls -la` of Russian file names 8.
constexpr int kSmallCapitalWords = 6;

// How many such words of `lines` are read under kMixedScriptConfidence.
int unsureLetterWords(const QList<Line>& lines);

// How many words of `lines`, of any characters, are read under kMixedScriptConfidence.
int unsureWordCount(const QList<Line>& lines);

// The models that read a detected script, best guess first; none for Latin script (the default
// model reads it) or a script Morvale has no model for.
QStringList modelsForScript(const QString& script);

// The models of the scripts written in ideographs, syllable blocks and kana: Chinese (Simplified,
// Traditional), Japanese and Korean.
QStringList ideographModels();

// When the models for a detected script read no surer than the English one, the detection was
// likely wrong: on small screen text it mistakes Chinese, Japanese and Korean for one another, for
// Greek or Cyrillic, and in fonts it does not know for Latin. The models tried next.
QStringList fallbackModels(const QString& script);

// Whether a reading has letters that Vietnamese writes and other languages seldom do (ă, đ, ơ, ư,
// the letters with two marks or a dot below); the Latin-script model reads some of them even where
// it misses the rest. Romanian's ă and Croatian's đ also count: the choice between the two models'
// readings is made by their confidence.
bool hasVietnameseLetters(const QList<Line>& lines);

// A letter that Russian, Ukrainian, Belarusian, Bulgarian and Serbian do not write, which the
// Cyrillic model guesses for Latin ones ("ѕ" for "s", "Ғ" for "F", "Ө" for "0", "ӣ" for "d", "ѓ"
// for "f"): where it reads one, it reads Latin text.
bool cyrillicGuessAtLatin(QChar c);

// The Debian package that brings a model.
QString packageOfModel(const QString& model);

} // namespace morvale
