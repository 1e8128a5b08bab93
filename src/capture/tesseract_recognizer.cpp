#include "tesseract_recognizer.h"

#include "figure_fixes.h"
#include "monospace_cells.h"
#include "picture_ink.h"
#include "picture_rules.h"
#include "recognized_words.h"
#include "table_gutters.h"
#include "word_fixes.h"

#include <QMutexLocker>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <thread>

namespace morvale {

namespace {

constexpr double kNumberGapFactor = 0.5;
// A gap all rows of a table share is a column's edge from this many line heights on: wider than a
// space between words.
constexpr double kGutterFactor = 0.6;
constexpr qint64 kMaxInputPixels = 60'000'000; // a little more than two 8K screens

Error recognitionError(int code, const QString& description) {
    return {QStringLiteral("morvale.recognition"), code, description};
}

struct Prepared {
    QImage gray;     // dark text on a light ground, Format_Grayscale8
    QImage unscaled; // the same before scaling: where gaps between characters are measured
    double scale = 1;
    QList<int> cuts; // rows of the unscaled image between bands read in parallel
};

// Dark text on a light ground whatever the theme. Coloured text keeps its contrast by taking the
// channel furthest from the background rather than the luminance (red on black would otherwise
// come out as dark grey on black).
QImage normalizedGray(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width();
    const int h = rgb.height();

    std::array<qint64, 256> histogram{};
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x)
            ++histogram[qGray(line[x])];
    }
    qint64 seen = 0;
    int median = 0;
    for (; median < 255; ++median) {
        seen += histogram[median];
        if (seen * 2 >= qint64(w) * h)
            break;
    }
    const bool darkTheme = median < 128;

    QImage gray(w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = gray.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const int r = qRed(in[x]), g = qGreen(in[x]), b = qBlue(in[x]);
            out[x] = darkTheme ? uchar(255 - std::max({r, g, b})) : uchar(std::min({r, g, b}));
        }
    }
    return gray;
}

// Sum of mask values over every window: integral image, one row and column larger than the mask.
std::vector<int> integral(const std::vector<uchar>& mask, int w, int h) {
    std::vector<int> sums(size_t(w + 1) * (h + 1), 0);
    for (int y = 0; y < h; ++y) {
        int row = 0;
        for (int x = 0; x < w; ++x) {
            row += mask[size_t(y) * w + x];
            sums[size_t(y + 1) * (w + 1) + x + 1] = sums[size_t(y) * (w + 1) + x + 1] + row;
        }
    }
    return sums;
}

int windowSum(const std::vector<int>& sums, int w, int x0, int y0, int x1, int y1) {
    const auto at = [&](int x, int y) { return sums[size_t(y) * (w + 1) + x]; };
    return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
}

