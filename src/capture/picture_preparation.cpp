#include "picture_preparation.h"

#include "picture_ink.h"
#include "picture_rules.h"
#include "picture_widgets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace morvale {

namespace {

// Dark text on a light ground whatever the theme. Coloured text keeps its contrast by taking the
// channel furthest from the background rather than the luminance (red on black would otherwise
// come out as dark grey on black).
QImage normalizedGray(const QImage& rgb, bool* dark) {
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
    *dark = darkTheme;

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
// box is turned over. The boxes of the blocks turned over.
// In a dark theme (`rgb`, the picture in colour, given) a block is a bright or coloured one, and its
// greys are taken afresh from its colours: the page's grey, from the channel furthest from a dark
// page, makes white text on a blue button (#3584e4) nearly as dark as the button (0 against 27), and
// turned over, the label was gone. Its greys are each pixel's distance from the block's own ground
// colour instead, the ground white.
QList<QRect> invertFilledBlocks(QImage& gray, double lineHeight, const QImage& rgb = QImage()) {
    const int w = gray.width(), h = gray.height();
    const int k = std::max(5, int(lineHeight / 3));
    if (lineHeight <= 0 || w < 2 * k || h < 2 * k)
        return {};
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
    QList<QRect> blocks;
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
        // The block's ground colour: each channel's median over its opened pixels.
        std::array<std::array<int, 256>, 3> channels{};
        int groundPixels = 0;
        if (!rgb.isNull())
            for (int y = box.top(); y <= box.bottom(); ++y) {
                const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
                const uchar* row = opened.data() + size_t(y) * w;
                for (int x = box.left(); x <= box.right(); ++x)
                    if (row[x]) {
                        ++channels[0][qRed(in[x])];
                        ++channels[1][qGreen(in[x])];
                        ++channels[2][qBlue(in[x])];
                        ++groundPixels;
                    }
            }
        std::array<int, 3> ground{};
        for (size_t c = 0; c < 3; ++c)
            for (int seen = 0, v = 0; v < 256; ++v)
                if ((seen += channels[c][size_t(v)]) * 2 >= groundPixels) {
                    ground[c] = v;
                    break;
                }
        const auto fromGround = [&](QRgb colour) {
            const int d = std::max({std::abs(qRed(colour) - ground[0]), std::abs(qGreen(colour) - ground[1]),
                                    std::abs(qBlue(colour) - ground[2])});
            return uchar(255 - std::min(255, d));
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
            const auto* colours =
                groundPixels > 0 ? reinterpret_cast<const QRgb*>(rgb.constScanLine(y)) : nullptr;
            for (int x = area.left(); x <= area.right(); ++x)
                line[x] = x >= first && x <= last ? (colours ? fromGround(colours[x]) : turned(line[x]))
                                                  : uchar(255);
        }
        blocks << box;
    }
    return blocks;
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

// Whether the text is drawn with hard edges, as bitmap terminal fonts and text without
// anti-aliasing are: next to none of its pixels lie between the greys of their neighbours. Measured
// per pixel of ink: 0.000 on seven xterm pictures in core fonts, 0.57 and more on 65 pictures of
// smoothed text (xterm with Xft, Qt, GTK, LibreOffice, Chromium).
bool hasHardEdges(const QImage& gray) {
    const int threshold = otsuThreshold(gray);
    qint64 ink = 0, between = 0;
    for (int y = 1; y + 1 < gray.height(); ++y) {
        const uchar* up = gray.constScanLine(y - 1);
        const uchar* line = gray.constScanLine(y);
        const uchar* down = gray.constScanLine(y + 1);
        for (int x = 1; x + 1 < gray.width(); ++x) {
            const int v = line[x];
            ink += v <= threshold;
            const int lo = std::min({up[x], down[x], line[x - 1], line[x + 1]});
            const int hi = std::max({up[x], down[x], line[x - 1], line[x + 1]});
            between += v > lo + 8 && v < hi - 8;
        }
    }
    return ink > 0 && between < ink * 0.1;
}

// The mean of each (2 radius + 1) square around a pixel, in two passes of running sums.
void boxBlur(QImage& gray, int radius) {
    const int w = gray.width(), h = gray.height();
    std::vector<int> row(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const uchar* line = gray.constScanLine(y);
        int sum = 0;
        for (int x = -radius; x <= radius; ++x)
            sum += line[std::clamp(x, 0, w - 1)];
        for (int x = 0; x < w; ++x) {
            row[size_t(y) * w + x] = sum;
            sum += line[std::min(x + radius + 1, w - 1)] - line[std::max(x - radius, 0)];
        }
    }
    const int area = (2 * radius + 1) * (2 * radius + 1);
    for (int x = 0; x < w; ++x) {
        int sum = 0;
        for (int y = -radius; y <= radius; ++y)
            sum += row[size_t(std::clamp(y, 0, h - 1)) * w + x];
        for (int y = 0; y < h; ++y) {
            gray.scanLine(y)[x] = uchar((sum + area / 2) / area);
            sum += row[size_t(std::min(y + radius + 1, h - 1)) * w + x] -
                   row[size_t(std::max(y - radius, 0)) * w + x];
        }
    }
}

} // namespace

PreparedPicture preparePicture(const QImage& image, const TesseractTuning& tuning, bool table) {
    PreparedPicture prepared;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    bool darkTheme = false;
    prepared.gray = normalizedGray(rgb, &darkTheme);
    const PictureRules rules = findRules(prepared.gray);
    eraseRules(prepared.gray, rules);
    prepared.columnRules = rules.vertical;
    QList<std::pair<int, int>> runs = textRows(prepared.gray);
    // Icons are found before dark blocks are turned over: a dialog's icon in a deep blue is taken
    // for a block, and turned over it falls apart into pieces that no longer look like an icon (the
    // white "?" of GTK's question icon became a dark one, read as "mm"). The other controls are
    // looked for again where a block was turned over, as they now show in it.
    PictureWidgets widgets = findWidgets(prepared.gray);
    const QList<QRect> blocks =
        invertFilledBlocks(prepared.gray, typicalLineHeight(runs), darkTheme ? rgb : QImage());
    if (!blocks.isEmpty()) {
        const QList<QRect> icons = widgets.icons;
        widgets = findWidgets(prepared.gray);
        widgets.icons << icons;
    }
    eraseWidgets(prepared.gray, widgets);
    // A button turned over keeps the edge of its fill, which reads as marks as a frame's rim does. Not
    // a band as wide as half the picture (a table's header or row), whose cells' figures and signs
    // may come close to its ends.
    prepared.frames = widgets.frames;
    for (const QRect& block : blocks)
        if (block.height() <= 4 * typicalLineHeight(runs) && block.width() * 2 < prepared.gray.width())
            prepared.frames << block;
    if (table) {
        // A header's section rules, faint lines a shade off its band (Qt draws a dark theme's grid
        // there only), part its cells and mark the columns below; the ground's flattening would take
        // them away.
        PictureRules sections;
        sections.vertical = findShortColumnRules(prepared.gray, typicalLineHeight(textRows(prepared.gray)));
        eraseRules(prepared.gray, sections);
        prepared.columnRules << sections.vertical;
        flattenGround(prepared.gray);
    }
    runs = textRows(prepared.gray);
    prepared.rows = runs;
    prepared.unscaled = prepared.gray;
    const double lineHeight = typicalLineHeight(runs);
    prepared.textHeight = lineHeight;
    double scale = lineHeight > 0 ? tuning.targetLineHeight / lineHeight : 1;
    scale = std::clamp(scale, 1.0, tuning.maxScale);
    const double pixels = double(image.width()) * image.height();
    if (pixels * scale * scale > double(tuning.maxScaledPixels))
        scale = std::max(1.0, std::sqrt(double(tuning.maxScaledPixels) / pixels));
    // Hard-edged glyphs of one-pixel strokes come out of smooth scaling thin and blotchy, and the
    // engine, which learnt smoothed text, reads "." as "," and ";" as ":" in them. They are enlarged
    // by a whole factor, each pixel a square, and then smoothed by about a pixel of the original, as a
    // renderer would have drawn them (seven pictures in bitmap fonts: 4.7 % to 3.0 % of characters
    // wrong; eight others, checked after: 13.6 % to 13.6 %, lines right 34 % to 50 %).
    const double whole = std::floor(scale) >= 2 ? std::floor(scale) : 2;
    if (scale > 1.01 && whole <= tuning.maxScale &&
        pixels * whole * whole <= double(tuning.maxScaledPixels) && hasHardEdges(prepared.gray)) {
        prepared.gray = prepared.gray.scaled(int(image.width() * whole), int(image.height() * whole),
                                             Qt::IgnoreAspectRatio, Qt::FastTransformation);
        boxBlur(prepared.gray, int(whole) - 1);
        prepared.scale = whole;
    } else if (scale > 1.01) {
        prepared.gray = prepared.gray.scaled(qRound(image.width() * scale), qRound(image.height() * scale),
                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        prepared.scale = double(prepared.gray.width()) / image.width();
    }
    prepared.cuts = bandCuts(runs, tuning.bands);
    return prepared;
}

} // namespace morvale
