/*
 * Turns scattered text fragments into Markdown through functions that share no state, with
 * reconstructTable driving them. The fragments' median height sets how far apart two centres may
 * lie within one row, and the first row with the most fragments then fixes the column centres.
 * Fragments are split into words only when cells are filled, so one fragment that spans two
 * columns can be divided between them. The centres must be sorted before assemble runs, because a
 * centre's index is also its cell's index.
 */
#include "table_reconstruction.h"

#include "reading_order.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvale::table {

QList<Obs> usableObservations(const QList<TextObservation>& observations) {
    QList<Obs> result;
    for (const TextObservation& observation : observations) {
        const QList<RecognizedText> best = observation.topCandidates(1);
        if (best.isEmpty())
            continue;
        const NormalizedRect& box = observation.boundingBox;
        // The candidate is kept beside its text because tokens later asks it for the boxes of
        // single words.
        result.append({best.first().string, box.midX(), box.midY(), box.height, best.first()});
    }
    return result;
}

double medianHeight(QList<double> heights) {
    if (heights.isEmpty())
        return 0;
    std::sort(heights.begin(), heights.end());
    const qsizetype n = heights.size();
    if (n % 2 == 1)
        return heights[n / 2];
    return (heights[n / 2 - 1] + heights[n / 2]) * 0.5;
}

double rowThreshold(double medianHeight) {
    return std::max(medianHeight, 0.001) * 0.7;
}

QList<QList<Obs>> groupRows(const QList<Obs>& observations, double threshold) {
    QList<Obs> byHeight = observations;
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [](const Obs& a, const Obs& b) { return a.cy > b.cy; });

    QList<QList<Obs>> rows;
    double rowLevel = std::numeric_limits<double>::infinity();
    for (const Obs& obs : byHeight) {
        if (rows.isEmpty() || std::abs(obs.cy - rowLevel) > threshold) {
            rows.append({obs});
            rowLevel = obs.cy;
            continue;
        }
        QList<Obs>& row = rows.last();
        row.append(obs);
        double sum = 0;
        for (const Obs& member : row)
            sum += member.cy;
        // Comparing with the row's running mean limits drift down the picture. With a threshold of
        // 0.014, centres 0.90 and 0.89 share a row at level 0.895, and 0.88 starts a new one,
        // though it is only 0.01 from its neighbour.
        rowLevel = sum / row.size();
    }
    return rows;
}

QList<Tok> tokens(const Obs& of) {
    QList<Tok> result;
    const QString& text = of.text;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i).isSpace()) { // QChar::isSpace is exactly the Unicode White_Space property
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && !text.at(i).isSpace())
            ++i;
        // A word without a box of its own takes the whole fragment's centre, so such words all
        // land in the same column.
        const std::optional<NormalizedRect> box = of.cand.boundingBox(start, i - start);
        result.append({text.mid(start, i - start), box ? box->midX() : of.cx});
    }
    if (result.isEmpty())
        result.append({text, of.cx});
    return result;
}

// Needs at least one centre, since `nearest` starts at 0 and indexes the cells regardless. With
// centres 0.2 and 0.6, a word at 0.35 goes to the first cell and one at 0.45 to the second.
QStringList assemble(const QList<Obs>& row, const QList<double>& columnCentres) {
    QStringList cells(columnCentres.size());
    for (const Obs& obs : row) {
        for (const Tok& tok : tokens(obs)) {
            qsizetype nearest = 0;
            double nearestDistance = std::numeric_limits<double>::infinity();
            for (qsizetype column = 0; column < columnCentres.size(); ++column) {
                const double distance = std::abs(tok.cx - columnCentres[column]);
                if (distance < nearestDistance) { // strict: on a tie the leftmost column stays
                    nearest = column;
                    nearestDistance = distance;
                }
            }
            QString& cell = cells[nearest];
            cell = cell.isEmpty() ? tok.text : cell + QLatin1Char(' ') + tok.text;
        }
    }
    return cells;
}

namespace {

QString tableLine(const QStringList& cells) {
    return QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |");
}

QString fallbackLines(QList<Obs> observations) {
    std::stable_sort(observations.begin(), observations.end(),
                     [](const Obs& a, const Obs& b) { return readsBefore(a.cy, a.cx, b.cy, b.cx); });
    QStringList lines;
    for (const Obs& obs : observations)
        lines << obs.text;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString reconstructTable(const QList<TextObservation>& observations) {
    const QList<Obs> all = usableObservations(observations);
    if (all.isEmpty())
        return {};

    QList<double> heights;
    for (const Obs& obs : all)
        heights << obs.h;
    const QList<QList<Obs>> rows = groupRows(all, rowThreshold(medianHeight(heights)));

    qsizetype columnCount = 0;
    for (const QList<Obs>& row : rows)
        columnCount = std::max(columnCount, row.size());
    if (columnCount <= 1)
        return fallbackLines(all);

    // The search always succeeds, because columnCount is the size of one of these rows.
    const auto header = std::find_if(
        rows.begin(), rows.end(), [columnCount](const QList<Obs>& row) { return row.size() == columnCount; });
    QList<double> columnCentres;
    for (const Obs& obs : *header)
        columnCentres << obs.cx;
    // Within a row the fragments are ordered by height, not from left to right.
    std::sort(columnCentres.begin(), columnCentres.end());

    QStringList lines;
    lines << tableLine(assemble(*header, columnCentres));
    lines << tableLine(QStringList(columnCount, QStringLiteral("---")));
    for (auto row = header + 1; row != rows.end(); ++row)
        lines << tableLine(assemble(*row, columnCentres));
    return lines.join(QLatin1Char('\n'));
}

} // namespace morvale::table
