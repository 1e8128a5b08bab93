#include "engine_reading.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>

namespace morvale {

namespace {

// Where the engine's image lies: `origin` is its top left corner in the scaled picture, and `top`
// rows of the original image are added after scaling back (a band starts at a row of the original).
struct Placement {
    double scale = 1;
    QPoint origin;
    int top = 0;
};

// A box of the engine's image (right and bottom exclusive), in the original image's pixels.
QRect originalBox(int left, int top, int right, int bottom, const Placement& at) {
    const double s = at.scale;
    return QRect(QPoint(int(std::floor((at.origin.x() + left) / s)),
                        at.top + int(std::floor((at.origin.y() + top) / s))),
                 QPoint(int(std::ceil((at.origin.x() + right) / s)) - 1,
                        at.top + int(std::ceil((at.origin.y() + bottom) / s)) - 1));
}

// Words with their character positions, line by line, in Tesseract's reading order.
QList<Line> readLines(tesseract::TessBaseAPI& api, const Placement& at) {
    QList<Line> lines;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it)
        return lines;
    it->Begin();
    bool newLine = true;
    bool newWord = true;
    double baseline = 0;
    double confidence = 0;
    do {
        if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
            newLine = true;
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            baseline = it->Baseline(tesseract::RIL_TEXTLINE, &x1, &y1, &x2, &y2)
                           ? at.top + (at.origin.y() + (y1 + y2) / 2.0) / at.scale
                           : 0;
        }
        if (it->IsAtBeginningOf(tesseract::RIL_WORD)) {
            newWord = true;
            confidence = it->Confidence(tesseract::RIL_WORD);
        }
        if (it->Empty(tesseract::RIL_SYMBOL))
            continue;
        std::unique_ptr<char[]> utf8(it->GetUTF8Text(tesseract::RIL_SYMBOL));
        const QString symbol = QString::fromUtf8(utf8.get()).trimmed();
        int left = 0, boxTop = 0, right = 0, bottom = 0;
        if (symbol.isEmpty() || !it->BoundingBox(tesseract::RIL_SYMBOL, &left, &boxTop, &right, &bottom))
            continue;
        const QRect box = originalBox(left, boxTop, right, bottom, at);
        if (box.isNull())
            continue;
        if (newLine || lines.isEmpty())
            lines.append(Line{});
        if (newWord || newLine || lines.last().isEmpty())
            lines.last().append(Word{});
        newLine = newWord = false;
        Word& word = lines.last().last();
        word.text += symbol;
        word.box = word.box.isNull() ? box : word.box.united(box);
        word.baseline = baseline;
        word.confidence = confidence;
        // The centre before rounding to whole pixels of the original: monospaced cells are placed by it.
        word.centres << (at.origin.x() + (left + right) / 2.0) / at.scale;
        word.symbols << box;
        word.starts << word.text.size() - symbol.size();
    } while (it->Next(tesseract::RIL_SYMBOL));
    return withCharactersClippedToNextWords(lines);
}

} // namespace

QList<Line> withCharactersClippedToNextWords(QList<Line> lines) {
    for (Line& line : lines)
        for (qsizetype i = 0; i + 1 < line.size(); ++i) {
            Word& word = line[i];
            const Word& next = line[i + 1];
            if (word.symbols.isEmpty() || next.symbols.isEmpty() ||
                word.centres.size() != word.symbols.size())
                continue;
            // Ideographs are boxed loosely, and a word of them is cut wherever the engine likes: their
            // boxes are left as they are.
            if (hasIdeographs(word.text) || hasIdeographs(next.text))
                continue;
            const int limit = next.symbols.first().left() - 1;
            bool clipped = false;
            for (qsizetype k = 0; k < word.symbols.size(); ++k) {
                QRect& box = word.symbols[k];
                // Across the whole of the next word's first character: a character that only reaches
                // into its box (kerning, an italic's slant) is left alone.
                if (box.left() <= limit && box.right() >= next.symbols.first().right()) {
                    box.setRight(limit);
                    word.centres[k] = (box.left() + box.right() + 1) / 2.0;
                    clipped = true;
                }
            }
            if (clipped) {
                word.box = QRect();
                for (const QRect& box : word.symbols)
                    word.box = word.box.united(box);
            }
        }
    return lines;
}

std::optional<QList<Line>> readBands(const PreparedPicture& picture,
                                     const std::vector<tesseract::TessBaseAPI*>& engines, int pageSegMode) {
    // Band i covers rows [starts[i], starts[i + 1]) of the unscaled image.
    QList<int> starts{0};
    starts << picture.cuts << picture.unscaled.height();
    const qsizetype bands = starts.size() - 1;

    // Written by one thread per band, each to its own element.
    std::vector<QList<Line>> bandLines(bands);
    std::vector<char> failed(bands, 0);
    auto readBand = [&](qsizetype i) {
        const int top = qRound(starts[i] * picture.scale);
        const int bottom = i + 1 == bands ? picture.gray.height() : qRound(starts[i + 1] * picture.scale);
        tesseract::TessBaseAPI& api = *engines[i];
        api.SetPageSegMode(tesseract::PageSegMode(pageSegMode));
        api.SetImage(picture.gray.constScanLine(top), picture.gray.width(), bottom - top, 1,
                     int(picture.gray.bytesPerLine()));
        api.SetSourceResolution(int(std::lround(96 * picture.scale)));
        failed[i] = api.Recognize(nullptr) != 0;
        if (!failed[i])
            bandLines[i] = readLines(api, Placement{picture.scale, QPoint(0, 0), starts[i]});
    };
    std::vector<std::thread> helpers;
    for (qsizetype i = 1; i < bands; ++i)
        helpers.emplace_back(readBand, i);
    readBand(0);
    for (std::thread& helper : helpers)
        helper.join();

    if (std::find(failed.begin(), failed.end(), 1) != failed.end())
        return std::nullopt;
    QList<Line> lines;
    for (const QList<Line>& band : bandLines)
        lines << band;
    return lines;
}

std::optional<QList<Line>> readArea(const PreparedPicture& picture, const QRect& area,
                                    tesseract::TessBaseAPI& engine, int pageSegMode) {
    const QRect inside = area.intersected(picture.gray.rect());
    if (inside.isEmpty())
        return QList<Line>{};
    engine.SetPageSegMode(tesseract::PageSegMode(pageSegMode));
    engine.SetImage(picture.gray.constScanLine(inside.top()) + inside.left(), inside.width(), inside.height(),
                    1, int(picture.gray.bytesPerLine()));
    engine.SetSourceResolution(int(std::lround(96 * picture.scale)));
    if (engine.Recognize(nullptr) != 0)
        return std::nullopt;
    return readLines(engine, Placement{picture.scale, inside.topLeft(), 0});
}

std::optional<QList<Line>> readLineAt(const PreparedPicture& picture, const QRect& area,
                                      tesseract::TessBaseAPI& engine, int pageSegMode) {
    const QRect scaled(qRound(area.left() * picture.scale), qRound(area.top() * picture.scale),
                       qRound(area.width() * picture.scale), qRound(area.height() * picture.scale));
    const QRect padded =
        scaled.adjusted(-scaled.height() / 2, -scaled.height() / 4, scaled.height() / 2, scaled.height() / 4);
    return readArea(picture, padded, engine, pageSegMode);
}

} // namespace morvale