// Buttons, selections and highlighted rows put light text on a dark block inside a light page, and
// Tesseract reads dark on light only. Dark areas too thick to be strokes of text (what survives an
// opening of the dark pixels with a square wider than any stroke) are blocks; each block's bounding
// box is turned over.
void invertFilledBlocks(QImage& gray, double lineHeight) {
    const int w = gray.width(), h = gray.height();
    const int k = std::max(5, int(lineHeight / 3));
    if (lineHeight <= 0 || w < 2 * k || h < 2 * k)
        return;
    const int threshold = otsuThreshold(gray);
    std::vector<uchar> dark(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < w; ++x)
            dark[size_t(y) * w + x] = line[x] <= threshold;
    }
    // Erosion: the k x k window with its corner at (x, y) is all dark.
    const std::vector<int> darkSums = integral(dark, w, h);
    std::vector<uchar> eroded(size_t(w) * h, 0);
    for (int y = 0; y + k <= h; ++y)
        for (int x = 0; x + k <= w; ++x)
            eroded[size_t(y) * w + x] = windowSum(darkSums, w, x, y, x + k, y + k) == k * k;
    // Dilation back: a pixel is kept when some all-dark window covers it.
    const std::vector<int> erodedSums = integral(eroded, w, h);
    std::vector<uchar> opened(size_t(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            opened[size_t(y) * w + x] =
                windowSum(erodedSums, w, std::max(0, x - k + 1), std::max(0, y - k + 1), x + 1, y + 1) > 0;

    // Each block, row by row, from its first to its last opened pixel: light text inside a dark button
    // lies between dark padding on both sides, while the page showing past rounded corners does not.
    // What lies outside that span in the block's box becomes page.
    std::vector<uchar> label(opened);
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (!label[start])
            continue;
        QRect box;
        label[start] = 0;
        stack.push_back(start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % w, y = at / w;
            box = box.united(QRect(x, y, 1, 1));
            const int neighbours[4] = {x > 0 ? at - 1 : -1, x + 1 < w ? at + 1 : -1, y > 0 ? at - w : -1,
                                       y + 1 < h ? at + w : -1};
            for (int next : neighbours) {
                if (next >= 0 && label[next]) {
                    label[next] = 0;
                    stack.push_back(next);
                }
            }
        }
        // A block holds a line of text: at least a line tall and wider than that. Smaller dark blobs are
        // icons, check boxes or bold glyphs.
        if (box.height() < lineHeight * 0.8 || box.width() < lineHeight * 1.5)
            continue;
        // The block's anti-aliased rim is mid-grey before and after turning over, and would read as a
        // frame: a rim of a few pixels around the block becomes page as well.
        const int rim = 2;
        const QRect area = box.adjusted(-rim, -rim, rim, rim).intersected(QRect(0, 0, w, h));
        // Turned over, a band's own ground is a light grey (a navy table header becomes pale grey)
        // that the engine's thresholding may take for ink on a small picture, losing the words on it:
        // a block as wide as half the picture has its greys stretched so that its ground, its
        // commonest grey, is white. Narrower blocks, buttons mostly, are only turned over: stretched,
        // the anti-aliased edge of a rounded button darkens into marks.
        int blockGround = 255;
        if (box.width() * 2 >= w) {
            std::array<int, 256> blockGreys{};
            for (int y = box.top(); y <= box.bottom(); ++y) {
                const uchar* line = gray.constScanLine(y);
                const uchar* row = opened.data() + size_t(y) * w;
                for (int x = box.left(); x <= box.right(); ++x)
                    if (row[x])
                        ++blockGreys[line[x]];
            }
            blockGround =
                255 - int(std::max_element(blockGreys.begin(), blockGreys.end()) - blockGreys.begin());
        }
        auto turned = [blockGround](int v) {
            return uchar(blockGround > 0 ? std::min(255, (255 - v) * 255 / blockGround) : 255 - v);
        };
        for (int y = area.top(); y <= area.bottom(); ++y) {
            int first = box.right() + 1, last = box.left() - 1;
            if (y >= box.top() && y <= box.bottom()) {
                const uchar* row = opened.data() + size_t(y) * w;
                first = box.left();
                last = box.right();
                while (first <= last && !row[first])
                    ++first;
                while (last >= first && !row[last])
                    --last;
            }
            uchar* line = gray.scanLine(y);
            for (int x = area.left(); x <= area.right(); ++x)
                line[x] = x >= first && x <= last ? turned(line[x]) : uchar(255);
        }
    }
}

// Rows that hold text, as runs [first, last] of the unscaled image. Rows that are almost all ink are
// rules, borders or filled bars, not text, and separate runs as blank rows do.
QList<std::pair<int, int>> textRows(const QImage& gray) {
    const int threshold = otsuThreshold(gray);
    const int w = gray.width();
    QList<std::pair<int, int>> runs;
    int start = -1;
    for (int y = 0; y <= gray.height(); ++y) {
        int ink = 0;
        if (y < gray.height()) {
            const uchar* line = gray.constScanLine(y);
            for (int x = 0; x < w; ++x)
                ink += line[x] <= threshold;
        }
        const bool textRow = ink > 0 && ink < w * 0.8;
        if (textRow && start < 0)
            start = y;
        if (!textRow && start >= 0) {
            if (y - start >= 3)
                runs.append({start, y - 1});
            start = -1;
        }
    }
    return runs;
}

double typicalLineHeight(const QList<std::pair<int, int>>& runs) {
    if (runs.isEmpty())
        return 0;
    QList<int> heights;
    for (const auto& [first, last] : runs)
        heights << last - first + 1;
    std::sort(heights.begin(), heights.end());
    return heights[heights.size() / 2];
}

