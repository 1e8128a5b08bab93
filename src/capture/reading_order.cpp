/*
 * Puts recognised fragments in reading order and joins their best texts; sorting and joining both
 * rest on one pairwise comparison, in which a larger level is higher up.
 */
#include "reading_order.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace morvale {

bool readsBefore(double levelA, double leftA, double levelB, double leftB) {
    // Compared as written so that a difference of exactly the tolerance counts as one line.
    const double difference = std::abs(levelA - levelB);
    // With the tolerance at 0.01, levels 0.500 and 0.495 share a line and the left edge decides,
    // while 0.50 and 0.48 are ordered by height alone.
    if (difference > kSameLineTolerance)
        return levelA > levelB;
    return leftA < leftB;
}

void sortInLineOrder(QList<TextObservation>& observations) {
    std::stable_sort(observations.begin(), observations.end(),
                     [](const TextObservation& a, const TextObservation& b) {
                         return readsBefore(a.boundingBox.minY(), a.boundingBox.minX(), b.boundingBox.minY(),
                                            b.boundingBox.minX());
                     });
}

QString joinedLines(const QList<TextObservation>& unordered) {
    // Sorting works in place, so it is done on a copy and the caller's list keeps its order.
    QList<TextObservation> observations = unordered;
    sortInLineOrder(observations);
    QStringList lines;
    for (const TextObservation& observation : observations) {
        const QList<RecognizedText> best = observation.topCandidates(1);
        if (best.isEmpty())
            continue;
        lines << best.first().string;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace morvale
