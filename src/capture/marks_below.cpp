#include "marks_below.h"

#include "accent_marks.h"
#include "picture_ink.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace morvale {

namespace {

constexpr char16_t kSCommaBelow = 0x0219, kTCommaBelow = 0x021B;
// Î, Í, Ì, Ï
const QString kMarkedCapitalI = QStringLiteral("\u00CE\u00CD\u00CC\u00CF");

// The letter with the comma below that `c` stands for, or `c` itself.
QChar withCommaBelow(QChar c) {
    const bool upper = c.isUpper();
    switch (c.toLower().unicode()) {
    case u's':
    case 0x015F: // ş
    case 0x1E63: // ṣ
        return upper ? QChar(kSCommaBelow).toUpper() : QChar(kSCommaBelow);
    case u't':
    case 0x0163: // ţ
    case 0x1E6D: // ṭ
        return upper ? QChar(kTCommaBelow).toUpper() : QChar(kTCommaBelow);
    default:
        return c;
    }
}

bool hasCommaBelow(QChar c) {
    const char16_t u = c.toLower().unicode();
    return u == kSCommaBelow || u == kTCommaBelow;
}

// Whether the picture shows a mark of its own under `symbol` that belongs to a letter of the kind
// `tall` says (a "t", whose stem rises above the x-height, or an "s", which stays within it): a piece
// of ink wholly below the baseline, at least as tall as it is wide, under the letter's box, and the
// piece of ink standing on the baseline right above it of that kind (or, for a "t", joined to it). Descenders
// and the tails of commas start above the baseline; an underscore or an underline is flat. The engine's boxes
// of neighbouring letters overlap, so the letter above the mark tells whose it is: the cedilla of an "ş"
// before a "t", or the dot under a Vietnamese vowel before one, lies under a letter that does not
// rise.
bool showsMarkBelow(const QImage& gray, const QRect& symbol, const LineInk& ink, bool tall) {
    const int xHeight = ink.baseline - ink.xTop + 1;
    const QRect area = QRect(QPoint(symbol.left() - xHeight, ink.xTop - xHeight),
                             QPoint(symbol.right() + xHeight, ink.baseline + int(std::lround(0.8 * xHeight))))
                           .intersected(gray.rect());
    if (area.width() < 2 || area.height() < 3)
        return false;
    const std::vector<InkPiece> pieces = inkPiecesIn(gray, area, ink.threshold);
    // A comma drawn onto the foot of a "t": one piece that rises above the x-height and reaches well
    // below the baseline, which a "t" alone never does.
    if (tall)
        for (const InkPiece& letter : pieces) {
            const QRect box = letter.box;
            const double middle = (box.left() + box.right()) / 2.0;
            if (box.top() < ink.xTop && box.top() > area.top() && box.bottom() >= ink.baseline + 2 &&
                box.bottom() < area.bottom() && middle >= symbol.left() && middle <= symbol.right() &&
                box.width() < xHeight)
                return true;
        }
    for (const InkPiece& mark : pieces) {
        const QRect box = mark.box;
        const double middle = (box.left() + box.right()) / 2.0;
        if (box.top() <= ink.baseline || box.bottom() == area.bottom() || box.height() < 2 ||
            box.height() < box.width() || middle < symbol.left() || middle > symbol.right())
            continue;
        for (const InkPiece& letter : pieces) {
            const QRect above = letter.box;
            if (above.bottom() < ink.baseline - 1 || above.top() >= ink.baseline || middle < above.left() ||
                middle > above.right() || above.top() == area.top())
                continue;
            const bool rises = above.top() < ink.xTop;
            if (rises == tall)
                return true;
        }
    }
    return false;
}

// Whether the stem of the "I" with a mark in `symbol` stands no higher than the x-height: the piece of
// ink on the baseline under the mark tops out where the small letters do.
bool stemIsSmall(const QImage& gray, const QRect& symbol, const LineInk& ink) {
    const int xHeight = ink.baseline - ink.xTop + 1;
    const QRect area =
        QRect(QPoint(symbol.left() - 1, ink.xTop - xHeight), QPoint(symbol.right() + 1, ink.baseline))
            .intersected(gray.rect());
    if (area.width() < 2 || area.height() < 3)
        return false;
    bool stem = false;
    for (const InkPiece& piece : inkPiecesIn(gray, area, ink.threshold)) {
        const QRect box = piece.box;
        if (box.bottom() < ink.baseline - 1)
            continue;
        // Only one piece on the baseline, within the letter: an "I" has one stem.
        if (stem || box.left() == area.left() || box.right() == area.right() || box.top() < ink.xTop - 1)
            return false;
        stem = true;
    }
    return stem;
}

} // namespace

