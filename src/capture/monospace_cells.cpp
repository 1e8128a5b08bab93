#include "monospace_cells.h"

#include "picture_ink.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace morvale {

namespace {

// A cell is sampled on a fixed grid: one pitch wide, from well above the cap height to below the
// descenders, so that one glyph gives about the same samples at any size.
constexpr int kGridW = 10;
constexpr int kGridH = 22;
constexpr double kAbove = 1.5; // pitches above the baseline
constexpr double kBelow = 0.6; // pitches below it
// How much a glyph read "6" or "9" must look like itself turned half a turn to be a zero.
constexpr double kLeastHalfTurn = 0.72;
// A glyph read "8" as wide across its middle as this (against its parts above and below) is a zero.
constexpr double kLeastZeroWaist = 0.9;
// A flag at the top of a stem this many pitches wide is an "l"'s, not an "L"'s (which has none).
constexpr double kLeastFlag = 0.1;
// How much more alike a glyph must be to another character's glyphs than to its own to change.
constexpr double kMargin = 0.08;

// Ink at a point of the picture (255 - grey), bilinear between pixel centres; 0 outside.
float inkAt(const uchar* bits, qsizetype bytesPerLine, int width, int height, double x, double y) {
    x -= 0.5;
    y -= 0.5;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto pixel = [&](int px, int py) -> double {
        if (px < 0 || py < 0 || px >= width || py >= height)
            return 0;
        return 255 - bits[py * bytesPerLine + px];
    };
    return float((pixel(x0, y0) * (1 - fx) + pixel(x0 + 1, y0) * fx) * (1 - fy) +
                 (pixel(x0, y0 + 1) * (1 - fx) + pixel(x0 + 1, y0 + 1) * fx) * fy);
}

std::vector<float> rawCell(const QImage& gray, double centre, double baseline, double pitch) {
    std::vector<float> samples(kGridW * kGridH);
    const double top = baseline - kAbove * pitch;
    const double rowStep = (kAbove + kBelow) * pitch / kGridH;
    const double left = centre - pitch / 2;
    const double columnStep = pitch / kGridW;
    const uchar* bits = gray.constBits();
    const qsizetype bytesPerLine = gray.bytesPerLine();
    const int width = gray.width(), height = gray.height();
    for (int gy = 0; gy < kGridH; ++gy)
        for (int gx = 0; gx < kGridW; ++gx)
            samples[gy * kGridW + gx] = inkAt(bits, bytesPerLine, width, height,
                                              left + (gx + 0.5) * columnStep, top + (gy + 0.5) * rowStep);
    return samples;
}

// Zero mean and unit length, so that the dot product of two cells is their correlation whatever
// the colour of each (syntax colouring gives one glyph many contrasts). Empty for a blank cell.
std::vector<float> normalized(std::vector<float> samples) {
    double mean = 0;
    for (float s : samples)
        mean += s;
    mean /= double(samples.size());
    double norm = 0;
    for (float& s : samples) {
        s = float(s - mean);
        norm += double(s) * s;
    }
    norm = std::sqrt(norm);
    if (norm < 1e-3)
        return {};
    for (float& s : samples)
        s = float(s / norm);
    return samples;
}

float dot(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += a[i] * b[i];
    return sum;
}

// Characters the engine mistakes for one another in monospaced code fonts. A brace alone on its line
// ("};", "})"), with nothing around it for the engine's language model to go by, comes back as "3",
// "¥", "r", "t", "I" or "i"; brackets stay out of one group with it, as the picture's "]" and "}" can
// look alike at small sizes.
const QList<QString>& confusions() {
    static const QList<QString> groups{QStringLiteral("lL1I|i![]"), QStringLiteral("0O69@8Q\u00AE\u00B0"),
                                       QStringLiteral("}3\u00A5"),  QStringLiteral("}r"),
                                       QStringLiteral("}t"),        QStringLiteral("}I"),
                                       QStringLiteral("}i"),        QStringLiteral("{|"),
                                       QStringLiteral("]j"),        QStringLiteral("*+^"),
                                       QStringLiteral("&s"),        QStringLiteral(";:i"),
                                       QStringLiteral("TI"),        QStringLiteral("ec"),
                                       QStringLiteral("J]"),        QStringLiteral("@f"),
                                       QStringLiteral("`~\u00B0'"), QStringLiteral(".,"),
                                       QStringLiteral("(["),        QStringLiteral(")]")};
    return groups;
}

QString alternativesOf(QChar c) {
    QString result;
    for (const QString& group : confusions())
        if (group.contains(c))
            for (QChar other : group)
                if (other != c && !result.contains(other))
                    result += other;
    return result;
}

struct Symbol {
    QString text;
    QRect box;
    double centre = 0; // the measured centre
    int cell = 0;      // index on the line's grid
};

struct Glyph {
    QChar character;
    double centre = 0; // the cell's centre on the grid
    double baseline = 0;
    std::vector<float> samples; // normalized; empty when blank
};

class CellChecker {
public:
    CellChecker(const QImage& gray, double pitch) : m_gray(gray), m_pitch(pitch) {}

    // Every single-character glyph of the picture, by character: the references that others are
    // compared with. A few per character are enough, taken across the picture.
    void addReference(QChar c, double centre, double baseline) {
        Glyph glyph{c, centre, baseline, normalized(rawCell(m_gray, centre, baseline, m_pitch))};
        if (!glyph.samples.empty())
            m_all[c].push_back(std::move(glyph));
    }