// Where to cut the image into horizontal bands that are read at the same time on different cores:
// through blank rows between text lines, so that no line is cut, with about as many lines per band.
QList<int> bandCuts(const QList<std::pair<int, int>>& runs, int bands) {
    QList<int> cuts;
    if (bands < 2 || runs.size() < 2 * bands)
        return cuts;
    for (int band = 1; band < bands; ++band) {
        const qsizetype next = runs.size() * band / bands; // first run of the next band
        cuts << (runs[next - 1].second + runs[next].first + 1) / 2;
    }
    return cuts;
}

// Light grounds of several shades (zebra rows, a table's header, a toolbar) become one white. The
// engine evens out the contrast of each line it reads, and the edge of a row's stripe then comes
// out as a rule under the words, read as "_" or "—" in the gaps. Everything lighter than nearly all
// of the ground is ground; ink keeps its anti-aliased greys, stretched to the new range.
void flattenGround(QImage& gray) {
    const int threshold = otsuThreshold(gray);
    std::array<qint64, 256> histogram{};
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            ++histogram[line[x]];
    }
    qint64 ground = 0;
    for (int v = threshold + 1; v < 256; ++v)
        ground += histogram[v];
    if (ground == 0)
        return;
    // The lightest 92 % of what is not ink. Measured on sixteen screen tables, share of cells read
    // right: 92 % / 95.8 % (nothing), 95.2 % / 94.4 % (97 %), 94.5 % / 95.8 % (92 %), 94.1 % / 95.8 % (85 %).
    // Text mode goes without: the faint greys of syntax colours and of UI labels went with the ground
    // (code on dark themes 0.9 % -> 2.0 %, UI 0.8 % -> 2.1 % of characters wrong).
    const double share = 0.08;
    int level = threshold + 1;
    for (qint64 below = 0; level < 255; ++level) {
        below += histogram[level];
        if (below > ground * share)
            break;
    }
    int black = 0;
    while (black < threshold && histogram[black] == 0)
        ++black;
    if (level - black < 32)
        return;
    std::array<uchar, 256> map{};
    for (int v = 0; v < 256; ++v)
        map[v] = uchar(std::clamp((v - black) * 255 / (level - black), 0, 255));
    for (int y = 0; y < gray.height(); ++y) {
        uchar* line = gray.scanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            line[x] = map[line[x]];
    }
}

Prepared prepare(const QImage& image, const TesseractTuning& tuning, bool table) {
    Prepared prepared;
    prepared.gray = normalizedGray(image);
    eraseRules(prepared.gray, findRules(prepared.gray));
    QList<std::pair<int, int>> runs = textRows(prepared.gray);
    invertFilledBlocks(prepared.gray, typicalLineHeight(runs));
    if (table)
        flattenGround(prepared.gray);
    runs = textRows(prepared.gray);
    prepared.unscaled = prepared.gray;
    const double lineHeight = typicalLineHeight(runs);
    double scale = lineHeight > 0 ? tuning.targetLineHeight / lineHeight : 1;
    scale = std::clamp(scale, 1.0, tuning.maxScale);
    const double pixels = double(image.width()) * image.height();
    if (pixels * scale * scale > double(tuning.maxScaledPixels))
        scale = std::max(1.0, std::sqrt(double(tuning.maxScaledPixels) / pixels));
    if (scale > 1.01) {
        prepared.gray = prepared.gray.scaled(qRound(image.width() * scale), qRound(image.height() * scale),
                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        prepared.scale = double(prepared.gray.width()) / image.width();
    }
    prepared.cuts = bandCuts(runs, tuning.bands);
    return prepared;
}

// A box of the scaled band (right and bottom exclusive), in the original image's pixels.
QRect originalBox(int left, int top, int right, int bottom, double scale, int top0) {
    return QRect(QPoint(int(std::floor(left / scale)), top0 + int(std::floor(top / scale))),
                 QPoint(int(std::ceil(right / scale)) - 1, top0 + int(std::ceil(bottom / scale)) - 1));
}

// Words with their character positions, line by line, in Tesseract's reading order.
QList<Line> readLines(tesseract::TessBaseAPI& api, double scale, int top) {
    QList<Line> lines;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it)
        return lines;
    it->Begin();
    bool newLine = true;
    bool newWord = true;
    double baseline = 0;
    do {
        if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
            newLine = true;
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            baseline =
                it->Baseline(tesseract::RIL_TEXTLINE, &x1, &y1, &x2, &y2) ? top + (y1 + y2) / 2.0 / scale : 0;
        }
        if (it->IsAtBeginningOf(tesseract::RIL_WORD))
            newWord = true;
        if (it->Empty(tesseract::RIL_SYMBOL))
            continue;
        std::unique_ptr<char[]> utf8(it->GetUTF8Text(tesseract::RIL_SYMBOL));
        const QString symbol = QString::fromUtf8(utf8.get()).trimmed();
        int left = 0, boxTop = 0, right = 0, bottom = 0;
        if (symbol.isEmpty() || !it->BoundingBox(tesseract::RIL_SYMBOL, &left, &boxTop, &right, &bottom))
            continue;
        const QRect box = originalBox(left, boxTop, right, bottom, scale, top);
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
        // The centre before rounding to whole pixels of the original: monospaced cells are placed by it.
        word.centres << (left + right) / 2.0 / scale;
        word.symbols << box;
        word.starts << word.text.size() - symbol.size();
    } while (it->Next(tesseract::RIL_SYMBOL));
    return lines;
}

