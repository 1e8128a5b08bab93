#include "second_reading.h"

#include "engine_reading.h"

#include <tesseract/publictypes.h>

#include <algorithm>
#include <cmath>

namespace morvale {

namespace {

// The rows a line's words share and its columns: the median of its words' tops and bottoms, as one
// tall or misplaced box (a character boxed with its neighbour's line) would stretch a union.
QRect boxOf(const Line& line) {
    if (line.isEmpty())
        return {};
    QList<int> tops, bottoms;
    int left = line.first().box.left(), right = line.first().box.right();
    for (const Word& word : line) {
        tops << word.box.top();
        bottoms << word.box.bottom();
        left = std::min(left, word.box.left());
        right = std::max(right, word.box.right());
    }
    std::sort(tops.begin(), tops.end());
    std::sort(bottoms.begin(), bottoms.end());
    return QRect(QPoint(left, tops[tops.size() / 2]), QPoint(right, bottoms[bottoms.size() / 2]));
}

} // namespace

QRect lineArea(const QList<Line>& lines, qsizetype index, double scale, const QSize& scaledSize) {
    const QRect box = boxOf(lines[index]);
    if (box.isNull())
        return {};
    // Accents over capitals reach about a third of the line's height above its words' boxes.
    const double margin = 0.35 * box.height();
    double top = box.top() - margin;
    double bottom = box.bottom() + 1 + margin;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRect other = boxOf(lines[i]);
        if (i == index || other.isNull() || other.right() < box.left() || other.left() > box.right())
            continue;
        if (other.bottom() < box.top())
            top = std::max(top, (other.bottom() + 1 + box.top()) / 2.0);
        else if (other.top() > box.bottom())
            bottom = std::min(bottom, (box.bottom() + 1 + other.top()) / 2.0);
    }
    const int horizontal = int(std::lround(margin * scale));
    const QRect area(QPoint(int(std::lround(box.left() * scale)) - horizontal, int(std::lround(top * scale))),
                     QPoint(int(std::lround((box.right() + 1) * scale)) + horizontal - 1,
                            int(std::lround(bottom * scale)) - 1));
    return area.intersected(QRect(QPoint(0, 0), scaledSize));
}

QList<Line> withLinesReadAgain(const QList<Line>& lines, const QList<qsizetype>& which,
                               const PreparedPicture& picture, tesseract::TessBaseAPI& engine) {
    QList<Line> result = lines;
    for (const qsizetype index : which) {
        const QRect area = lineArea(lines, index, picture.scale, picture.gray.size());
        if (area.isEmpty())
            continue;
        // Read as a block, not as a single line: the engine then places each character by its ink,
        // where a single line gets boxes as tall as the area. The area may catch a sliver of the
        // next line; the line whose middle is nearest the first reading's is the one.
        const std::optional<QList<Line>> read = readArea(picture, area, engine, tesseract::PSM_SINGLE_BLOCK);
        if (!read || read->isEmpty())
            continue;
        const double middle = boxOf(lines[index]).center().y();
        const Line* nearest = nullptr;
        for (const Line& line : *read)
            if (!line.isEmpty() &&
                (!nearest || std::abs(boxOf(line).center().y() - middle) < std::abs(boxOf(*nearest).center().y() - middle)))
                nearest = &line;
        if (!nearest)
            continue;
        const Line& joined = *nearest;
        result[index] = joined;
    }
    return result;
}

} // namespace morvale
