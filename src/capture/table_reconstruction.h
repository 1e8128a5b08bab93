#pragma once

// Rebuilds a table from loose text fragments using only where they sit in the image, and writes it
// as a Markdown table. Rows come from the vertical centres, columns from the widest row (the
// header), and each word goes to the column whose centre is nearest to it.

#include "text_observation.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace morvale::table {

// One usable observation.
struct Obs {
    QString text;
    double cx = 0;
    double cy = 0;
    double h = 0;
    RecognizedText cand;
};

// One word of an observation, placed by the centre of its own box where it has one.
struct Tok {
    QString text;
    double cx = 0;

    bool operator==(const Tok&) const = default;
};

QList<Obs> usableObservations(const QList<TextObservation>& observations);
double medianHeight(QList<double> heights);
double rowThreshold(double medianHeight);
QList<QList<Obs>> groupRows(const QList<Obs>& observations, double threshold);

QList<Tok> tokens(const Obs& of);
QStringList assemble(const QList<Obs>& row, const QList<double>& columnCentres);

// The whole reconstruction: a Markdown table, the plain lines in reading order when no row has two
// or more fragments, or an empty text when there is nothing. Never ends with a line feed.
QString reconstructTable(const QList<TextObservation>& observations);

} // namespace morvale::table