// The character pitch when the text is monospaced, otherwise 0. Inside a word of a monospaced font
// the character centres are exactly one pitch apart; in a proportional font they are not, and the
// per-word averages scatter. Decided over the whole image: one monospaced-looking line among
// proportional ones is a coincidence.
double monospacePitch(const QList<Line>& lines) {
    QList<double> pitches;
    for (const Line& line : lines)
        for (const Word& word : line)
            // Digits are of equal width in most proportional fonts too, so only words with letters count.
            if (word.centres.size() >= 3 &&
                std::any_of(word.text.begin(), word.text.end(), [](QChar c) { return c.isLetter(); }))
                pitches << (word.centres.last() - word.centres.first()) / (word.centres.size() - 1);
    if (pitches.size() < 4)
        return 0;
    std::sort(pitches.begin(), pitches.end());
    const double median = pitches[pitches.size() / 2];
    int close = 0;
    for (double pitch : pitches)
        close += std::abs(pitch - median) <= median * 0.05;
    // Measured: monospaced code has over 90 % of its words within 5 % of the median pitch, prose and
    // UI text in proportional fonts under 50 %.
    return close >= pitches.size() * 0.75 ? median : 0;
}

// Spaces written between two neighbouring words of a line. In monospaced text the distance between
// the last character of one word and the first of the next counts the cells between them, so runs of
// spaces (aligned columns) come back; elsewhere words are one space apart. Tesseract sometimes cuts a
// word at punctuation ("$HOME/." "local"): pieces that touch are joined again.
int spacesBetween(const Word& before, const Word& after, double pitch, double lineHeight) {
    const int gap = after.box.left() - before.box.right() - 1;
    if (after.spaceBefore)
        return 1;
    if (gap < lineHeight * 0.12)
        return 0;
    if (pitch > 0) {
        // Neighbouring cells are one pitch apart, a space makes it two. Ink sits off the cell's centre
        // by up to a third of a pitch (brackets, quotes), so a little under one and a half pitches
        // still counts as neighbours.
        const double cells = (after.centres.first() - before.centres.last()) / pitch;
        return std::max(0, int(std::lround(cells - 1.1)));
    }
    // In prose a stop or comma follows its word directly; a visible gap there comes from the padding
    // of an inline code span ("run `make`.").
    static const QString closing = QStringLiteral(".,;:!?)]");
    const bool punctuationOnly =
        std::all_of(after.text.begin(), after.text.end(), [](QChar c) { return closing.contains(c); });
    if (punctuationOnly && gap < lineHeight * 0.6)
        return 0;
    return 1;
}

TextObservation observationOf(const QList<Word>& words, const int* spaces, const QSize& imageSize,
                              bool wordBoxes, int indent = 0) {
    TextObservation observation;
    RecognizedText candidate;
    candidate.string = QString(indent, QLatin1Char(' '));
    QRect bounds;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0)
            candidate.string += QString(spaces[i], QLatin1Char(' '));
        if (wordBoxes)
            candidate.wordBoxes.append({candidate.string.size(), words[i].text.size(),
                                        normalizedFromPixels(words[i].box, imageSize)});
        candidate.string += words[i].text;
        bounds = bounds.isNull() ? words[i].box : bounds.united(words[i].box);
    }
    observation.boundingBox = normalizedFromPixels(bounds, imageSize);
    observation.candidates.append(candidate);
    return observation;
}