    void finishReferences() {
        constexpr size_t kMax = 8;
        for (auto it = m_all.begin(); it != m_all.end(); ++it) {
            std::vector<Glyph>& glyphs = it.value();
            m_counts[it.key()] = int(glyphs.size());
            if (glyphs.size() <= kMax)
                continue;
            std::vector<Glyph> spread;
            for (size_t i = 0; i < kMax; ++i)
                spread.push_back(glyphs[i * glyphs.size() / kMax]);
            glyphs = std::move(spread);
        }
    }

    // How well the cell at (centre, baseline) looks like the picture's other glyphs of character c:
    // the mean of the two best correlations, each over small shifts of the cell (the grid and the
    // baseline are known to about a pixel). Nothing when fewer than `needed` other glyphs exist.
    std::optional<double> likeness(QChar c, double centre, double baseline, size_t needed) {
        const auto found = m_all.constFind(c);
        if (found == m_all.constEnd())
            return std::nullopt;
        const std::vector<std::vector<float>>& shifted = shiftedCells(centre, baseline);
        std::vector<float> best;
        for (const Glyph& reference : found.value()) {
            if (std::abs(reference.centre - centre) < 0.01 && std::abs(reference.baseline - baseline) < 0.01)
                continue; // the cell itself
            float top = -1;
            for (const std::vector<float>& cell : shifted)
                if (!cell.empty())
                    top = std::max(top, dot(cell, reference.samples));
            best.push_back(top);
        }
        if (best.size() < needed || best.empty())
            return std::nullopt;
        std::sort(best.begin(), best.end(), std::greater<>());
        return best.size() >= 2 ? (best[0] + best[1]) / 2 : best[0];
    }

    std::vector<float> raw(double centre, double baseline) const {
        return rawCell(m_gray, centre, baseline, m_pitch);
    }

    // How many glyphs of character c the picture has (the engine's reading of them).
    int count(QChar c) const { return m_counts.value(c); }

private:
    const std::vector<std::vector<float>>& shiftedCells(double centre, double baseline) {
        if (m_shiftedAt != std::pair(centre, baseline)) {
            m_shifted.clear();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    m_shifted.push_back(normalized(rawCell(m_gray, centre + dx * 0.1 * m_pitch,
                                                           baseline + dy * 0.08 * m_pitch, m_pitch)));
            m_shiftedAt = {centre, baseline};
        }
        return m_shifted;
    }

