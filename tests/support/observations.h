#pragma once

// Builders for recogniser output in tests: observations placed by hand in normalised coordinates.

#include "capture/text_observation.h"
#include "support/printers.h"

#include <QList>
#include <QString>

namespace morvale::testing {

// An observation whose box has its left edge at x and bottom edge at y.
inline TextObservation observation(const QString& text, double x, double y, double width = 0.1,
                                   double height = 0.02) {
    TextObservation result;
    result.boundingBox = {x, y, width, height};
    result.candidates.append({text, {}});
    return result;
}

// An observation placed by its centre, as the table reconstruction sees it.
inline TextObservation centred(const QString& text, double cx, double cy, double height = 0.02,
                               double width = 0.1) {
    return observation(text, cx - width / 2, cy - height / 2, width, height);
}

inline TextObservation withoutCandidates(double x, double y) {
    TextObservation result;
    result.boundingBox = {x, y, 0.1, 0.02};
    return result;
}

// Gives each whitespace-separated word of the observation's text its own box, centred at the given x.
inline TextObservation withWordCentres(TextObservation observation, const QList<double>& centres) {
    RecognizedText& candidate = observation.candidates.first();
    const QString& text = candidate.string;
    qsizetype i = 0;
    for (double cx : centres) {
        while (i < text.size() && text.at(i).isSpace())
            ++i;
        const qsizetype start = i;
        while (i < text.size() && !text.at(i).isSpace())
            ++i;
        candidate.wordBoxes.append({start, i - start, {cx - 0.01, observation.boundingBox.y, 0.02, 0.02}});
    }
    return observation;
}

} // namespace morvale::testing