// The typical height of a line's words, in pixels: the yardstick for gaps within that line.
double medianWordHeight(const Line& line) {
    QList<int> heights;
    for (const Word& word : line)
        heights << word.box.height();
    std::sort(heights.begin(), heights.end());
    return heights[heights.size() / 2];
}

// The widest run of ink-free columns strictly between x0 and x1, over the rows of box. Ink is any
// pixel a quarter of the way from the lightest towards the darkest of the box, whatever the theme's
// greys: the anti-aliased edge of a thin stem still counts as part of its letter.
int blankRun(const QImage& gray, const QRect& box, int x0, int x1) {
    const QRect area = box.intersected(gray.rect());
    if (area.isEmpty())
        return 0;
    const int threshold = inkThreshold(gray, area, 4);
    int widest = 0, run = 0;
    for (int x = std::max(x0 + 1, area.left()); x < std::min(x1, area.right() + 1); ++x) {
        run = columnHasInk(gray, area, x, threshold) ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    return widest;
}

// Tesseract now and then reads two words of proportional text as one ("Creditcard", "HPLaserJet")
// when the space between them is narrow. Inside a word the characters nearly touch, so a gap of a
// quarter of the line height between two of them is a space. The gap is measured in the picture,
// between the two characters' centres: the LSTM engine's character boxes are only approximate at
// their edges and often overlap their neighbours.
QList<Line> splitAtWideGaps(const QList<Line>& lines, const QImage& gray) {
    QList<Line> result;
    for (const Line& line : lines) {
        const double height = medianWordHeight(line);
        const double limit = height / 4.0;
        // Measured in the picture, a space is wider than the box estimate of one: a quarter of the
        // height split letters of small UI text ("Sto rage"), two sevenths split none on two sets and
        // found the spaces of "HP LaserJet 400" (UI 3.9 % -> 3.6 % on 45 images, prose 0.82 -> 0.62 % on
        // the dev set; a quarter made 45-image prose 0.07 % -> 0.35 %).
        const double inkLimit = height / 3.5;
        // After a comma, and between letters and figures, a quarter of the height (a sixth after a comma
        // cost table cells on both measuring sets).
        const double commaLimit = height / 4;
        const double punctuationLimit = height / 2.5;
        Line split;
        for (const Word& word : line) {
            qsizetype from = 0;
            for (qsizetype i = 1; i <= word.symbols.size(); ++i) {
                if (i < word.symbols.size()) {
                    // Digits keep the wide side bearings of tabular figures: "18" is not two numbers.
                    if (word.text.at(word.starts[i]).isDigit() && word.text.at(word.starts[i - 1]).isDigit())
                        continue;
                    const int boxGap = word.symbols[i].left() - word.symbols[i - 1].right() - 1;
                    // Only between letters and digits: punctuation ("~/.", "C:", "1.26") has wide side
                    // bearings, and a blank column beside it is no space.
                    const QChar previous = word.text.at(word.starts[i - 1]);
                    const bool alphanumeric =
                        word.text.at(word.starts[i]).isLetterOrNumber() && previous.isLetterOrNumber();
                    // A comma is narrow and sits close to what follows it in a list of figures ("1,240"):
                    // a gap after it as wide as a letter's is a space ("1-3, 7").
                    const bool afterComma = word.text.at(word.starts[i]).isLetterOrNumber() &&
                                            (previous == QLatin1Char(',') || previous == QLatin1Char(';'));
                    // Between a word and a number ("LaserJet 400") the same: inside a word, letters and
                    // figures touch as letters do ("x64", "utf8").
                    const bool letterToFigure =
                        alphanumeric && previous.isLetter() != word.text.at(word.starts[i]).isLetter();
                    const bool punctuation = !alphanumeric && !afterComma;
                    // Beside punctuation the engine's boxes alone split inline code ("--revert" read as
                    // "- - revert", ".tar" as ". tar"): there a space also needs a blank in the picture
                    // well wider than a letter's side bearings (check set prose 1.11 -> 0.65 %, the
                    // other two sets unchanged).
                    const bool measured = !gray.isNull() && (!punctuation || boxGap > limit);
                    const int inkGap = measured ? blankRun(gray, word.box, int(word.centres[i - 1]),
                                                           int(std::ceil(word.centres[i])))
                                                : 0;
                    const bool space =
                        punctuation ? boxGap > limit && (!measured || inkGap > punctuationLimit)
                                    : boxGap > limit ||
                                          inkGap > (afterComma || letterToFigure ? commaLimit : inkLimit);
                    if (!space)
                        continue;
                }
                Word piece;
                piece.spaceBefore = from > 0;
                const qsizetype textEnd = i < word.symbols.size() ? word.starts[i] : word.text.size();
                piece.text = word.text.mid(word.starts[from], textEnd - word.starts[from]);
                for (qsizetype j = from; j < i; ++j) {
                    piece.box = piece.box.isNull() ? word.symbols[j] : piece.box.united(word.symbols[j]);
                    piece.centres << word.centres[j];
                    piece.symbols << word.symbols[j];
                    piece.starts << word.starts[j] - word.starts[from];
                }
                split << piece;
                from = i;
            }
        }
        result << split;
    }
    return result;
}

// Widgets read as characters: a radio button or check box before its label ("O", "@"), the arrow of a
// drop-down after its value ("¥", "v"), the border of a field or a grid line between words ("|"), the
// rounded ends of a button ("{ Save }", "Print j"), the edge of a table's stripe ("_"). They stand
// apart from the text, well over a word space away, which a real one-character word of proportional
// text does not. Monospaced text (code, terminals) is left alone.
QList<Line> withoutWidgetMarks(const QList<Line>& lines) {
    static const QString marks = QStringLiteral("|\u00A5\u00A9\u00AE@Oo0[]()<>\u00AB\u00BBvV*{}fj_");
    // Between two words only what no sentence or table holds as a word of its own.
    static const QString betweenWords = QStringLiteral("|{}[]fj@_");
    QList<Line> result;
    const auto isRule = [](const Word& word) {
        return word.text.size() > 1 && word.text.count(QLatin1Char('_')) == word.text.size();
    };
    const auto isMark = [&](const Word& word) {
        return (word.text.size() == 1 && marks.contains(word.text.at(0))) || isRule(word);
    };
    for (const Line& line : lines) {
        // Measured on the text only: a button's rims or a field's border are taller than its letters.
        Line text;
        std::copy_if(line.begin(), line.end(), std::back_inserter(text),
                     [&](const Word& w) { return !isMark(w); });
        const double apart = medianWordHeight(text.isEmpty() ? line : text) * 0.35;
        Line kept;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const Word& word = line[i];
            const bool rule = isRule(word);
            const bool mark = isMark(word);
            const bool spaceBefore = i == 0 || word.box.left() - line[i - 1].box.right() - 1 > apart;
            const bool spaceAfter =
                i + 1 == line.size() || line[i + 1].box.left() - word.box.right() - 1 > apart;
            // Alone on its line it may be real text; beside text on both sides only a bar is a mark.
            const bool edge = (i == 0 || i + 1 == line.size()) && line.size() > 1;
            if (mark && spaceBefore && spaceAfter && (edge || rule || betweenWords.contains(word.text.at(0))))
                continue;
            kept << word;
        }
        if (!kept.isEmpty())
            result << kept;
    }
    return result;
}

