#pragma once

// The middle stage of recognition: the prepared picture read by Tesseract, one loaded engine per
// band, the bands at the same time on threads of their own, and the engine's result turned into
// lines of words with the place of every character.

#include "picture_preparation.h"
#include "recognized_words.h"

#include <optional>
#include <vector>

namespace tesseract {
class TessBaseAPI;
}

namespace morvale {

// Band i of `picture` is read by engines[i]; there are picture.bands() engines. The lines of all
// bands, top band first, in the captured image's pixels; nothing when the engine failed on a band.
std::optional<QList<Line>> readBands(const PreparedPicture& picture,
                                     const std::vector<tesseract::TessBaseAPI*>& engines, int pageSegMode);

// The part `area` of the scaled picture (picture.gray's pixels) read by one engine; the lines in the
// captured image's pixels, or nothing when the engine failed.
std::optional<QList<Line>> readArea(const PreparedPicture& picture, const QRect& area,
                                    tesseract::TessBaseAPI& engine, int pageSegMode);

// The part `area` of the captured image (its pixels) read as a single line, cut out of the scaled
// picture with a margin of half its height at each side and a quarter above and below, where the
// engine finds a line's edges best.
std::optional<QList<Line>> readLineAt(const PreparedPicture& picture, const QRect& area,
                                      tesseract::TessBaseAPI& engine, int pageSegMode);

// The engine may cut a run of ink it first took for one word into several words and then box the
// last character of a piece as far as the end of the run: in a terminal's "logs/api.log:2041:2025",
// read as three words, the point after "logs/api" came 137 px wide, over the next two. A character
// boxed across the next word's first character ends where that word begins.
QList<Line> withCharactersClippedToNextWords(QList<Line> lines);

} // namespace morvale
