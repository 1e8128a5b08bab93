#include "stop_marks.h"

#include "picture_ink.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace morvale {

namespace {

// A speck of a stop mark is small against the cell: bitmap fonts draw points of 1-3 pixels and
// commas of 2-3 by 3-4 in cells 6-9 pixels wide.
constexpr double kMostSpeck = 0.7;

// The speck's pixels as a pattern of its box, row by row.
std::vector<char> patternOf(const InkPiece& piece, const QRect& area) {
    std::vector<char> pattern(size_t(piece.box.width()) * piece.box.height(), 0);
    for (const int at : piece.pixels) {
        const int x = area.left() + at % area.width() - piece.box.left();
        const int y = area.top() + at / area.width() - piece.box.top();
        pattern[size_t(y) * piece.box.width() + x] = 1;
    }
    return pattern;
}

bool mirrored(const std::vector<char>& pattern, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pattern[size_t(y) * width + x] != pattern[size_t(y) * width + (width - 1 - x)])
                return false;
    return true;
}

// Where the ink of one row of the speck lies, on average, in pixels from the box's left.
double rowMiddle(const std::vector<char>& pattern, int width, int row) {
    double sum = 0;
    int count = 0;
    for (int x = 0; x < width; ++x)
        if (pattern[size_t(row) * width + x]) {
            sum += x;
            ++count;
        }
    return count > 0 ? sum / count : 0;
}

// A comma: at least as tall as wide and not its own mirror image, its lowest row left of its highest
// (6x13 draws it in three by three pixels: "##.", ".#.", "#..").
bool isComma(const std::vector<char>& pattern, const QRect& box) {
    return box.height() + 1 >= box.width() && !mirrored(pattern, box.width(), box.height()) &&
           rowMiddle(pattern, box.width(), box.height() - 1) + 0.5 <= rowMiddle(pattern, box.width(), 0);
}

// A point: upright (its own mirror image) and about as tall as wide.
bool isPoint(const std::vector<char>& pattern, const QRect& box) {
    return std::abs(box.height() - box.width()) <= 1 && mirrored(pattern, box.width(), box.height());
}

// The mark the cell's ink draws, or nothing when it is not one the shapes tell for sure.
QChar markDrawn(const QImage& gray, const QRect& cell, int lineBottom, double pitch, bool onePiece) {
    if (!hardEdged(gray, cell))
        return {};
    const auto [darkest, lightest] = greyRange(gray, cell);
    const int threshold = (darkest + lightest) / 2;
    std::vector<InkPiece> pieces = inkPiecesIn(gray, cell, threshold);
    // Ink that starts below the line's box is the top of the next line's glyphs.
    std::erase_if(pieces, [&](const InkPiece& piece) { return piece.box.top() > lineBottom; });
    const double most = kMostSpeck * pitch;
    for (const InkPiece& piece : pieces)
        if (piece.box.width() > most || piece.box.height() > most || piece.box.left() == cell.left() ||
            piece.box.right() == cell.right() || piece.box.top() == cell.top() ||
            piece.box.bottom() == cell.bottom())
            return {};
    std::sort(pieces.begin(), pieces.end(),
              [](const InkPiece& a, const InkPiece& b) { return a.box.top() < b.box.top(); });
    if (pieces.size() == 1 && onePiece) {
        const std::vector<char> pattern = patternOf(pieces[0], cell);
        if (isComma(pattern, pieces[0].box))
            return QLatin1Char(',');
        if (isPoint(pattern, pieces[0].box))
            return QLatin1Char('.');
        return {};
    }
    if (pieces.size() == 2 && pieces[0].box.bottom() < pieces[1].box.top() && !onePiece) {
        const std::vector<char> upper = patternOf(pieces[0], cell), lower = patternOf(pieces[1], cell);
        if (pieces[0].box.size() == pieces[1].box.size() && upper == lower)
            return QLatin1Char(':');
        if (isComma(lower, pieces[1].box) && !isComma(upper, pieces[0].box))
            return QLatin1Char(';');
    }
    return {};
}

// Where the word's cells are centred, as a distance from 0 on the grid of `pitch`. The engine's
// character centres are a few pixels off now and then, most of them keep to the grid: the phase most
// centres agree with, to a sixth of a pitch, averaged over those.
double gridPhase(const QList<double>& centres, double pitch) {
    const auto apart = [&](double a, double b) {
        const double d = std::fmod(std::abs(a - b), pitch);
        return std::min(d, pitch - d);
    };
    double best = 0;
    qsizetype most = -1;
    for (const double centre : centres) {
        double sine = 0, cosine = 0;
        qsizetype agreeing = 0;
        for (const double other : centres)
            if (apart(centre, other) <= pitch / 6) {
                ++agreeing;
                sine += std::sin(2 * M_PI * other / pitch);
                cosine += std::cos(2 * M_PI * other / pitch);
            }
        if (agreeing > most) {
            most = agreeing;
            best = std::atan2(sine, cosine) / (2 * M_PI) * pitch;
        }
    }
    return best;
}

} // namespace

QList<Line> withStopMarksByShape(QList<Line> lines, const QImage& gray, double pitch) {
    if (gray.isNull() || pitch < 4)
        return lines;
    const QString onePiece = QStringLiteral(".,"), twoPieces = QStringLiteral(":;s3");
    for (Line& line : lines)
        for (Word& word : line) {
            if (word.symbols.size() != word.starts.size() || word.centres.size() != word.starts.size())
                continue;
            const double phase = gridPhase(word.centres, pitch);
            for (qsizetype i = 0; i < word.starts.size(); ++i) {
                const qsizetype at = word.starts[i];
                const qsizetype length =
                    (i + 1 < word.starts.size() ? word.starts[i + 1] : word.text.size()) - at;
                if (length != 1)
                    continue;
                const QChar read = word.text.at(at);
                const bool one = onePiece.contains(read);
                if (!one && !twoPieces.contains(read))
                    continue;
                // The cell nearest the engine's centre, from the word's top to half a pitch below its
                // box (a comma's tail); else, for a mark read as one, the other cell beside the centre
                // ("errno;" had its last two centres four pixels short). A letter or figure read for a
                // semicolon keeps to its own cell: the one beside it may hold a colon.
                const double step = (word.centres[i] - phase) / pitch;
                const double nearest = std::round(step), other = step < nearest ? nearest - 1 : nearest + 1;
                QChar drawn;
                for (const double k : {nearest, other}) {
                    const int left = int(std::lround(phase + (k - 0.5) * pitch));
                    const QRect cell = QRect(QPoint(left, word.box.top() - 1),
                                             QPoint(left + int(std::lround(pitch)) - 1,
                                                    word.box.bottom() + int(std::lround(pitch / 2))))
                                           .intersected(gray.rect());
                    if (cell.width() < 4 || cell.height() < 6)
                        break;
                    drawn = markDrawn(gray, cell, word.box.bottom() + 1, pitch, one);
                    if (!drawn.isNull() || !read.isPunct())
                        break;
                }
                if (!drawn.isNull() && drawn != read)
                    word.text[at] = drawn;
            }
        }
    return lines;
}

} // namespace morvale