QList<TextObservation> observationsOf(const QList<Line>& unsplit, const QImage& gray,
                                      const RecognitionRequest& request, const TesseractTuning& tuning) {
    const QSize imageSize = gray.size();
    const bool cells = request.granularity == RecognitionRequest::Granularity::cells;
    // Cells come back without word boxes, so each is placed whole by its own centre. The cut at wide
    // gaps already keeps cells apart; placing single words by the header's column centres would move
    // the last words of a long left-aligned cell ("Freeze main | branch") into the next column.
    // Measured on twelve screen tables: 89 % of cells right with word boxes, 92 % without.
    const bool wordBoxes = !cells;
    const double pitch = tuning.keepAlignedSpaces ? monospacePitch(unsplit) : 0;
    QList<Line> lines =
        pitch > 0
            ? withMonospaceCellsChecked(unsplit, gray, pitch)
            : withZerosInRowsOfNumbers(
                  withoutWidgetMarks(splitAtWideGaps(withDecimalPointsFound(unsplit, gray), gray)), gray);
    if (request.usesLanguageCorrection)
        for (Line& line : lines)
            for (Word& word : line)
                word.text = withShortcutNamesFixed(word.text);
    // Columns the rows share: a cut there, however narrow the gap on one row.
    QList<Gutter> gutters;
    if (cells) {
        QList<double> heights;
        for (const Line& line : lines)
            heights << medianWordHeight(line);
        std::sort(heights.begin(), heights.end());
        if (!heights.isEmpty())
            gutters = sharedGutters(
                lines, std::max(2, int(std::lround(kGutterFactor * heights[heights.size() / 2]))));
    }
    // Indentation in character cells, counted from the first character of the least indented line.
    double leftmost = std::numeric_limits<double>::infinity();
    const bool indents = request.keepsIndentation && pitch > 0 && !cells;
    if (indents)
        for (const Line& line : lines)
            if (!line.isEmpty() && !line.first().centres.isEmpty())
                leftmost = std::min(leftmost, line.first().centres.first());
    QList<TextObservation> observations;
    for (const Line& line : lines) {
        const double lineHeight = medianWordHeight(line);
        const int indent = indents && !line.isEmpty() && !line.first().centres.isEmpty()
                               ? int(std::lround((line.first().centres.first() - leftmost) / pitch))
                               : 0;

        QList<int> spaces(line.size(), 1);
        qsizetype fragmentStart = 0;
        for (qsizetype i = 0; i <= line.size(); ++i) {
            const bool end = i == line.size();
            const int gap = end || i == 0 ? 0 : line[i].box.left() - line[i - 1].box.right() - 1;
            if (!end && i > 0)
                spaces[i] = spacesBetween(line[i - 1], line[i], pitch, lineHeight);
            // Two numbers side by side are two cells at a smaller gap: right-aligned columns of
            // figures come close to each other, and no cell holds two numbers apart by a space.
            const bool numbers = i > 0 && !end && isNumber(line[i - 1].text) && isNumber(line[i].text);
            const double factor =
                numbers ? std::min(tuning.cellGapFactor, kNumberGapFactor) : tuning.cellGapFactor;
            const bool split = cells && i > 0 && !end &&
                               (gap > factor * lineHeight || gutterBetween(gutters, line[i - 1], line[i]));
            if (end || split) {
                observations.append(observationOf(line.mid(fragmentStart, i - fragmentStart),
                                                  spaces.data() + fragmentStart, imageSize, wordBoxes,
                                                  fragmentStart == 0 ? indent : 0));
                fragmentStart = i;
            }
        }
    }
    return observations;
}

} // namespace