    const QImage& m_gray;
    double m_pitch;
    QHash<QChar, std::vector<Glyph>> m_all;
    QHash<QChar, int> m_counts; // glyphs of each character in the picture, before keeping a few
    std::vector<std::vector<float>> m_shifted;
    std::pair<double, double> m_shiftedAt{-1e9, -1e9};
};

// An underscore: ink in a bar across the cell at or just under the baseline, none above it. Only
// the rows down to kUnderscoreDepth pitches below the baseline count: xterm's bitmap fonts set their
// lines so close (13 pixels for 7x13) that the tops of the next line's capitals, bars across the cell
// like an underscore's, come 0.5-0.67 pitches below it, and a blank cell between two words was read
// as an underscore ("FROM_orders"). Underscores lie 0.1-0.4 pitches below the baseline.
constexpr double kUnderscoreDepth = 0.45;
bool isUnderscore(std::vector<float> raw, double pitch) {
    // Ink above the ground: a dark theme's background is not white once turned over.
    const float ground = *std::min_element(raw.begin(), raw.end());
    for (float& s : raw)
        s -= ground;
    float peak = 0;
    for (float s : raw)
        peak = std::max(peak, s);
    if (peak < 20)
        return false;
    const double rowStep = (kAbove + kBelow) * pitch / kGridH;
    double high = 0, low = 0;
    int widest = 0;
    for (int gy = 0; gy < kGridH; ++gy) {
        const double y = -kAbove * pitch + (gy + 0.5) * rowStep; // from the baseline, down is positive
        int covered = 0;
        double mass = 0;
        for (int gx = 1; gx < kGridW - 1; ++gx) {
            const float s = raw[gy * kGridW + gx];
            mass += s;
            covered += s >= peak / 2;
        }
        if (y > kUnderscoreDepth * pitch)
            continue; // the next line's letters, where lines are set close
        if (y < -0.15 * pitch)
            high += mass;
        else {
            low += mass;
            widest = std::max(widest, covered);
        }
    }
    return high < 0.1 * low && widest >= (kGridW - 2) * 8 / 10;
}

// How far a glyph's top reaches left of its stem, in pitches: the flag a code font gives its "l" (and
// "1") at the top of the stem, which an "L" does not have; 0 when the glyph has no stem standing
// above the x-height. The stem is where the ink starts in the rows from a third of a pitch above
// the baseline to the glyph's top, less its top quarter of a pitch; the top, those rows.
double topFlagLeftOfStem(std::vector<float> raw, double pitch) {
    const float ground = *std::min_element(raw.begin(), raw.end());
    float peak = 0;
    for (float& sample : raw)
        peak = std::max(peak, sample -= ground);
    if (peak < 20)
        return 0;
    const double rowStep = (kAbove + kBelow) * pitch / kGridH;
    // Where the ink starts in a row, in grid columns; nothing for a blank row.
    const auto leftEdge = [&](int gy) -> std::optional<int> {
        for (int gx = 0; gx < kGridW; ++gx)
            if (raw[size_t(gy * kGridW + gx)] >= peak / 2)
                return gx;
        return std::nullopt;
    };
    int top = -1;
    for (int gy = 0; gy < kGridH && top < 0; ++gy)
        if (leftEdge(gy))
            top = gy;
    const auto aboveBaseline = [&](int gy) { return kAbove * pitch - (gy + 0.5) * rowStep; };
    if (top < 0 || aboveBaseline(top) < 0.9 * pitch)
        return 0;
    std::optional<int> stem;
    std::optional<int> flag;
    for (int gy = top; gy < kGridH && aboveBaseline(gy) >= pitch / 3; ++gy) {
        const std::optional<int> edge = leftEdge(gy);
        if (!edge)
            return 0;
        if (aboveBaseline(top) - aboveBaseline(gy) < pitch / 4)
            flag = std::min(flag.value_or(kGridW), *edge);
        else
            stem = std::max(stem.value_or(0), *edge);
    }
    if (!stem || !flag)
        return 0;
    return double(*stem - *flag) / kGridW;
}

// A cell sampled finely, for measuring a glyph's shape: kFineColumns across one pitch, kFineRows up
// to 1.5 pitches above the baseline, each the ink there; with the lightest and darkest sample.
constexpr int kFineColumns = 24, kFineRows = 36;
struct FineCell {
    std::vector<double> samples; // row by row, from the top
    double lightest = 1e9, darkest = -1e9;
    double left = 0, top = 0, step = 0; // where the first sample's square starts, and its size
};

FineCell fineCell(const QImage& gray, double centre, double baseline, double pitch) {
    FineCell cell;
    cell.step = pitch / kFineColumns;
    cell.left = centre - pitch / 2;
    cell.top = baseline - kFineRows * cell.step;
    cell.samples.resize(size_t(kFineRows * kFineColumns));
    for (int r = 0; r < kFineRows; ++r)
        for (int c = 0; c < kFineColumns; ++c) {
            const double v = inkAt(gray.constBits(), gray.bytesPerLine(), gray.width(), gray.height(),
                                   cell.left + (c + 0.5) * cell.step, cell.top + (r + 0.5) * cell.step);
            cell.samples[size_t(r * kFineColumns + c)] = v;
            cell.lightest = std::min(cell.lightest, v);
            cell.darkest = std::max(cell.darkest, v);
        }
    return cell;
}

// The box, in fine samples, of a fine cell's ink (its samples halfway or more from its lightest to
// its darkest), where the cell holds a glyph at least a quarter of a pitch wide and a third of its
// rows tall; nothing for a blank cell or a speck.
struct FineBox {
    int x0 = kFineColumns, x1 = -1, y0 = kFineRows, y1 = -1;
};

std::optional<FineBox> glyphBoxOf(const FineCell& cell) {
    if (cell.darkest - cell.lightest < 40)
        return std::nullopt;
    const double half = (cell.darkest + cell.lightest) / 2;
    FineBox box;
    for (int r = 0; r < kFineRows; ++r)
        for (int c = 0; c < kFineColumns; ++c)
            if (cell.samples[size_t(r * kFineColumns + c)] >= half) {
                box.x0 = std::min(box.x0, c);
                box.x1 = std::max(box.x1, c);
                box.y0 = std::min(box.y0, r);
                box.y1 = std::max(box.y1, r);
            }
    if (box.x1 - box.x0 < kFineColumns / 4 || box.y1 - box.y0 < kFineRows / 3)
        return std::nullopt;
    return box;
}

// How much a glyph looks like itself turned half a turn about the middle of its ink's box: the
// correlation of the two, -1 to 1. A zero, plain, dotted or slashed, is its own half turn; a "6" turned
// is a "9". Sampled finely over the cell, from above the figure height down to the baseline.
double halfTurnLikeness(const QImage& gray, double centre, double baseline, double pitch) {
    const FineCell cell = fineCell(gray, centre, baseline, pitch);
    const std::optional<FineBox> box = glyphBoxOf(cell);
    if (!box)
        return -1;
    const auto ink = [&](double x, double y) {
        return inkAt(gray.constBits(), gray.bytesPerLine(), gray.width(), gray.height(), x, y);
    };
    const double step = cell.step;
    const int x0 = box->x0, x1 = box->x1, y0 = box->y0, y1 = box->y1;
    const double cx = cell.left + (x0 + x1 + 1) / 2.0 * step, cy = cell.top + (y0 + y1 + 1) / 2.0 * step;
    const double halfWidth = (x1 - x0 + 3) * step / 2, halfHeight = (y1 - y0 + 3) * step / 2;
    std::vector<float> turned, straight;
    for (double oy = -halfHeight; oy <= halfHeight; oy += step)
        for (double ox = -halfWidth; ox <= halfWidth; ox += step) {
            straight.push_back(ink(cx + ox, cy + oy));
            turned.push_back(ink(cx - ox, cy - oy));
        }
    const std::vector<float> a = normalized(std::move(straight)), b = normalized(std::move(turned));
    return a.empty() || b.empty() ? -1 : dot(a, b);
}

// Whether a glyph holds a mark inside its ring, apart from its sides: the dot or slash a code font
// draws inside its zero (DejaVu Sans Mono, Liberation Mono, JetBrains Mono, Fira Code) and never
// inside an "O". Looked for across and down the middle tenths of the glyph's ink box.
bool markInsideRing(const QImage& gray, double centre, double baseline, double pitch) {
    const FineCell cell = fineCell(gray, centre, baseline, pitch);
    const std::optional<FineBox> box = glyphBoxOf(cell);
    if (!box)
        return false;
    const double half = (cell.darkest + cell.lightest) / 2;
    const auto inked = [&](int c, int r) { return cell.samples[size_t(r * kFineColumns + c)] >= half; };
    return crossedThroughMiddle(inked, QRect(QPoint(box->x0, box->y0), QPoint(box->x1, box->y1)),
                                std::max(1, (box->y1 - box->y0) / 10), std::max(1, (box->x1 - box->x0) / 10));
}

// The one piece of ink a cell holds: nothing for a blank cell or one holding two pieces or more (a
// double quote's two strokes). The cell is one pitch wide, from 1.6 pitches above the baseline down
// to it; ink is what lies halfway or more from the cell's lightest grey to its darkest.
struct LoneMark {
    QRect box;
    double slant = 0;        // how far right of its upper half the ink's lower half lies, in box heights
    bool fullColumn = false; // some column is inked from the box's top row to its bottom, 3 rows or more
};

std::optional<LoneMark> loneMark(const QImage& gray, double centre, double baseline, double pitch) {
    const QRect cell = QRect(int(std::lround(centre - pitch / 2)), int(std::lround(baseline - 1.6 * pitch)),
                             std::max(1, int(std::lround(pitch))), std::max(1, int(std::lround(1.6 * pitch))))
                           .intersected(gray.rect());
    if (cell.isEmpty())
        return std::nullopt;
    const auto [darkest, lightest] = greyRange(gray, cell);
    if (lightest - darkest < 60)
        return std::nullopt;
    const int threshold = (darkest + lightest) / 2;
    // Slivers along the cell's sides are the neighbours' strokes reaching in ("/" beside "~").
    std::vector<InkPiece> pieces = inkPiecesIn(gray, cell, threshold);
    pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                [&](const InkPiece& piece) {
                                    return piece.box.right() <= cell.left() + 1 ||
                                           piece.box.left() >= cell.right() - 1;
                                }),
                 pieces.end());
    if (pieces.size() != 1)
        return std::nullopt;
    LoneMark mark{pieces.front().box};
    for (int x = mark.box.left(); x <= mark.box.right() && mark.box.height() >= 3 && !mark.fullColumn; ++x) {
        bool full = true;
        for (int y = mark.box.top(); y <= mark.box.bottom() && full; ++y)
            full = gray.constScanLine(y)[x] <= threshold;
        mark.fullColumn = full;
    }
    // The ink's middle across, in its upper and its lower half, weighed by how dark each pixel is
    // (a thin stroke is mostly grey).
    const QRect box = mark.box.adjusted(-1, 0, 1, 0).intersected(cell);
    double upperX = 0, upperInk = 0, lowerX = 0, lowerInk = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const double ink = std::max(0, lightest - gray.constScanLine(y)[x]);
            const double fromTop = (y - box.top() + 0.5) / box.height();
            if (fromTop < 0.5) {
                upperX += ink * x;
                upperInk += ink;
            } else if (fromTop > 0.5) {
                lowerX += ink * x;
                lowerInk += ink;
            }
        }
    if (upperInk > 0 && lowerInk > 0)
        mark.slant = (lowerX / lowerInk - upperX / upperInk) / mark.box.height();
    return mark;
}

