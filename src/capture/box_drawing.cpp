#include "box_drawing.h"

#include "line_bands.h"
#include "picture_ink.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace morvale {

namespace {

// A horizontal stroke is at least this share of a cell long (half a cell where it leaves a branch's
// upright), and no thicker than this share of the x-height.
constexpr double kLeastStroke = 0.45;
constexpr double kThickestStroke = 0.35;
// An upright is at least this share of the line step tall (the upper half of "└").
constexpr double kLeastUpright = 0.35;
// How far short of the edge of its line an upright that continues on the next line may stop, as a
// share of the line step: xterm draws DejaVu Sans Mono's uprights 15 rows tall in a 17-row line, so
// that stacked ones do not touch; ascenders stop three rows or more short of the top.
constexpr double kReach = 0.15;

// One cell of a run of strokes: which of its four arms it has.
struct BoxCell {
    double centre = 0;
    bool up = false, down = false, left = false, right = false;
};

// The strokes of one piece of ink on a line, cell by cell, with the rows its ink takes.
struct BoxRun {
    QList<BoxCell> cells;
    int top = 0, bottom = 0;
    bool accepted = false;
};

QChar characterOf(const BoxCell& c) {
    const int arms = (c.up ? 8 : 0) | (c.down ? 4 : 0) | (c.left ? 2 : 0) | (c.right ? 1 : 0);
    switch (arms) {
    case 0b0011:
        return QChar(0x2500); // ─
    case 0b1100:
        return QChar(0x2502); // │
    case 0b1101:
        return QChar(0x251C); // ├
    case 0b1110:
        return QChar(0x2524); // ┤
    case 0b1001:
        return QChar(0x2514); // └
    case 0b0101:
        return QChar(0x250C); // ┌
    case 0b1010:
        return QChar(0x2518); // ┘
    case 0b0110:
        return QChar(0x2510); // ┐
    case 0b1111:
        return QChar(0x253C); // ┼
    case 0b0111:
        return QChar(0x252C); // ┬
    case 0b1011:
        return QChar(0x2534); // ┴
    default:
        return {};
    }
}

struct Upright {
    double centre = 0;
    int left = 0, right = 0, top = 0, bottom = 0;
};

// The strokes of `piece`, found in `band` (a line's rows, whose pixels its pixels index), cell by
// cell; nothing when the piece is not made of strokes that meet as box-drawing characters' do.
std::optional<BoxRun> runOf(const InkPiece& piece, const QRect& band, double baseline, double xHeight,
                            double step, double pitch) {
    const QRect box = piece.box;
    const int w = box.width(), h = box.height();
    std::vector<char> ink(size_t(w) * h, 0);
    for (const int at : piece.pixels) {
        const int x = band.left() + at % band.width() - box.left();
        const int y = band.top() + at / band.width() - box.top();
        ink[size_t(y) * w + x] = 1;
    }
    const auto at = [&](int x, int y) { return ink[size_t(y) * w + x] != 0; };

    // The horizontal stroke: the rows with the longest runs of ink.
    std::vector<std::pair<int, int>> runs(h, {0, -1});
    int longest = 0, longestRow = -1;
    for (int y = 0; y < h; ++y) {
        int start = -1;
        for (int x = 0; x <= w; ++x) {
            const bool on = x < w && at(x, y);
            if (on && start < 0)
                start = x;
            if (!on && start >= 0) {
                if (x - start > runs[y].second - runs[y].first + 1)
                    runs[y] = {start, x - 1};
                start = -1;
            }
        }
        const int length = runs[y].second - runs[y].first + 1;
        if (length > longest) {
            longest = length;
            longestRow = y;
        }
    }
    bool stroke = false;
    int strokeTop = 0, strokeBottom = -1, strokeLeft = 0, strokeRight = -1;
    if (longest >= pitch * kLeastStroke) {
        strokeTop = strokeBottom = longestRow;
        const auto wide = [&](int y) { return runs[y].second - runs[y].first + 1 >= longest * 0.8; };
        while (strokeTop > 0 && wide(strokeTop - 1))
            --strokeTop;
        while (strokeBottom + 1 < h && wide(strokeBottom + 1))
            ++strokeBottom;
        strokeLeft = w;
        for (int y = strokeTop; y <= strokeBottom; ++y) {
            strokeLeft = std::min(strokeLeft, runs[y].first);
            strokeRight = std::max(strokeRight, runs[y].second);
        }
        const double middle = baseline - (box.top() + (strokeTop + strokeBottom + 1) / 2.0);
        // Across the middle of the line, clear of underscores and of the tops of letters.
        stroke = strokeBottom - strokeTop + 1 <= std::max(2.0, xHeight * kThickestStroke) &&
                 middle >= xHeight * 0.1 && middle <= xHeight * 1.2;
    }

    // Uprights: columns with a long run of ink.
    QList<Upright> uprights;
    for (int x = 0; x < w; ++x) {
        int best = 0, bestTop = 0, start = -1;
        for (int y = 0; y <= h; ++y) {
            const bool on = y < h && at(x, y);
            if (on && start < 0)
                start = y;
            if (!on && start >= 0) {
                if (y - start > best) {
                    best = y - start;
                    bestTop = start;
                }
                start = -1;
            }
        }
        if (best < step * kLeastUpright)
            continue;
        if (!uprights.isEmpty() && uprights.last().right == x - 1) {
            Upright& u = uprights.last();
            u.right = x;
            u.top = std::min(u.top, bestTop);
            u.bottom = std::max(u.bottom, bestTop + best - 1);
        } else {
            uprights.append({0, x, x, bestTop, bestTop + best - 1});
        }
    }
    // Thin ones only: a block of ink is no stroke.
    for (Upright& u : uprights) {
        if (u.right - u.left + 1 > std::max(2.0, pitch * 0.3))
            return std::nullopt;
        u.centre = box.left() + (u.left + u.right + 1) / 2.0;
    }
    if (!stroke && uprights.isEmpty())
        return std::nullopt;

    const double slack = std::max(1.0, step * kReach);
    // The cells: centred on the first upright, or from where the stroke starts at a cell's edge. An
    // arm reaches a cell's edge give or take a fifth of a cell (the grid of the picture is not the
    // grid of whole pixels).
    const double origin =
        uprights.isEmpty() ? box.left() + strokeLeft + pitch / 2.0 : uprights.first().centre;
    const double tolerance = std::max(1.0, pitch * 0.2);
    const int inkLeft = box.left(), inkRight = box.right();
    BoxRun run;
    run.top = box.top();
    run.bottom = box.bottom();
    const int first = int(std::floor((inkLeft - origin) / pitch)) - 1;
    const int last = int(std::ceil((inkRight - origin) / pitch)) + 1;
    for (int k = first; k <= last; ++k) {
        const double c = origin + k * pitch;
        BoxCell cell;
        cell.centre = c;
        if (stroke) {
            const double sl = box.left() + strokeLeft, sr = box.left() + strokeRight;
            cell.left = sl <= c - pitch / 2 + tolerance && sr >= c - 0.5;
            cell.right = sr >= c + pitch / 2 - 1 - tolerance && sl <= c + 0.5;
        }
        const Upright* arm = nullptr;
        for (const Upright& u : uprights) {
            if (std::abs(u.centre - c) > std::max(1.0, pitch * 0.25))
                continue;
            const int top = box.top() + u.top, bottom = box.top() + u.bottom;
            const int sTop = box.top() + strokeTop, sBottom = box.top() + strokeBottom;
            const bool reachesTop = top <= band.top() + slack;
            const bool reachesBottom = bottom >= band.bottom() - slack;
            cell.up = reachesTop && (!stroke || top < sTop - 1);
            cell.down = reachesBottom && (!stroke || bottom > sBottom + 1);
            if (cell.up || cell.down)
                arm = &u;
        }
        // The cell's ink lies on those strokes, give or take a pixel of their edges: where a stroke
        // runs into the next letter ("├─n" in Liberation Mono), the run ends before the letter.
        qsizetype ink = 0, explained = 0;
        const int from = std::max(0, int(std::lround(c - pitch / 2)) - box.left());
        const int to = std::min(w, int(std::lround(c + pitch / 2)) - box.left());
        for (int y = 0; y < h; ++y)
            for (int x = from; x < to; ++x) {
                if (!at(x, y))
                    continue;
                ++ink;
                explained +=
                    (stroke && (cell.left || cell.right) && y >= strokeTop - 1 && y <= strokeBottom + 1) ||
                    (arm && x >= arm->left - 1 && x <= arm->right + 1 && y >= arm->top && y <= arm->bottom);
            }
        const bool any = cell.up || cell.down || cell.left || cell.right;
        if (!any || double(explained) < 0.9 * double(ink)) {
            if (!run.cells.isEmpty())
                break;
            continue;
        }
        if (characterOf(cell).isNull())
            return std::nullopt;
        run.cells << cell;
    }
    if (run.cells.isEmpty())
        return std::nullopt;
    return run;
}

bool isJunction(const BoxCell& c) {
    return (c.up || c.down) && (c.left || c.right);
}

bool isHorizontal(const BoxCell& c) {
    return c.left && c.right && !c.up && !c.down;
}

} // namespace

