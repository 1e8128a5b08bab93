#include "shortcut_keys.h"

#include "picture_ink.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace morvale {

namespace {

// The small letters drawn as their capital is, but smaller.
const QString kLikeTheirCapitals = QStringLiteral("cosuvwxz");

// A glyph's ink: the tallest piece between two columns, and the columns each of its rows is inked
// over, first to last (a row it leaves blank: none).
struct Glyph {
    QRect box;
    std::vector<std::pair<int, int>> spans;
};

std::optional<Glyph> glyphIn(const QImage& gray, const QRect& rows, int left, int right, int ink) {
    const QRect area = QRect(QPoint(left, rows.top()), QPoint(right, rows.bottom())).intersected(gray.rect());
    if (area.isEmpty())
        return std::nullopt;
    const std::vector<InkPiece> pieces = inkPiecesIn(gray, area, ink);
    const auto tallest =
        std::max_element(pieces.begin(), pieces.end(), [](const InkPiece& a, const InkPiece& b) {
            return a.box.height() < b.box.height();
        });
    if (tallest == pieces.end())
        return std::nullopt;
    Glyph glyph{tallest->box, std::vector<std::pair<int, int>>(size_t(tallest->box.height()), {INT_MAX, -1})};
    for (const int at : tallest->pixels) {
        const int x = area.left() + at % area.width(), y = area.top() + at / area.width();
        auto& span = glyph.spans[size_t(y - glyph.box.top())];
        span = {std::min(span.first, x), std::max(span.second, x)};
    }
    return glyph;
}

// Whether the glyph is drawn as a capital I: a bar with slabs reaching out evenly to both sides at
// its top, or a bare bar, every row inked over the same columns give or take a pixel. A one's flag
// reaches out to the left of its stem only, below the glyph's top row where it is small.
bool drawnAsCapitalI(const Glyph& glyph) {
    const int height = glyph.box.height();
    if (height < 6 || 2 * glyph.box.width() > height)
        return false;
    int narrowest = glyph.box.width(), widest = 0;
    for (const auto& [first, last] : glyph.spans) {
        if (last < first)
            return false;
        narrowest = std::min(narrowest, last - first + 1);
        widest = std::max(widest, last - first + 1);
    }
    const auto& stem = glyph.spans[size_t(height / 2)];
    const auto& top = glyph.spans.front();
    const int leftReach = stem.first - top.first, rightReach = top.second - stem.second;
    return (leftReach >= 1 && rightReach >= 1 && std::abs(leftReach - rightReach) <= 1) ||
           widest <= narrowest + 1;
}

} // namespace

QList<Line> withShortcutKeysByShape(QList<Line> lines, const QImage& gray) {
    static const QRegularExpression shortcut(QStringLiteral("^([A-Z][a-z]+\\+)+(.)$"));
    if (gray.isNull())
        return lines;
    for (Line& line : lines)
        for (Word& word : line) {
            const QRegularExpressionMatch match = shortcut.match(word.text);
            if (!match.hasMatch() || word.symbols.size() != word.text.size() ||
                word.centres.size() != word.text.size())
                continue;
            const qsizetype key = match.capturedStart(2);
            const QChar read = word.text.at(key);
            if (!kLikeTheirCapitals.contains(read) && read != QLatin1Char('l') && read != QLatin1Char('1'))
                continue;
            const QRect rows = word.box.adjusted(0, -2, 0, 2).intersected(gray.rect());
            if (rows.height() < 6)
                continue;
            const int ink = inkThreshold(gray, rows, 3);
            // The key's glyph: from its box, short of halfway to the "+" before it, to a little past
            // the word's end; the first capital within its own box.
            const int left = std::max(int((word.centres[key - 1] + word.centres[key]) / 2) + 1,
                                      word.symbols[key].left() - 1);
            const std::optional<Glyph> glyph = glyphIn(gray, rows, left, word.box.right() + 2, ink);
            const std::optional<Glyph> capital =
                glyphIn(gray, rows, word.symbols[0].left(), word.symbols[0].right(), ink);
            if (!glyph || !capital || capital->box.height() < 6)
                continue;
            const bool asTallAsCapital = glyph->box.height() >= capital->box.height() - 1;
            if (read == QLatin1Char('1')) {
                if (drawnAsCapitalI(*glyph))
                    word.text[key] = QLatin1Char('I');
            } else if (asTallAsCapital) {
                word.text[key] = read == QLatin1Char('l') ? QLatin1Char('I') : read.toUpper();
            }
        }
    return lines;
}

} // namespace morvale
