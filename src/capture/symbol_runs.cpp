#include "symbol_runs.h"

#include "line_bands.h"
#include "picture_ink.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace morvale {

namespace {

// Fewer cells than this in a row are left to the engine: a lone "-" or "." is read well, and the
// shapes alone would say too little.
constexpr int kMinRun = 3;
// On a line the engine read, a group of cells is rewritten when this share of its cells are symbols
// ("....F..."); the other cells keep the engine's characters.
constexpr double kSymbolShare = 0.75;
// A band with less contrast than this between its lightest and darkest grey holds no ink.
constexpr int kMinContrast = 48;
// Words read with a mean confidence under this, beside a run of symbols, were garbled by it.
constexpr double kGarbledConfidence = 30;
// A run of symbols this many cells long or more is a rule ("=====", "_____"); a shorter one may be
// an operator ("===").
constexpr int kRuleCells = 5;

struct RowInk {
    int count = 0;
    int first = INT_MAX;
    int last = -1;
    int pieces = 0;
    int extent() const { return count ? last - first + 1 : 0; }
};

bool isInk(const QImage& gray, int x, int y, int threshold) {
    return gray.constScanLine(y)[x] <= threshold;
}

// A run of cells with ink, separated from the next by a blank wider than the space between two
// letters of a word.
struct InkWord {
    QList<QRect> cells; // columns of each cell, rows of the band
};

QList<InkWord> inkWordsIn(const QImage& gray, const QRect& band, int threshold, double pitch) {
    QList<std::pair<int, int>> segments; // columns with ink, first and last
    int start = -1;
    for (int x = band.left(); x <= band.right() + 1; ++x) {
        bool ink = false;
        if (x <= band.right())
            for (int y = band.top(); y <= band.bottom() && !ink; ++y)
                ink = isInk(gray, x, y, threshold);
        if (ink && start < 0)
            start = x;
        if (!ink && start >= 0) {
            segments.append({start, x - 1});
            start = -1;
        }
    }
    // Pieces of ink whose outer glyphs' centres are less than a cell and a half apart belong to one
    // word however narrow the glyphs (a row of dots); a blank cell between them parts words. A glyph
    // sits in the middle of its cell, and a piece wider than a cell is glyphs that touch.
    struct Piece {
        double first = 0, last = 0; // centres of its first and last glyphs
    };
    QList<QList<Piece>> groups;
    for (const auto& [left, right] : segments) {
        const double width = right - left + 1;
        const double glyph = std::min(width, pitch);
        const Piece piece{left + glyph / 2, right + 1 - glyph / 2};
        if (groups.isEmpty() || piece.first - groups.last().last().last >= pitch * 1.5)
            groups.append(QList<Piece>{});
        groups.last() << piece;
    }
    // The cells of a word: from its first glyph's centre to its last's, one pitch apart (the word's own
    // span sets the exact step, so that cells do not drift along a long rule). Each cell a little
    // narrower than the pitch, so that the anti-aliased edge of a neighbour stays out.
    QList<InkWord> words;
    for (const QList<Piece>& group : groups) {
        const double first = group.first().first, last = group.last().last;
        const int cells = int(std::lround((last - first) / pitch)) + 1;
        const double step = cells > 1 ? (last - first) / (cells - 1) : pitch;
        InkWord word;
        for (int i = 0; i < cells; ++i) {
            const double centre = first + i * step;
            const int from = int(std::lround(centre - step * 0.45));
            const int to = int(std::lround(centre + step * 0.45)) - 1;
            word.cells.append(QRect(QPoint(std::max(from, band.left()), band.top()),
                                    QPoint(std::min(to, band.right()), band.bottom())));
        }
        words << word;
    }
    return words;
}

// Where the ink of cells lies, top to bottom, in the band's rows.
std::pair<int, int> inkRows(const QImage& gray, const QList<QRect>& cells, int threshold) {
    int top = INT_MAX, bottom = -1;
    for (const QRect& cell : cells)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (isInk(gray, x, y, threshold)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
    return {top, bottom};
}

struct EngineCharacter {
    QString text;
    double centre = 0;
    QRect box;
};

// The engine's characters of a line, each with its centre.
QList<EngineCharacter> charactersOf(const Line& line) {
    QList<EngineCharacter> characters;
    for (const Word& word : line) {
        const qsizetype n = std::min({word.centres.size(), word.starts.size(), word.symbols.size()});
        for (qsizetype i = 0; i < n; ++i) {
            const qsizetype end = i + 1 < word.starts.size() ? word.starts[i + 1] : word.text.size();
            characters.append(
                {word.text.mid(word.starts[i], end - word.starts[i]), word.centres[i], word.symbols[i]});
        }
    }
    return characters;
}

// One word from characters in reading order.
Word wordOf(const QList<EngineCharacter>& characters, double baseline, double confidence) {
    Word word;
    for (const EngineCharacter& c : characters) {
        word.starts << word.text.size();
        word.text += c.text;
        word.box = word.box.isNull() ? c.box : word.box.united(c.box);
        word.centres << c.centre;
        word.symbols << c.box;
    }
    word.baseline = baseline;
    word.confidence = confidence;
    return word;
}

struct Rewrite {
    double left = 0, right = 0;        // the columns whose engine characters it replaces
    QList<EngineCharacter> characters; // what takes their place
    QList<QRect> unread;               // cells of other glyphs the engine has no character for
};

// The grey below which a cell's pixels are ink: halfway from the band's ground to the cell's darkest
// pixel, so that a pale underscore next to black letters counts. -1 for a blank cell.
int cellThreshold(const QImage& gray, const QRect& cell, int ground) {
    const int darkest = greyRange(gray, cell).first;
    return ground - darkest >= kMinContrast ? (ground + darkest) / 2 : -1;
}

// The cells of an ink word as symbols, keeping the engine's characters for the cells that are not;
// a run of such cells without a character of the engine's is left to be read. Nothing when too few of
// its cells are symbols. On a line the engine left out (no `read`), symbols must be most of its cells
// and a lone caret does not count.
std::optional<Rewrite> rewriteOf(const QImage& gray, const InkWord& word, int ground, double baseline,
                                 double xHeight, double pitch, const QList<EngineCharacter>& read,
                                 bool lineRead) {
    QString symbols;
    QList<int> thresholds;
    int count = 0;
    for (const QRect& cell : word.cells) {
        const int threshold = cellThreshold(gray, cell, ground);
        const QChar symbol =
            threshold < 0 ? QChar() : symbolInCell(gray, cell, threshold, baseline, xHeight, pitch);
        symbols += symbol.isNull() ? QChar(u'\0') : symbol;
        thresholds << threshold;
        count += !symbol.isNull();
    }
    const qsizetype cells = word.cells.size();
    // The caret under the column a compiler's error points at.
    const bool lone = lineRead && cells == 1 && symbols == QStringLiteral("^");
    if (!lone && (count < kMinRun || count < cells * kSymbolShare))
        return std::nullopt;
    Rewrite rewrite;
    rewrite.left = word.cells.first().left() - pitch * 0.4;
    rewrite.right = word.cells.last().right() + pitch * 0.4;
    bool previousUnread = false;
    for (qsizetype i = 0; i < cells; ++i) {
        const QRect& cell = word.cells[i];
        const double centre = (cell.left() + cell.right() + 1) / 2.0;
        bool unread = false;
        if (!symbols[i].isNull()) {
            const auto [inkTop, inkBottom] = inkRows(gray, {cell}, thresholds[i]);
            rewrite.characters.append({QString(symbols[i]), centre,
                                       QRect(QPoint(cell.left(), inkTop), QPoint(cell.right(), inkBottom))});
        } else {
            // The engine's characters nearest this cell's centre.
            bool kept = false;
            for (const EngineCharacter& c : read) {
                if (std::abs(c.centre - centre) <= pitch * 0.5) {
                    rewrite.characters.append(c);
                    kept = true;
                }
            }
            unread = !kept;
            if (unread && previousUnread)
                rewrite.unread.last() |= cell;
            else if (unread)
                rewrite.unread << cell;
        }
        previousUnread = unread;
    }
    return rewrite;
}

// The line with the engine's characters inside the rewrites taken out of its words (a word can
// lose its middle and become two) and the rewrites' characters put in as words of their own.
Line rewritten(const Line& line, const QList<Rewrite>& rewrites, double baseline) {
    const auto replaced = [&](double centre) {
        return std::any_of(rewrites.begin(), rewrites.end(),
                           [&](const Rewrite& r) { return centre >= r.left && centre <= r.right; });
    };
    double confidence = 100;
    Line result;
    for (const Word& word : line) {
        confidence = std::min(confidence, word.confidence);
        const QList<EngineCharacter> characters = charactersOf(Line{word});
        if (characters.isEmpty()) { // no places of characters: the word goes or stays whole
            if (!replaced(word.box.center().x()))
                result << word;
            continue;
        }
        QList<EngineCharacter> piece;
        qsizetype pieceStart = 0;
        for (qsizetype i = 0; i <= characters.size(); ++i) {
            if (i < characters.size() && !replaced(characters[i].centre)) {
                if (piece.isEmpty())
                    pieceStart = i;
                piece << characters[i];
                continue;
            }
            if (!piece.isEmpty()) {
                Word part = wordOf(piece, word.baseline, word.confidence);
                part.spaceBefore = word.spaceBefore && pieceStart == 0;
                result << part;
                piece.clear();
            }
        }
    }
    for (const Rewrite& r : rewrites)
        result << wordOf(r.characters, baseline, line.isEmpty() ? 90 : confidence);
    std::sort(result.begin(), result.end(),
              [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
    return result;
}

} // namespace

QChar symbolInCell(const QImage& gray, const QRect& cell, int threshold, double baseline, double xHeight,
                   double pitch) {
    const QRect area = cell.intersected(gray.rect());
    if (area.isEmpty() || xHeight <= 0)
        return {};
    std::vector<RowInk> rows(area.height());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        RowInk& row = rows[y - area.top()];
        bool previous = false;
        for (int x = area.left(); x <= area.right(); ++x) {
            const bool ink = isInk(gray, x, y, threshold);
            if (ink) {
                ++row.count;
                row.first = std::min(row.first, x);
                row.last = std::max(row.last, x);
                row.pieces += !previous;
            }
            previous = ink;
        }
    }
    // Strokes: runs of rows with ink, as [first, last] row indexes.
    QList<std::pair<int, int>> strokes;
    for (int i = 0; i < int(rows.size()); ++i) {
        if (!rows[i].count)
            continue;
        if (!strokes.isEmpty() && strokes.last().second == i - 1)
            strokes.last().second = i;
        else
            strokes.append({i, i});
    }
    // Ink in the band's top row is a glyph cut off: the foot of the line above's, or a tall one.
    if (strokes.isEmpty() || strokes.front().first == 0)
        return {};
    int inkLeft = INT_MAX, inkRight = -1;
    for (const RowInk& row : rows)
        if (row.count) {
            inkLeft = std::min(inkLeft, row.first);
            inkRight = std::max(inkRight, row.last);
        }
    const int inkWidth = inkRight - inkLeft + 1;
    // Heights above the baseline of a row's top and bottom edges.
    const auto topOf = [&](int i) { return baseline - (area.top() + i); };
    const auto bottomOf = [&](int i) { return baseline - (area.top() + i + 1); };
    const double thin = std::max(2.0, xHeight * 0.3);
    // A bar: every row of the stroke covers most of the cell's ink from side to side.
    const auto bar = [&](const std::pair<int, int>& s) {
        if (s.second - s.first + 1 > thin)
            return false;
        for (int i = s.first; i <= s.second; ++i)
            if (rows[i].count < inkWidth * 0.8)
                return false;
        return true;
    };

    if (strokes.size() == 2) {
        const auto& upper = strokes[0];
        const auto& lower = strokes[1];
        if (bar(upper) && bar(lower) && bottomOf(lower.second) >= -0.5 &&
            topOf(upper.first) <= xHeight * 1.25 && inkWidth >= pitch * 0.4)
            return u'=';
        return {};
    }
    if (strokes.size() != 1)
        return {};
    const auto& s = strokes.front();
    const int thickness = s.second - s.first + 1;
    const double top = topOf(s.first), bottom = bottomOf(s.second);

    if (bar(s)) {
        if (top <= xHeight * 0.3 && bottom >= -xHeight * 0.6 && inkWidth >= pitch * 0.5)
            return u'_';
        // A hyphen or minus: in terminal fonts it sits as high as the middle of the capitals.
        if (bottom >= xHeight * 0.15 && top <= xHeight * 1.15 && inkWidth >= pitch * 0.3)
            return u'-';
    }
    // A dot on the baseline, about as wide as it is tall and no wider than half a cell.
    if (thickness <= std::max(2.0, xHeight * 0.35) && bottom >= -1 && bottom <= xHeight * 0.15 + 0.5 &&
        inkWidth <= pitch * 0.5 && thickness <= inkWidth * 2.5 + 1 && inkWidth <= thickness * 2.5 + 1)
        return u'.';
    // A caret: high up, one point at the top widening downwards into two legs.
    if (thickness >= 2 && bottom >= xHeight * 0.35 && top >= xHeight * 0.85 && inkWidth >= pitch * 0.4 &&
        rows[s.first].pieces == 1) {
        bool widening = true;
        for (int i = s.first + 1; i <= s.second; ++i)
            widening = widening && rows[i].extent() + 1 >= rows[i - 1].extent();
        const RowInk& last = rows[s.second];
        if (widening && (last.pieces == 2 || last.extent() >= 2 * rows[s.first].extent()))
            return u'^';
    }
    // A tilde: a thin wave about the middle of the lower-case letters (or up at the capitals' top in
    // terminal fonts), its columns' ink at different heights.
    if (thickness >= 2 && thickness <= xHeight * 0.6 + 1 && bottom >= xHeight * 0.05 &&
        top <= xHeight * 1.6 && inkWidth >= pitch * 0.5) {
        bool straightRow = false;
        for (int i = s.first; i <= s.second; ++i)
            straightRow = straightRow || rows[i].count >= inkWidth * 0.8;
        double highest = -1e9, lowest = 1e9;
        for (int x = inkLeft; x <= inkRight; ++x) {
            double sum = 0;
            int n = 0;
            for (int i = s.first; i <= s.second; ++i)
                if (isInk(gray, x, area.top() + i, threshold)) {
                    sum += i;
                    ++n;
                }
            if (n == 0)
                continue;
            highest = std::max(highest, sum / n);
            lowest = std::min(lowest, sum / n);
        }
        if (!straightRow && highest - lowest >= 1)
            return u'~';
    }
    // A plus: one bar across the middle and an upright through its centre, as long above the bar as
    // below it.
    if (thickness >= xHeight * 0.45 && top <= xHeight * 1.35 && bottom >= -0.5 && inkWidth >= pitch * 0.5) {
        int barFirst = -1, barLast = -1;
        bool upright = true;
        const double middle = (inkLeft + inkRight) / 2.0;
        for (int i = s.first; i <= s.second; ++i) {
            const RowInk& row = rows[i];
            if (row.count >= inkWidth * 0.8 && row.pieces == 1) {
                if (barFirst >= 0 && barLast != i - 1)
                    upright = false; // a second bar
                if (barFirst < 0)
                    barFirst = i;
                barLast = i;
            } else {
                upright = upright && row.count <= std::max(2.0, inkWidth * 0.35) &&
                          std::abs((row.first + row.last) / 2.0 - middle) <= 0.5 + pitch * 0.2;
            }
        }
        const int above = barFirst - s.first, below = s.second - barLast;
        if (barFirst >= 0 && upright && barLast - barFirst + 1 <= thin && above >= 1 && below >= 1 &&
            std::abs(above - below) <= std::max(1.0, (above + below) * 0.3))
            return u'+';
    }
    return {};
}

SymbolRuns withSymbolRunsRead(const QList<Line>& read, const QImage& gray, double pitch, bool rereadGarbled) {
    SymbolRuns runs{read, {}};
    if (pitch <= 0 || gray.isNull() || read.isEmpty())
        return runs;
    const QList<Line> lines = withLinesPartedByRow(read, lineBandsOf(read, gray).lineStep);
    runs.lines = lines;
    const LineBands geometry = lineBandsOf(lines, gray);
    const QList<double>& baselines = geometry.baselines;
    const auto bandAt = [&](double baseline) { return geometry.bandAt(baseline, gray); };
    // A band's ground, its lightest grey, and the grey below which its pixels count towards ink
    // words: a quarter of the way to its darkest, so that pale strokes join them. -1 when blank.
    struct BandInk {
        int ground = 255;
        int threshold = -1;
    };
    const auto inkOf = [&](const QRect& band) {
        BandInk ink;
        if (band.height() < 3)
            return ink;
        const auto [darkest, lightest] = greyRange(gray, band);
        ink.ground = lightest;
        if (lightest - darkest >= kMinContrast)
            ink.threshold = lightest - (lightest - darkest) / 4;
        return ink;
    };

    // The lines the engine read.
    QList<double> resultBaselines;
    QList<std::pair<double, Rewrite>> readRewrites;
    QList<std::pair<double, QRect>> garbled; // words taken out to be read again, by their line's baseline
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRect band = bandAt(baselines[i]);
        const BandInk ink = inkOf(band);
        QList<Rewrite> rewrites;
        QList<QRect> others; // the line's other ink words
        if (ink.threshold >= 0) {
            const QList<EngineCharacter> read = charactersOf(lines[i]);
            for (const InkWord& word : inkWordsIn(gray, band, ink.threshold, pitch)) {
                if (auto rewrite =
                        rewriteOf(gray, word, ink.ground, baselines[i], geometry.xHeight, pitch, read, true))
                    rewrites << *rewrite;
                else
                    others << QRect(word.cells.first().topLeft(), word.cells.last().bottomRight());
            }
        }
        if (!rewrites.isEmpty()) {
            runs.lines[i] = rewritten(lines[i], rewrites, baselines[i]);
            const bool rule = std::any_of(rewrites.begin(), rewrites.end(), [&](const Rewrite& r) {
                return r.right - r.left >= kRuleCells * pitch;
            });
            if (!rule || !rereadGarbled)
                others.clear();
            // Beside a run, an ink word the engine garbled is read again on its own: underscores
            // through a heading's baseline ("_____ test_round_half_even[0.125-0.12] _____") had it
            // read "Ss t_rOUNd_HALT_even[®.125-0.12]" at a confidence of 0 to 56.
            for (const QRect& other : std::as_const(others)) {
                Line& line = runs.lines[i];
                const auto inside = [&](const Word& w) {
                    return w.box.center().x() >= other.left() && w.box.center().x() <= other.right();
                };
                double weighted = 0, characters = 0;
                for (const Word& word : line)
                    if (inside(word)) {
                        weighted += word.confidence * double(word.text.size());
                        characters += double(word.text.size());
                    }
                if (characters == 0 || weighted >= kGarbledConfidence * characters)
                    continue;
                line.erase(std::remove_if(line.begin(), line.end(), inside), line.end());
                garbled.append({baselines[i], other});
            }
        }
        for (const Rewrite& rewrite : std::as_const(rewrites))
            readRewrites.append({baselines[i], rewrite});
        resultBaselines << baselines[i];
    }

    // Text lines the engine left out: on the grid of line steps between and around the lines it read,
    // those made mostly of runs of symbols. What else they hold is left for the engine to read.
    QList<double> missing;
    if (geometry.lineStep > 0) {
        QList<double> sorted = baselines;
        std::sort(sorted.begin(), sorted.end());
        const double step = geometry.lineStep;
        for (double b = sorted.first() - step; b - geometry.above * 0.5 >= 0; b -= step)
            missing << b;
        for (qsizetype i = 1; i < sorted.size(); ++i) {
            const double gap = sorted[i] - sorted[i - 1];
            const int steps = int(std::lround(gap / step));
            for (int j = 1; j < steps; ++j)
                missing << sorted[i - 1] + gap * j / steps;
        }
        for (double b = sorted.last() + step; b + geometry.below * 0.5 <= gray.height(); b += step)
            missing << b;
    }
    QList<std::pair<double, QRect>> unread = garbled; // by the baseline of their line
    for (const auto& [baseline, rewrite] : std::as_const(readRewrites))
        for (const QRect& area : rewrite.unread)
            unread.append({baseline, area});
    for (double baseline : missing) {
        const QRect band = bandAt(baseline);
        const BandInk ink = inkOf(band);
        if (ink.threshold < 0)
            continue;
        QList<Rewrite> rewrites;
        QList<QRect> others;
        int symbolCells = 0, otherCells = 0;
        for (const InkWord& word : inkWordsIn(gray, band, ink.threshold, pitch)) {
            if (auto rewrite =
                    rewriteOf(gray, word, ink.ground, baseline, geometry.xHeight, pitch, {}, false)) {
                symbolCells += int(word.cells.size());
                others << rewrite->unread;
                rewrites << *rewrite;
            } else {
                otherCells += int(word.cells.size());
                others << QRect(word.cells.first().topLeft(), word.cells.last().bottomRight());
            }
        }
        // A line of rules and markers, perhaps with a heading: not a line of text with a few symbols,
        // which the engine would not have left out.
        if (rewrites.isEmpty() || symbolCells < otherCells)
            continue;
        std::sort(others.begin(), others.end(),
                  [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
        // Neighbouring words between two runs are read as one piece of a line.
        const qsizetype first = unread.size();
        for (const QRect& other : others) {
            const bool joins = unread.size() > first &&
                               std::none_of(rewrites.begin(), rewrites.end(), [&](const Rewrite& r) {
                                   return std::any_of(r.characters.begin(), r.characters.end(),
                                                      [&](const EngineCharacter& c) {
                                                          return c.centre > unread.last().second.right() &&
                                                                 c.centre < other.left();
                                                      });
                               });
            if (joins)
                unread.last().second |= other;
            else
                unread.append({baseline, other});
        }
        const qsizetype at = std::upper_bound(resultBaselines.begin(), resultBaselines.end(), baseline) -
                             resultBaselines.begin();
        runs.lines.insert(at, rewritten(Line{}, rewrites, baseline));
        resultBaselines.insert(at, baseline);
    }
    for (const auto& [baseline, area] : unread)
        runs.unread.append({resultBaselines.indexOf(baseline), area});
    return runs;
}

QList<Line> withWordsAdded(const QList<Line>& lines, qsizetype index, const Line& words, const QRect& area) {
    QList<Line> result = lines;
    if (index < 0 || index >= result.size())
        return result;
    Line& line = result[index];
    // The engine reads a little of the picture around the area and boxes a single line's words over
    // all it was shown: a word reaching over the blank to the rule beside it would lose its space
    // there, and a mark it made of the rule's edge is no word ("FAILURES©").
    for (Word word : words) {
        if (!area.contains(word.box.center()))
            continue;
        word.box = word.box.intersected(area);
        for (QRect& symbol : word.symbols)
            if (const QRect inside = symbol.intersected(area); !inside.isEmpty())
                symbol = inside;
        line << word;
    }
    std::sort(line.begin(), line.end(),
              [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
    return result;
}

} // namespace morvale
