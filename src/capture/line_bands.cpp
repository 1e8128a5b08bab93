#include "line_bands.h"

#include "picture_ink.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace morvale {

namespace {

double medianOf(QList<double> values) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double baselineOf(const Line& line) {
    QList<double> baselines, bottoms;
    for (const Word& word : line) {
        if (word.baseline > 0)
            baselines << word.baseline;
        bottoms << word.box.bottom() + 1;
    }
    return baselines.isEmpty() ? medianOf(bottoms) : medianOf(baselines);
}

LineBands geometryOf(const QList<Line>& lines, const QList<double>& baselines) {
    LineBands geometry;
    QList<double> steps;
    for (qsizetype i = 1; i < baselines.size(); ++i)
        if (baselines[i] > baselines[i - 1])
            steps << baselines[i] - baselines[i - 1];
    // The smallest steps are one line apart (blank lines make multiples of them); the step is then
    // averaged over every gap that is a whole number of them.
    if (!steps.isEmpty()) {
        std::sort(steps.begin(), steps.end());
        const double one = steps[steps.size() / 4];
        double sum = 0, count = 0;
        for (double step : steps) {
            const double n = std::round(step / one);
            if (n >= 1 && std::abs(step / n - one) <= one * 0.1) {
                sum += step;
                count += n;
            }
        }
        geometry.lineStep = count > 0 ? sum / count : 0;
    }
    QList<double> xHeights, wordHeights;
    for (const Line& line : lines)
        for (const Word& word : line) {
            wordHeights << word.box.height();
            for (qsizetype i = 0; i < word.symbols.size() && i < word.starts.size(); ++i)
                if (kXHeightLetters.contains(word.text.at(word.starts[i])))
                    xHeights << word.symbols[i].height();
        }
    const double wordHeight = medianOf(wordHeights);
    geometry.xHeight = xHeights.size() >= 3 ? medianOf(xHeights) : wordHeight * 0.55;
    // A line's band: its share of the line step, most of it above the baseline; without a step, from
    // the height of its words.
    const double step = geometry.lineStep > 0 ? geometry.lineStep : wordHeight * 1.25;
    geometry.below = step * 0.25;
    geometry.above = step - geometry.below;
    return geometry;
}

// The height of the lower-case letters, from their ink: the engine's boxes of small glyphs are a
// pixel or two taller than what they hold.
double measuredXHeight(const QList<Line>& lines, const QImage& gray, double fallback) {
    QList<double> heights;
    for (const Line& line : lines)
        for (const Word& word : line) {
            // Sure words only: the engine reads a rule of "=" as "eeesse" too.
            if (word.confidence < 80)
                continue;
            for (qsizetype i = 0; i < word.symbols.size() && i < word.starts.size() && heights.size() < 400;
                 ++i) {
                if (!kXHeightLetters.contains(word.text.at(word.starts[i])))
                    continue;
                const QRect box = word.symbols[i].intersected(gray.rect());
                if (box.isEmpty())
                    continue;
                const int threshold = inkThreshold(gray, box, 2);
                int top = -1, bottom = -1;
                for (int y = box.top(); y <= box.bottom(); ++y) {
                    const uchar* row = gray.constScanLine(y);
                    for (int x = box.left(); x <= box.right(); ++x)
                        if (row[x] < threshold) {
                            top = top < 0 ? y : top;
                            bottom = y;
                            break;
                        }
                }
                if (top >= 0)
                    heights << bottom - top + 1;
            }
        }
    return heights.size() >= 3 ? medianOf(heights) : fallback;
}

} // namespace

QRect LineBands::bandAt(double baseline, const QImage& gray) const {
    return QRect(QPoint(0, int(std::lround(baseline - above))),
                 QPoint(gray.width() - 1, int(std::lround(baseline + below)) - 1))
        .intersected(gray.rect());
}

LineBands lineBandsOf(const QList<Line>& lines, const QImage& gray) {
    QList<double> baselines;
    for (const Line& line : lines)
        baselines << baselineOf(line);
    LineBands geometry = geometryOf(lines, baselines);
    geometry.xHeight = measuredXHeight(lines, gray, geometry.xHeight);
    // Lines of symbols alone ("|", "^") get a baseline well off their neighbours' from the engine:
    // on the grid of line steps the others lie on, a baseline that is off it takes its place there.
    if (geometry.lineStep > 0 && !baselines.isEmpty()) {
        const double step = geometry.lineStep;
        const double origin = baselines.first();
        QList<double> residuals;
        for (double b : baselines)
            residuals << b - origin - std::round((b - origin) / step) * step;
        const double phase = medianOf(residuals);
        for (double& b : baselines) {
            const double onGrid = origin + phase + std::round((b - origin - phase) / step) * step;
            if (std::abs(b - onGrid) > step * 0.12)
                b = onGrid;
        }
    }
    geometry.baselines = baselines;
    return geometry;
}

QList<Line> withLinesPartedByRow(const QList<Line>& lines, double step) {
    if (step <= 0)
        return lines;
    QList<double> middles;
    QList<QRect> rows;
    for (const Line& line : lines) {
        QList<int> tops, bottoms;
        for (const Word& word : line) {
            tops << word.box.top();
            bottoms << word.box.bottom();
        }
        std::sort(tops.begin(), tops.end());
        std::sort(bottoms.begin(), bottoms.end());
        const int top = tops.isEmpty() ? 0 : tops[tops.size() / 2];
        const int bottom = bottoms.isEmpty() ? 0 : bottoms[bottoms.size() / 2];
        rows << QRect(0, top, 1, bottom - top + 1);
        middles << (top + bottom) / 2.0;
    }
    QList<Line> kept(lines.size());
    // Words moved to a row no line was read on, by the line they came from and their steps from it.
    std::map<std::pair<qsizetype, int>, Line> ownLines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (const Word& word : lines[i]) {
            const bool clear = word.box.top() > rows[i].bottom() || word.box.bottom() < rows[i].top();
            const int steps = clear ? int(std::lround((word.box.center().y() - middles[i]) / step)) : 0;
            if (steps == 0) {
                kept[i] << word;
                continue;
            }
            Word moved = word;
            if (moved.baseline > 0)
                moved.baseline += steps * step;
            const double row = middles[i] + steps * step;
            qsizetype onRow = -1;
            for (qsizetype j = 0; j < lines.size(); ++j)
                if (j != i && std::abs(middles[j] - row) < step / 2)
                    onRow = j;
            if (onRow >= 0)
                kept[onRow] << moved;
            else
                ownLines[{i, steps}] << moved;
        }
    }
    QList<Line> parted;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        for (auto& [key, line] : ownLines)
            if (key.first == i && key.second < 0)
                parted << line;
        if (!kept[i].isEmpty()) {
            std::sort(kept[i].begin(), kept[i].end(),
                      [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
            parted << kept[i];
        }
        for (auto& [key, line] : ownLines)
            if (key.first == i && key.second > 0)
                parted << line;
    }
    return parted;
}

} // namespace morvale