QList<Line> withBoxDrawingRead(const QList<Line>& lines, const QImage& gray, double pitch) {
    if (pitch <= 0 || gray.isNull() || lines.isEmpty())
        return lines;
    const LineBands bands = lineBandsOf(lines, gray);
    if (bands.lineStep <= 0)
        return lines;
    const int threshold = otsuThreshold(gray);
    QList<QList<BoxRun>> found(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRect band = bands.bandAt(bands.baselines[i], gray);
        if (band.height() < 3)
            continue;
        const std::vector<InkPiece> pieces = inkPiecesIn(gray, band, threshold);
        for (const InkPiece& piece : pieces)
            if (auto run = runOf(piece, band, bands.baselines[i], bands.xHeight, bands.lineStep, pitch)) {
                // A box-drawing character's cell holds its strokes alone: the second bar of "=" or
                // a letter above an underscore rules it out.
                const double left = run->cells.first().centre - pitch / 2 + 1;
                const double right = run->cells.last().centre + pitch / 2 - 1;
                if (std::any_of(pieces.begin(), pieces.end(), [&](const InkPiece& other) {
                        return &other != &piece && other.box.right() >= left && other.box.left() <= right;
                    }))
                    continue;
                const qsizetype horizontal =
                    std::count_if(run->cells.begin(), run->cells.end(), isHorizontal);
                bool joined = false;
                for (qsizetype k = 0; k < run->cells.size(); ++k)
                    joined = joined || (isJunction(run->cells[k]) &&
                                        ((k > 0 && isHorizontal(run->cells[k - 1])) ||
                                         (k + 1 < run->cells.size() && isHorizontal(run->cells[k + 1]))));
                run->accepted = joined || horizontal >= 3;
                found[i] << *run;
            }
    }
    // Uprights alone continue an accepted run's upright on the line above or below.
    const double near = std::max(1.5, pitch * 0.25);
    for (bool changed = true; changed;) {
        changed = false;
        for (qsizetype i = 0; i < lines.size(); ++i)
            for (BoxRun& run : found[i]) {
                if (run.accepted)
                    continue;
                for (const qsizetype j : {i - 1, i + 1}) {
                    if (j < 0 || j >= lines.size() ||
                        std::abs(std::abs(bands.baselines[j] - bands.baselines[i]) - bands.lineStep) >
                            bands.lineStep * 0.25)
                        continue;
                    for (const BoxRun& other : found[j]) {
                        if (!other.accepted)
                            continue;
                        for (const BoxCell& c : other.cells)
                            for (const BoxCell& mine : run.cells)
                                if ((j < i ? c.down : c.up) && (j < i ? mine.up : mine.down) &&
                                    std::abs(c.centre - mine.centre) <= near)
                                    run.accepted = changed = true;
                    }
                }
            }
    }
    QList<Line> result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QList<std::pair<double, double>> spans;
        Line words;
        for (const BoxRun& run : found[i]) {
            if (!run.accepted)
                continue;
            Word word;
            for (const BoxCell& c : run.cells) {
                const QRect cell(QPoint(int(std::lround(c.centre - pitch / 2)), run.top),
                                 QPoint(int(std::lround(c.centre + pitch / 2)) - 1, run.bottom));
                word.starts << word.text.size();
                word.text += characterOf(c);
                word.centres << c.centre;
                word.symbols << cell;
                word.box = word.box.isNull() ? cell : word.box.united(cell);
            }
            word.baseline = bands.baselines[i];
            word.confidence = 90;
            // Up to a quarter cell short of the run's end: the engine boxes a letter that a stroke runs
            // into with part of the stroke.
            spans.append({run.cells.first().centre - pitch / 2, run.cells.last().centre + pitch / 4});
            words << word;
        }
        if (words.isEmpty()) {
            result << lines[i];
            continue;
        }
        const auto replaced = [&](double centre) {
            return std::any_of(spans.begin(), spans.end(),
                               [&](const auto& s) { return centre >= s.first && centre <= s.second; });
        };
        Line line;
        for (const Word& word : lines[i]) {
            const qsizetype n = std::min({word.centres.size(), word.starts.size(), word.symbols.size()});
            if (n == 0) {
                if (!replaced(word.box.center().x()))
                    line << word;
                continue;
            }
            Word part;
            const auto flush = [&] {
                if (!part.text.isEmpty()) {
                    part.baseline = word.baseline;
                    part.confidence = word.confidence;
                    line << part;
                }
                part = Word{};
            };
            for (qsizetype k = 0; k < n; ++k) {
                if (replaced(word.centres[k])) {
                    flush();
                    continue;
                }
                const qsizetype end = k + 1 < word.starts.size() ? word.starts[k + 1] : word.text.size();
                part.starts << part.text.size();
                part.text += word.text.mid(word.starts[k], end - word.starts[k]);
                part.centres << word.centres[k];
                part.symbols << word.symbols[k];
                part.box = part.box.isNull() ? word.symbols[k] : part.box.united(word.symbols[k]);
                if (k == 0)
                    part.spaceBefore = word.spaceBefore;
            }
            flush();
        }
        line << words;
        std::sort(line.begin(), line.end(),
                  [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
        result << line;
    }
    return result;
}

} // namespace morvale
