#pragma once

// The last stage of recognition: the engine's lines of words put right from the picture and cut
// into the observations the recogniser returns. Whether the text is monospaced steers every step:
// monospaced text has its character cells checked and keeps its runs of spaces, proportional text
// is split where the engine ran two words together and loses the widgets read as characters.

#include "recognized_words.h"
#include "tesseract_tuning.h"
#include "text_recognizer.h"

#include <QImage>
#include <QList>
#include <QSize>

namespace morvale {

// The character pitch of the picture's text in pixels when it is monospaced, otherwise 0. Measured on
// the words of letters the engine is at least `leastConfidence` sure of.
double monospacePitch(const QList<Line>& lines, double leastConfidence = 0);

// The share of `lines`' words, 0 to 1, that start on one grid of character cells `pitch` wide: all
// of them in monospaced text, where every character has its cell in columns shared by all lines; a
// third or so in proportional text, however evenly its characters are boxed.
double shareOnCells(const QList<Line>& lines, double pitch);

// The same of the columns of cells where words the engine is at least `leastConfidence` sure of start,
// each column counted once: words that start in one column start on a grid in any font. 0 for fewer
// than eight columns.
double shareOfColumnsOnCells(const QList<Line>& lines, double pitch, double leastConfidence);

// `lines` as the engine read them, corrected from `gray` (the picture as dark text on a light ground,
// in the pixels the words' boxes use). `pitch`: from monospacePitch, or 0 for proportional text.
// `languageCorrection`: shortcut names ("Ctri+Z") are put right too. `frames`: the outlines of buttons
// and fields (PreparedPicture::frames), whose rims the engine reads as marks.
QList<Line> correctedLines(const QList<Line>& lines, const QImage& gray, double pitch,
                           bool languageCorrection, const QList<QRect>& frames = {});

// One observation per line, or per cell of a line when the request asks for cells, with the
// spaces between words written out. `gray`: the picture as dark text on a light ground, in the words'
// pixels (its size places the normalized boxes; a gap between cells must be blank in it).
// `columnRules`: vertical rules of the picture, same pixels; in cells, words on their two sides are
// never one cell. `textHeight`: the height of the picture's typical line of text, same pixels (0 when
// not known), which a line's words boxed far taller than that are measured by.
QList<TextObservation> observationsOf(const QList<Line>& lines, double pitch, const QImage& gray,
                                      const RecognitionRequest& request, const TesseractTuning& tuning,
                                      const QList<QRect>& columnRules = {}, double textHeight = 0);

} // namespace morvale