// Marks the engine's English model all but never reads in code, told by their shape. A backtick
// (0 of 24 read so on six sets: as "'", '"', "*", "°" or "~") is a short stroke high in its cell
// falling to the right: its lower half lies 0.13-0.40 of its height right of its upper half, where
// apostrophes, stars and single-piece quotes lie within 0.03 and closing quotes lean the other way.
// A tilde drawn high by a bitmap font (8x13, 7x14), read as a double quote, is one wave: wider
// than tall, with no column inked through, where a double quote whose two strokes touch has two.
QString markByShape(const QString& read, const QImage& gray, double centre, double baseline, double pitch) {
    static const QString backtickReadings = QStringLiteral("'\"*\u00B0~\u00B4\u2018\u2019\u201C\u201D");
    static const QString doubleQuotes = QStringLiteral("\"\u201C\u201D\u201E");
    if (read.size() != 1 || (!backtickReadings.contains(read.at(0)) && !doubleQuotes.contains(read.at(0))))
        return read;
    const std::optional<LoneMark> mark = loneMark(gray, centre, baseline, pitch);
    if (!mark)
        return read;
    const double width = mark->box.width() / pitch, height = mark->box.height() / pitch;
    const double above = (baseline - mark->box.bottom() - 1) / pitch;
    if (backtickReadings.contains(read.at(0)) && above >= 0.6 && width <= 0.55 && height <= 0.6 &&
        mark->slant >= 0.15)
        return QStringLiteral("`");
    if (doubleQuotes.contains(read.at(0)) && width >= 0.5 && mark->box.width() >= 1.5 * mark->box.height() &&
        above >= 0.2 && !mark->fullColumn)
        return QStringLiteral("~");
    return read;
}