struct TesseractRecognizer::Engine {
    tesseract::TessBaseAPI api;
    bool languageCorrection = true;
};

TesseractRecognizer::TesseractRecognizer(TesseractTuning tuning, QString dataPath)
    : m_tuning(tuning), m_dataPath(dataPath.toLocal8Bit()) {}

TesseractRecognizer::~TesseractRecognizer() = default;

std::shared_ptr<TesseractRecognizer> TesseractRecognizer::shared() {
    static const auto instance = std::make_shared<TesseractRecognizer>();
    return instance;
}

std::unique_ptr<TesseractRecognizer::Engine> TesseractRecognizer::acquire(bool languageCorrection,
                                                                          QString* error) {
    {
        QMutexLocker lock(&m_mutex);
        for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
            if ((*it)->languageCorrection == languageCorrection) {
                std::unique_ptr<Engine> engine = std::move(*it);
                m_idle.erase(it);
                return engine;
            }
        }
    }
    auto engine = std::make_unique<Engine>();
    engine->languageCorrection = languageCorrection;
    // The dictionaries are read while the engine loads; switching them off later has no effect.
    const std::vector<std::string> names{"load_system_dawg", "load_freq_dawg"};
    const std::vector<std::string> values(2, languageCorrection ? "1" : "0");
    const char* dataPath = m_dataPath.isEmpty() ? nullptr : m_dataPath.constData();
    const QByteArray languages = m_tuning.languages.toUtf8();
    if (engine->api.Init(dataPath, languages.constData(), tesseract::OEM_LSTM_ONLY, nullptr, 0, &names,
                         &values, false) != 0) {
        *error =
            QStringLiteral("The text recognition data could not be loaded (is tesseract-ocr-eng installed?)");
        return nullptr;
    }
    // Screens show code and identifiers far more often than typeset quotation marks, and the engine
    // reads straight quotes in code as curly ones: keep to the straight forms.
    engine->api.SetVariable("tessedit_char_blacklist", "\u201C\u201D\u2018\u2019");
    // Tesseract keeps the loaded word lists in a cache of its own that is torn down at exit. Engines
    // still holding them by then make it complain, so idle engines go first.
    static std::once_flag unloadAtExit;
    std::call_once(unloadAtExit, [] { std::atexit([] { shared()->unloadIdleEngines(); }); });
    return engine;
}

