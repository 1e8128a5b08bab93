#pragma once

// Reading order of recognised fragments, top to bottom and left to right. Two fragments whose
// reference heights differ by at most kSameLineTolerance (normalised units) count as one line.

#include "text_observation.h"

#include <QList>
#include <QString>

namespace morvale {

inline constexpr double kSameLineTolerance = 0.01;

// a before b: a's level is higher by more than the tolerance, or both are on one line and a is
// further left. Levels and left positions are whatever reference the caller compares by.
bool readsBefore(double levelA, double leftA, double levelB, double leftB);

// Text mode: compares bottom edges and left edges of the boxes. Stable.
void sortInLineOrder(QList<TextObservation>& observations);

// The best candidate of each observation in line order, joined by line feeds; an observation
// without a candidate leaves no line. No line feed at the end.
QString joinedLines(const QList<TextObservation>& observations);

} // namespace morvale
