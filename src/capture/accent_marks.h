#pragma once

// Letters whose picture carries a mark the reading left out. The English model has no accented
// letters: it reads "Während" as "Wahrend" and "garçon" as "garcon", often with full confidence. The
// marks are plain to see, though: ink above a letter that reaches no higher than its x-height (a, e,
// o, u...), above a capital (Ü, É), or below the baseline under a letter without a descender (ç, ą).
// Lines that show such marks, or that the engine already read with a letter outside ASCII, are read
// again with a model that knows the accents.

#include "recognized_words.h"

#include <QImage>
#include <QList>

#include <optional>

namespace morvale {

// A line's x-height band in the picture, and the grey at or below which a pixel is ink.
struct LineInk {
    int xTop = 0;
    int baseline = 0;
    int threshold = 0;
};

// Pieces of ink within a word's columns: wholly above the x-height band (dots, accents, quotes), and
// reaching below the baseline (descenders, commas, cedillas).
struct InkMarks {
    int floating = 0;
    int sinking = 0;
};

// The x-height band of `line` from its row profile; nothing when the line is too small to tell.
std::optional<LineInk> lineInk(const Line& line, const QImage& gray, int threshold);

// The pieces of ink in the columns of `box` (a word's box) on a line; `solidOnly`: not specks of a
// pixel's width or height, nor pieces as wide as the x-height is tall.
InkMarks marksIn(const QImage& gray, const QRect& box, const LineInk& ink, bool solidOnly = false);

// The most floating pieces (as marksIn counts them) seen at inks darker than the line's.
int floatingAtDarkerInk(const QImage& gray, const QRect& box, const LineInk& ink);

// Whether an "i" or "j" of `word`'s reading has a mark above it that is no dot: an acute, a grave, a
// circumflex, a ring ("Nastaveni" for "Nastavení", "pestafia" for "pestaña"). Its reading then does
// not account for the marks, however many pieces it counts.
bool showsAccentForDot(const Word& word, const QImage& gray, const LineInk& ink);

// Whether the glyph in `box` (a character's box, `centre` its middle across) is a ring struck through
// its middle, as "ø" and "Ø" are: the largest piece of ink across the centre shows three runs across
// its middle and three down it, where an "o" shows two (at 12 to 20 px in DejaVu, Noto, Liberation,
// Carlito and Cantarell). Its mark is part of the glyph, so no floating piece tells it; the English
// model reads it as "o".
bool isStruckRing(const QImage& gray, const QRect& box, double centre);

// Whether `text` accounts for those pieces: i's dot, an umlaut's two dots, a cedilla, a descender.
bool accountsFor(const QString& text, const InkMarks& marks);

// Whether `line` shows a mark its reading leaves out, or (in proportional text) has a letter the
// English model cannot read, German's sharp s, read as a capital B between small letters. `gray`:
// dark text on a light ground, in the pixels the words' boxes use; `threshold`: the grey at or below
// which a pixel is ink. In `monospaced` text only words of letters are looked at.
bool showsUnreadMarks(const Line& line, const QImage& gray, int threshold, bool monospaced = false);

// The indexes of the lines of `lines` that show such marks.
QList<qsizetype> linesWithUnreadMarks(const QList<Line>& lines, const QImage& gray, bool monospaced = false);

} // namespace morvale