void TesseractRecognizer::release(std::unique_ptr<Engine> engine) {
    engine->api.Clear();
    QMutexLocker lock(&m_mutex);
    m_idle.push_back(std::move(engine));
}

void TesseractRecognizer::unloadIdleEngines() {
    QMutexLocker lock(&m_mutex);
    m_idle.clear();
}

bool TesseractRecognizer::warmUp(bool languageCorrection) {
    // One engine per band, as a recognition takes them.
    std::vector<std::unique_ptr<Engine>> engines;
    QString error;
    for (int i = 0; i < std::max(1, m_tuning.bands); ++i) {
        engines.push_back(acquire(languageCorrection, &error));
        if (!engines.back()) {
            engines.pop_back();
            break;
        }
    }
    const bool loaded = !engines.empty();
    for (auto& engine : engines)
        release(std::move(engine));
    return loaded;
}

Result<QList<TextObservation>> TesseractRecognizer::perform(const QImage& image,
                                                            const RecognitionRequest& request) {
    if (image.isNull())
        return recognitionError(1, QStringLiteral("Could not read the captured image."));
    if (qint64(image.width()) * image.height() > kMaxInputPixels)
        return recognitionError(4, QStringLiteral("The captured region is too large to read."));

    const Prepared prepared =
        prepare(image, m_tuning, request.granularity == RecognitionRequest::Granularity::cells);

    // Band i covers rows [starts[i], starts[i + 1]) of the unscaled image.
    QList<int> starts{0};
    starts << prepared.cuts << image.height();
    const qsizetype bands = starts.size() - 1;

    std::vector<std::unique_ptr<Engine>> engines;
    for (qsizetype i = 0; i < bands; ++i) {
        QString error;
        engines.push_back(acquire(request.usesLanguageCorrection, &error));
        if (!engines.back()) {
            for (auto& engine : engines)
                if (engine)
                    release(std::move(engine));
            return recognitionError(2, error);
        }
    }

    // Written by one thread per band, each to its own element.
    std::vector<QList<Line>> bandLines(bands);
    std::vector<char> failed(bands, 0);
    auto readBand = [&](qsizetype i) {
        const int top = qRound(starts[i] * prepared.scale);
        const int bottom = i + 1 == bands ? prepared.gray.height() : qRound(starts[i + 1] * prepared.scale);
        tesseract::TessBaseAPI& api = engines[i]->api;
        api.SetPageSegMode(tesseract::PageSegMode(m_tuning.pageSegMode));
        api.SetImage(prepared.gray.constScanLine(top), prepared.gray.width(), bottom - top, 1,
                     int(prepared.gray.bytesPerLine()));
        api.SetSourceResolution(int(std::lround(96 * prepared.scale)));
        failed[i] = api.Recognize(nullptr) != 0;
        if (!failed[i])
            bandLines[i] = readLines(api, prepared.scale, starts[i]);
    };
    std::vector<std::thread> helpers;
    for (qsizetype i = 1; i < bands; ++i)
        helpers.emplace_back(readBand, i);
    readBand(0);
    for (std::thread& helper : helpers)
        helper.join();
    for (auto& engine : engines)
        release(std::move(engine));

    if (std::find(failed.begin(), failed.end(), 1) != failed.end())
        return recognitionError(3, QStringLiteral("Text recognition failed."));
    QList<Line> lines;
    for (const QList<Line>& band : bandLines)
        lines << band;
    return observationsOf(lines, prepared.unscaled, request, m_tuning);
}

} // namespace morvale