// How wide a glyph is across its middle against its upper and lower parts: the narrowest row of its
// middle three tenths over the narrower of its widest rows above and below, each row from its first
// to its last ink. An "8" narrows to its waist (0.78 at most, measured on five sets); a zero is as
// wide across its middle as anywhere (1.0 and up), dotted or slashed. -1 for a blank cell.
double waistShare(const QImage& gray, double centre, double baseline, double pitch) {
    const FineCell cell = fineCell(gray, centre, baseline, pitch);
    if (cell.darkest - cell.lightest < 40)
        return -1;
    const double half = (cell.darkest + cell.lightest) / 2;
    std::vector<int> extent(kFineRows, 0);
    int y0 = kFineRows, y1 = -1;
    for (int r = 0; r < kFineRows; ++r) {
        int first = -1, last = -1;
        for (int c = 0; c < kFineColumns; ++c)
            if (cell.samples[size_t(r * kFineColumns + c)] >= half) {
                first = first < 0 ? c : first;
                last = c;
            }
        if (first >= 0) {
            extent[size_t(r)] = last - first + 1;
            y0 = std::min(y0, r);
            y1 = std::max(y1, r);
        }
    }
    if (y1 - y0 < kFineRows / 3)
        return -1;
    const int span = y1 - y0 + 1;
    int middle = kFineColumns, upper = 0, lower = 0;
    for (int r = y0; r <= y1; ++r) {
        const double at = double(r - y0) / span;
        if (at >= 0.35 && at <= 0.65)
            middle = std::min(middle, extent[size_t(r)]);
        else if (at < 0.35)
            upper = std::max(upper, extent[size_t(r)]);
        else
            lower = std::max(lower, extent[size_t(r)]);
    }
    return double(middle) / std::max(1, std::min(upper, lower));
}

// The character a glyph most likely is: what the engine read, unless the glyph looks like the
// picture's other glyphs of a character it is often taken for, and less like those of its own.
QString likelyCharacter(CellChecker& checker, const QString& read, double centre, double baseline) {
    if (read.size() != 1)
        return read;
    const QChar own = read.at(0);
    const QString alternatives = alternativesOf(own);
    if (alternatives.isEmpty())
        return read;
    const auto ownLikeness = checker.likeness(own, centre, baseline, 1);
    const int ownCount = checker.count(own);
    const bool rare = ownCount <= 3;
    if (ownLikeness && *ownLikeness + kMargin >= 1 && !rare)
        return read; // no other character can look enough more alike
    QChar best;
    double bestLikeness = -1;
    for (QChar other : alternatives) {
        const auto likeness = checker.likeness(other, centre, baseline, 2);
        if (likeness && *likeness > bestLikeness) {
            bestLikeness = *likeness;
            best = other;
        }
    }
    if (best.isNull())
        return read;
    // With no other glyph of its own character to compare, only a near copy of another character's
    // glyphs overrules the engine.
    bool better =
        ownLikeness ? bestLikeness >= 0.85 && bestLikeness >= *ownLikeness + kMargin : bestLikeness >= 0.93;
    // One misreading the engine repeats ("Lambda" and "Logging" in one picture) makes the wrong
    // character's glyphs look like each other. A glyph that looks as much like the many glyphs of a
    // common character as like the few of its own is that character: 0 and O, l and L drawn alike
    // at small sizes go by which the picture has more of. Measured on 21 code pictures: 8 lines
    // more read right, none less.
    if (ownLikeness && rare && checker.count(best) >= 2 * ownCount + 2 && bestLikeness >= 0.95 &&
        bestLikeness >= *ownLikeness - 0.01)
        better = true;
    return better ? QString(best) : read;
}

// Which cell each character fills. The engine's character boxes are only approximate (two "&" of
// "&&" can both centre in one cell), so the characters are matched to the line's cells in order,
// trading distance against characters without a cell of their own (read twice) and inked cells
// without a character (left out). Blank cells are spaces and cost nothing to pass.
struct Alignment {
    std::vector<int> cellOf; // per character, its cell, or -1 when the character has none
};

Alignment align(const std::vector<double>& centres, const std::vector<bool>& inked, double phase,
                int firstCell, double pitch) {
    // Costs in pitches squared: a character a whole pitch off its cell costs 1, one read twice 1.5.
    constexpr double kDropped = 1.5, kLeftOut = 1.2, kOnBlank = 1.0, kFar = 4.0;
    const size_t n = centres.size(), m = inked.size();
    const double infinity = 1e18;
    std::vector<double> cost((n + 1) * (m + 1), infinity);
    std::vector<char> step((n + 1) * (m + 1), 0); // 1: cell passed, 2: character dropped, 3: matched
    const auto at = [&](size_t i, size_t j) { return i * (m + 1) + j; };
    cost[at(0, 0)] = 0;
    for (size_t i = 0; i <= n; ++i)
        for (size_t j = 0; j <= m; ++j) {
            const double here = cost[at(i, j)];
            if (here >= infinity)
                continue;
            if (j < m && here + (inked[j] ? kLeftOut : 0) < cost[at(i, j + 1)]) {
                cost[at(i, j + 1)] = here + (inked[j] ? kLeftOut : 0);
                step[at(i, j + 1)] = 1;
            }
            if (i < n && here + kDropped < cost[at(i + 1, j)]) {
                cost[at(i + 1, j)] = here + kDropped;
                step[at(i + 1, j)] = 2;
            }
            if (i < n && j < m) {
                const double off = (centres[i] - (phase + (firstCell + int(j)) * pitch)) / pitch;
                const double matched = here + std::min(off * off, kFar) + (inked[j] ? 0 : kOnBlank);
                if (matched < cost[at(i + 1, j + 1)]) {
                    cost[at(i + 1, j + 1)] = matched;
                    step[at(i + 1, j + 1)] = 3;
                }
            }
        }
    Alignment result;
    result.cellOf.assign(n, -1);
    for (size_t i = n, j = m; i > 0 || j > 0;) {
        const char s = step[at(i, j)];
        if (s == 1) {
            --j;
        } else if (s == 2) {
            --i;
        } else {
            --i;
            --j;
            result.cellOf[i] = firstCell + int(j);
        }
    }
    return result;
}

