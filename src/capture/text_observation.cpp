/*
 * Turns pixel boxes into normalised ones with the y axis flipped, and joins such boxes by their
 * outer edges. The box of a text range is the union of the boxes of the words it touches.
 */
#include "text_observation.h"

#include <algorithm>

namespace morvale {

NormalizedRect NormalizedRect::united(const NormalizedRect& other) const {
    const double left = std::min(minX(), other.minX());
    const double bottom = std::min(minY(), other.minY());
    const double right = std::max(maxX(), other.maxX());
    const double top = std::max(maxY(), other.maxY());
    return {left, bottom, right - left, top - bottom};
}

NormalizedRect normalizedFromPixels(const QRect& pixels, const QSize& imageSize) {
    const double w = imageSize.width() > 0 ? imageSize.width() : 1;
    const double h = imageSize.height() > 0 ? imageSize.height() : 1;
    // QRect is inclusive: the box covers pixel columns left()..right(), i.e. width() pixels.
    const double left = pixels.left() / w;
    // Pixel y runs down, normalised y runs up: in an image 100 high, a box with top 10 and height
    // 20 gets bottom (100 - 30) / 100 = 0.7.
    const double bottom = (h - (pixels.top() + pixels.height())) / h;
    return {left, bottom, pixels.width() / w, pixels.height() / h};
}

std::optional<NormalizedRect> RecognizedText::boundingBox(qsizetype start, qsizetype length) const {
    std::optional<NormalizedRect> result;
    const qsizetype end = start + length;
    for (const WordBox& word : wordBoxes) {
        // Both ranges are half-open, so a word at 0 of length 5 overlaps [4, 6) but not [5, 6).
        const bool overlaps = word.start < end && start < word.start + word.length;
        if (!overlaps)
            continue;
        result = result ? result->united(word.box) : word.box;
    }
    return result;
}

} // namespace morvale