QList<Line> withMarksBelow(QList<Line> lines, const QImage& gray) {
    if (gray.isNull())
        return lines;
    const int threshold = otsuThreshold(gray);
    bool commaBelow = false;
    // A "t" with a mark of its own below is "ț"; an "s" is looked at once the reading shows it is
    // written with commas below.
    struct Place {
        qsizetype line, word, at;
    };
    QList<Place> markedS; // each "s" with a mark of its own below
    for (qsizetype l = 0; l < lines.size(); ++l) {
        Line& line = lines[l];
        std::optional<LineInk> ink;
        bool measured = false;
        for (qsizetype w = 0; w < line.size(); ++w) {
            Word& word = line[w];
            if (std::any_of(word.text.begin(), word.text.end(), hasCommaBelow))
                commaBelow = true;
            if (word.symbols.size() != word.starts.size())
                continue;
            for (qsizetype i = 0; i < word.starts.size(); ++i) {
                const qsizetype at = word.starts[i];
                if (at >= word.text.size())
                    continue;
                const QChar c = word.text[at];
                const char16_t lower = c.toLower().unicode();
                if (lower != u't' && lower != u's')
                    continue;
                if (!measured) {
                    ink = lineInk(line, gray, threshold);
                    measured = true;
                }
                if (!ink || !showsMarkBelow(gray, word.symbols[i], *ink, lower == u't'))
                    continue;
                if (lower == u't') {
                    word.text[at] = withCommaBelow(c);
                    commaBelow = true;
                } else {
                    markedS.append({l, w, at});
                }
            }
        }
    }
    // A capital "Î" read for the small "î" inside a sentence ("Între" for "între"): its stem is as tall
    // as the small letters.
    for (Line& line : lines) {
        std::optional<LineInk> ink;
        bool measured = false;
        for (Word& word : line) {
            if (word.symbols.size() != word.starts.size())
                continue;
            for (qsizetype i = 0; i < word.starts.size(); ++i) {
                const qsizetype at = word.starts[i];
                if (at >= word.text.size() || !kMarkedCapitalI.contains(word.text[at]))
                    continue;
                if (!measured) {
                    ink = lineInk(line, gray, threshold);
                    measured = true;
                    // The x-height is trusted where the line has small letters enough to show it
                    // (a label like "Île" has one).
                    qsizetype small = 0;
                    for (const Word& other : line)
                        for (const QChar c : other.text)
                            small += kXHeightLetters.contains(c);
                    if (small < 3)
                        ink.reset();
                }
                if (ink && stemIsSmall(gray, word.symbols[i], *ink))
                    word.text[at] = word.text[at].toLower();
            }
        }
    }
    if (!commaBelow)
        return lines;
    for (Line& line : lines)
        for (Word& word : line)
            for (QChar& c : word.text) {
                const char16_t lower = c.toLower().unicode();
                if (lower == 0x015F || lower == 0x1E63 || lower == 0x0163 || lower == 0x1E6D)
                    c = withCommaBelow(c);
            }
    for (const Place& place : markedS) {
        QChar& c = lines[place.line][place.word].text[place.at];
        c = withCommaBelow(c);
    }
    return lines;
}

} // namespace morvale
