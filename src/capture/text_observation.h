#pragma once

// What a recogniser hands back for one image: observations (a line, or a fragment of a line) with
// their boxes in normalised image coordinates and their ranked candidate strings.
//
// Normalised coordinates: origin at the lower-left corner of the image, x to the right, y upwards,
// both running from 0 to 1 across the image. Every tolerance in line order and table reconstruction
// is expressed in these units.

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace morvale {

struct NormalizedRect {
    double x = 0; // left edge
    double y = 0; // bottom edge
    double width = 0;
    double height = 0;

    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }

    NormalizedRect united(const NormalizedRect& other) const;
    bool operator==(const NormalizedRect&) const = default;
};

// The single place where a pixel rectangle (top-left origin, y downwards, inclusive QRect) of an
// image becomes a normalised rectangle.
NormalizedRect normalizedFromPixels(const QRect& pixels, const QSize& imageSize);

// One reading of an observation's text. Word boxes stand in for asking the recogniser for the box
// of a range of the string.
struct RecognizedText {
    struct WordBox {
        qsizetype start = 0; // index into `string` (UTF-16 code units)
        qsizetype length = 0;
        NormalizedRect box;
    };

    QString string;
    QList<WordBox> wordBoxes;

    // The box enclosing the part of `string` in [start, start + length), built from the word boxes
    // that overlap it; none when no word box does.
    std::optional<NormalizedRect> boundingBox(qsizetype start, qsizetype length) const;
};

struct TextObservation {
    NormalizedRect boundingBox;
    QList<RecognizedText> candidates; // best first

    QList<RecognizedText> topCandidates(int count) const { return candidates.mid(0, count); }
};

} // namespace morvale