// A word with Han, kana or Hangul letters. (The English model's guesses at other glyphs may hold
// their brackets: "0「rde「r".)
bool standsAside(const Word& word) {
    return std::any_of(word.text.begin(), word.text.end(),
                       [](QChar c) { return c.isLetter() && hasIdeographs(QString(c)); });
}

} // namespace

QList<Line> withMonospaceCellsChecked(const QList<Line>& lines, const QImage& gray, double pitch) {
    if (pitch < 3 || gray.isNull())
        return lines;

    struct Placed {
        std::vector<std::vector<Symbol>> words;
        double phase = 0;
        double baseline = 0;
        int firstCell = 0;
        std::vector<bool> inked;
        std::vector<std::vector<float>> cells; // each cell's samples, from firstCell on
    };
    CellChecker checker(gray, pitch);
    std::vector<Placed> placed(size_t(lines.size()));
    for (qsizetype l = 0; l < lines.size(); ++l) {
        Placed& line = placed[size_t(l)];
        line.baseline = lines[l].isEmpty() ? 0 : lines[l].first().baseline;
        // The line's grid: the phase of its characters' centres modulo the pitch (a circular mean, so
        // that centres on both sides of a cell border agree).
        double sines = 0, cosines = 0, left = 1e18, right = -1e18;
        // Words of Han, kana or Hangul stand aside: their characters take two cells each, and the
        // script models box them loosely (a kanji centred a cell off its ink), so that aligned to
        // single cells they would crowd out each other.
        std::vector<double> centres;
        for (const Word& word : lines[l])
            for (double centre : standsAside(word) ? QList<double>() : word.centres) {
                const double angle = 2 * std::numbers::pi * centre / pitch;
                sines += std::sin(angle);
                cosines += std::cos(angle);
                left = std::min(left, centre);
                right = std::max(right, centre);
                centres.push_back(centre);
            }
        line.phase = std::atan2(sines, cosines) * pitch / (2 * std::numbers::pi);
        for (const Word& word : lines[l]) {
            std::vector<Symbol> split;
            for (qsizetype i = 0; i < word.symbols.size(); ++i) {
                const qsizetype end = i + 1 < word.starts.size() ? word.starts[i + 1] : word.text.size();
                split.push_back({word.text.mid(word.starts[i], end - word.starts[i]), word.symbols[i],
                                 word.centres[i], -1});
            }
            line.words.push_back(std::move(split));
        }
        if (line.baseline <= 0 || centres.empty())
            continue;
        line.firstCell = int(std::floor((left - line.phase) / pitch)) - 2;
        const int lastCell = int(std::ceil((right - line.phase) / pitch)) + 2;
        // The alignment's table grows with characters times cells: a line far longer than any screen
        // line (a picture many screens wide) is left as read.
        if (double(centres.size()) * (lastCell - line.firstCell + 1) > 4e6) {
            line.baseline = 0;
            continue;
        }
        // Inked cells: ink in the cell's middle (its edges take a little of the neighbours' ink) well
        // above nothing, measured against the line's darkest ink so that faint comments count too.
        std::vector<float> peaks;
        for (int cell = line.firstCell; cell <= lastCell; ++cell) {
            const std::vector<float>& raw =
                line.cells.emplace_back(checker.raw(line.phase + cell * pitch, line.baseline));
            float peak = 0;
            for (int gy = 0; gy < kGridH; ++gy)
                for (int gx = 2; gx < kGridW - 2; ++gx)
                    peak = std::max(peak, raw[gy * kGridW + gx]);
            peaks.push_back(peak - *std::min_element(raw.begin(), raw.end()));
        }
        const float linePeak = *std::max_element(peaks.begin(), peaks.end());
        for (float peak : peaks)
            line.inked.push_back(peak >= std::max(40.0f, linePeak * 0.25f));
        const Alignment alignment = align(centres, line.inked, line.phase, line.firstCell, pitch);
        size_t k = 0;
        for (qsizetype w = 0; w < lines[l].size(); ++w)
            if (!standsAside(lines[l][w]))
                for (Symbol& symbol : line.words[size_t(w)])
                    symbol.cell = alignment.cellOf[k++];
    }
    const auto cellCentre = [&](const Placed& line, int cell) { return line.phase + cell * pitch; };

    for (const Placed& line : placed)
        for (const auto& word : line.words)
            for (const Symbol& symbol : word)
                if (symbol.cell >= 0 && symbol.text.size() == 1)
                    checker.addReference(symbol.text.at(0), cellCentre(line, symbol.cell), line.baseline);
    checker.finishReferences();

    for (qsizetype l = 0; l < lines.size(); ++l) {
        Placed& line = placed[size_t(l)];
        if (line.baseline <= 0)
            continue;
        const double baseline = line.baseline;
        const auto underscore = [&](int cell, const QRect& beside) {
            const double centre = cellCentre(line, cell);
            return Symbol{QStringLiteral("_"),
                          QRect(int(centre - pitch / 2), beside.top(), int(pitch), beside.height()), centre,
                          cell};
        };

        // The cells each word covers, seen in the picture: from its first to its last character's cell
        // and on over inked cells no character took. Where they hold as many glyphs as the word has
        // characters besides underscores, and some hold an underscore or some character has no cell,
        // the characters go into the glyph cells in order and the underscore cells get theirs:
        // "raisefor" becomes "raise_for", and a "(" the engine placed two cells too far right (after
        // the next word's first letter) gets the cell before that word.
        const auto index = [&](int cell) { return size_t(cell - line.firstCell); };
        std::vector<bool> taken(line.inked.size(), false);
        for (const auto& word : line.words)
            for (const Symbol& symbol : word)
                if (symbol.cell >= 0)
                    taken[index(symbol.cell)] = true;
        // The cells under the words that stand aside are theirs.
        for (const Word& word : lines[l])
            if (standsAside(word))
                for (int cell = line.firstCell; index(cell) < taken.size(); ++cell)
                    if (const double centre = cellCentre(line, cell);
                        centre >= word.box.left() && centre <= word.box.right() + 1)
                        taken[index(cell)] = true;
        const auto untaken = [&](int cell) {
            return cell >= line.firstCell && index(cell) < line.inked.size() && line.inked[index(cell)] &&
                   !taken[index(cell)];
        };
        for (auto& word : line.words) {
            int first = std::numeric_limits<int>::max(), last = std::numeric_limits<int>::min();
            for (const Symbol& symbol : word)
                if (symbol.cell >= 0) {
                    first = std::min(first, symbol.cell);
                    last = std::max(last, symbol.cell);
                }
            if (first > last)
                continue;
            while (untaken(first - 1))
                --first;
            while (untaken(last + 1))
                ++last;
            std::vector<Symbol> characters;
            for (const Symbol& symbol : word)
                if (symbol.text != QLatin1String("_"))
                    characters.push_back(symbol);
            std::vector<bool> bar;
            bool blank = false;
            for (int cell = first; cell <= last && !blank; ++cell) {
                blank = !line.inked[index(cell)];
                bar.push_back(isUnderscore(line.cells[index(cell)], pitch));
            }
            const size_t bars = size_t(std::count(bar.begin(), bar.end(), true));
            const bool unplaced =
                std::any_of(word.begin(), word.end(), [](const Symbol& s) { return s.cell < 0; });
            if (blank || (bars == 0 && !unplaced) || characters.size() + bars != bar.size())
                continue;
            std::vector<Symbol> laid;
            auto next = characters.begin();
            for (int cell = first; cell <= last; ++cell) {
                taken[index(cell)] = true;
                if (bar[size_t(cell - first)]) {
                    laid.push_back(underscore(cell, word.front().box));
                } else {
                    laid.push_back(*next++);
                    laid.back().cell = cell;
                    laid.back().centre = cellCentre(line, cell);
                }
            }
            word = std::move(laid);
        }

        for (auto& word : line.words) {
            // A character without a cell of its own was read twice ("lLambda"): of it and the neighbour
            // that took the cell, the one the cell looks more like stays.
            for (size_t i = 0; i < word.size();) {
                if (word[i].cell >= 0) {
                    ++i;
                    continue;
                }
                size_t neighbour = i;
                double nearest = 1e18;
                for (size_t j : {i - 1, i + 1})
                    if (j < word.size() && word[j].cell >= 0 &&
                        std::abs(cellCentre(line, word[j].cell) - word[i].centre) < nearest) {
                        nearest = std::abs(cellCentre(line, word[j].cell) - word[i].centre);
                        neighbour = j;
                    }
                if (neighbour == i) { // a word of its own: nothing to compare, keep it
                    ++i;
                    continue;
                }
                if (word[i].text.size() == 1 && word[neighbour].text.size() == 1) {
                    const double centre = cellCentre(line, word[neighbour].cell);
                    const auto dropped = checker.likeness(word[i].text.at(0), centre, baseline, 1);
                    const auto kept = checker.likeness(word[neighbour].text.at(0), centre, baseline, 1);
                    if (dropped && *dropped > kept.value_or(-2))
                        word[neighbour].text = word[i].text;
                }
                word.erase(word.begin() + qsizetype(i));
            }

            for (Symbol& symbol : word)
                if (symbol.cell >= 0) {
                    symbol.text =
                        likelyCharacter(checker, symbol.text, cellCentre(line, symbol.cell), baseline);
                    // A zero with a dot or a slash inside (Hack, Source Code Pro, many terminal fonts) is
                    // read as a "6" or a "9" where the picture has few plain zeros to compare with. Turned
                    // half a turn, those zeros matched themselves at 0.76-0.98 on five sets, real 6s and 9s
                    // at 0.67 at most (bitmap fonts' 6x13 and 8x13 included).
                    if ((symbol.text == QLatin1String("6") || symbol.text == QLatin1String("9")) &&
                        halfTurnLikeness(gray, cellCentre(line, symbol.cell), baseline, pitch) >=
                            kLeastHalfTurn)
                        symbol.text = QStringLiteral("0");
                    // The same zeros read as "O" ("nvmeOn1"), where the engine read every zero of the
                    // picture so: a capital O has nothing inside its ring.
                    if (symbol.text == QLatin1String("O") &&
                        markInsideRing(gray, cellCentre(line, symbol.cell), baseline, pitch))
                        symbol.text = QStringLiteral("0");
                    // The same zeros read as "8": as wide across the middle as a zero is.
                    if (symbol.text == QLatin1String("8") &&
                        waistShare(gray, cellCentre(line, symbol.cell), baseline, pitch) >= kLeastZeroWaist)
                        symbol.text = QStringLiteral("0");
                    // Backticks, and tildes drawn high (see markByShape).
                    symbol.text =
                        markByShape(symbol.text, gray, cellCentre(line, symbol.cell), baseline, pitch);
                    // An "L" with a flag at the top of its stem is an "l": in JetBrains Mono and Hack at
                    // 10-12 px the engine reads nearly every "l" as "L", so the picture's own "l"s give
                    // too few glyphs to compare with. Measured on five sets: 134 real "L"s without a
                    // flag, 34 misread "l"s with one of 0.1-0.4 pitches.
                    if (symbol.text == QLatin1String("L") &&
                        topFlagLeftOfStem(line.cells[index(symbol.cell)], pitch) >= kLeastFlag)
                        symbol.text = QStringLiteral("l");
                }
        }

        // Underscores the engine left out, inside a word ("raisefor") or between two words one or two
        // cells apart ("total cents"): inked cells without a character, holding a bar at the baseline.
        const auto underscoresBetween = [&](int from, int to) -> int {
            if (from < 0 || to - from < 2 || to - from > 3)
                return 0;
            for (int cell = from + 1; cell < to; ++cell)
                if (!line.inked[size_t(cell - line.firstCell)] ||
                    !isUnderscore(line.cells[size_t(cell - line.firstCell)], pitch))
                    return 0;
            return to - from - 1;
        };
        auto& words = line.words;
        for (size_t w = words.size(); w-- > 1;) {
            auto& before = words[w - 1];
            auto& after = words[w];
            if (before.empty() || after.empty())
                continue;
            // Cells next to each other with an underscore at the seam (one laid above) are one word too.
            const bool seam =
                before.back().cell >= 0 && before.back().cell + 1 == after.front().cell &&
                (before.back().text == QLatin1String("_") || after.front().text == QLatin1String("_"));
            if (!seam && underscoresBetween(before.back().cell, after.front().cell) == 0)
                continue;
            while (before.back().cell + 1 < after.front().cell)
                before.push_back(underscore(before.back().cell + 1, before.back().box));
            before.insert(before.end(), after.begin(), after.end());
            after.clear();
        }
    }

    // Readings no code font gives: a circled letter is a zero with its dot or slash, and a hash or
    // hex number ("9eif0a2", "0xi00u") holds ones where the engine saw i or l.
    static const QRegularExpression hexNumber(
        QStringLiteral("^(0x[0-9a-fA-Fil]+[uUlL]*|[0-9a-fil]{7,40}|[0-9A-FIl]{7,40})$"));
    const auto mended = [](QString text) {
        text.replace(QChar(0x00AE), QLatin1Char('0')).replace(QChar(0x00A9), QLatin1Char('0'));
        // Each run of letters and figures on its own: "(0xi00u)" and "9eif0a2:" hold one each.
        for (qsizetype from = 0; from < text.size();) {
            qsizetype to = from;
            while (to < text.size() && text[to].isLetterOrNumber() && text[to].unicode() < 128)
                ++to;
            if (to == from) {
                ++from;
                continue;
            }
            const QString run = text.mid(from, to - from);
            const qsizetype digits =
                std::count_if(run.begin(), run.end(), [](QChar c) { return c.isDigit(); });
            const bool literal = run.startsWith(QLatin1String("0x"));
            const qsizetype misread = std::count_if(run.begin(), run.end(), [](QChar c) {
                return c == QLatin1Char('i') || c == QLatin1Char('I') || c == QLatin1Char('l');
            });
            // A hash has figures all along; a word with a figure or two ("file01") is no hash.
            if (hexNumber.match(run).hasMatch() && (literal ? digits >= 1 : digits >= 3 && misread <= 2)) {
                const qsizetype start = literal ? 2 : 0;
                // A hex literal's suffix keeps its l ("0x1Fu", "0xFFul").
                qsizetype end = run.size();
                while (start == 2 && end > start && QStringLiteral("uUlL").contains(run[end - 1]))
                    --end;
                for (qsizetype i = from + start; i < from + end; ++i)
                    if (text[i] == QLatin1Char('i') || text[i] == QLatin1Char('I') ||
                        text[i] == QLatin1Char('l'))
                        text[i] = QLatin1Char('1');
            }
            from = to;
        }
        return text;
    };
    QList<Line> result;
    for (qsizetype l = 0; l < lines.size(); ++l) {
        Line line;
        for (qsizetype w = 0; w < lines[l].size(); ++w) {
            const auto& split = placed[size_t(l)].words[size_t(w)];
            if (split.empty())
                continue;
            Word word;
            word.spaceBefore = lines[l][w].spaceBefore;
            word.baseline = lines[l][w].baseline;
            for (const Symbol& symbol : split) {
                word.starts << word.text.size();
                word.text += symbol.text;
                word.symbols << symbol.box;
                word.centres << symbol.centre;
                word.box = word.box.isNull() ? symbol.box : word.box.united(symbol.box);
            }
            word.text = mended(word.text); // one character for one: where each starts stays
            line << word;
        }
        if (!line.isEmpty())
            result << line;
    }
    return result;
}

} // namespace morvale
