#include "line_assembly.h"

#include "dash_widths.h"
#include "ellipsis_dots.h"
#include "figure_fixes.h"
#include "fullwidth_marks.h"
#include "label_ellipses.h"
#include "ligatures.h"
#include "list_bullets.h"
#include "marks_below.h"
#include "monospace_cells.h"
#include "one_flags.h"
#include "phantom_marks.h"
#include "picture_ink.h"
#include "quote_marks.h"
#include "shortcut_keys.h"
#include "stop_marks.h"
#include "table_gutters.h"
#include "word_fixes.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <numbers>
#include <vector>

namespace morvale {

namespace {

constexpr double kNumberGapFactor = 0.5;
// The most two grounds of one shade differ by, in grey levels: a code span's tint is 12 or more.
constexpr int kEvenGround = 6;
// Fewer blank columns than this between two letters of proportional text are no space.
constexpr int kLeastWordBlank = 2;
// How far within their cells the starts of monospaced words may stray: the engine centres a
// character within a pixel or two of its cell's middle.
constexpr double kCellWindow = 0.3;
// Fewer columns where words start than this fall on some grid by chance (a menu's labels and its
// shortcuts' column: two).
constexpr qsizetype kLeastColumns = 8;
// A gap all rows of a table share is a column's edge from this many line heights on: wider than a
// space between words.
constexpr double kGutterFactor = 0.6;
// Between two characters of a monospaced run, a step between their centres this many pitches long
// holds a space.
constexpr double kSpaceStep = 1.6;
// A blank between two of the engine's words this share of the line height wide is a space.
constexpr double kWordBlankShare = 0.2;
// Between a point after a figure and a figure, a blank this share of the line height wide is a space.
constexpr double kSpaceAfterPointShare = 0.45;
// Inside one of the engine's words, a blank between letters this share of the height wide and at
// least this many pixels may be a space. Measured on five sets: spaces the engine missed had blanks
// from 0.25 of the height (4 pixels at 16), letter gaps of three pixels reached 0.27 at 11 pixels.
constexpr double kSpaceShare = 0.245;
constexpr int kSpaceLeast = 4;
// How much taller than the picture's typical line of text a line's words may be boxed before that
// typical height is taken for theirs.
constexpr double kTallestLine = 1.25;

// Spaces written between two neighbouring words of a line. In monospaced text the distance between
// the last character of one word and the first of the next counts the cells between them, so runs of
// spaces (aligned columns) come back; elsewhere words are one space apart. Tesseract sometimes cuts a
// word at punctuation ("$HOME/." "local"): pieces that touch are joined again.
// Chinese and Japanese are written without spaces (writtenWithoutSpaces): the engine's words there
// are only pieces of a run of characters. Korean keeps spaces between its words.
bool isHangul(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0x1100 && u <= 0x11FF) || (u >= 0x3130 && u <= 0x318F);
}

// A terminal gives Han, kana, Hangul and full-width signs two cells of its grid, other characters one.
int cellsTaken(QChar c) {
    return writtenWithoutSpaces(c) || isHangul(c) ? 2 : 1;
}

// The cells of the grid between the centres of a word's first and last characters.
double cellsAcross(const Word& word) {
    if (word.starts.size() != word.centres.size())
        return double(word.centres.size() - 1);
    double cells = 0;
    for (qsizetype i = 1; i < word.starts.size(); ++i)
        cells +=
            (cellsTaken(word.text.at(word.starts[i - 1])) + cellsTaken(word.text.at(word.starts[i]))) / 2.0;
    return cells;
}

// The widest run of blank columns in the picture between two words of a line. The boxes of a
// script model's words can be well off their ink (a Japanese word boxed from a third of its first
// character on), so a gap between boxes is a gap only where the picture shows it. A picture without
// pixels there (or none at all) counts as blank.
int blankBetween(const QImage& gray, int threshold, const Word& before, const Word& after) {
    const int left = before.box.right() + 1;
    const int right = after.box.left() - 1;
    if (gray.isNull() || right < left)
        return std::max(0, right - left + 1);
    const QRect rows = QRect(QPoint(left, std::min(before.box.top(), after.box.top())),
                             QPoint(right, std::max(before.box.bottom(), after.box.bottom())))
                           .intersected(gray.rect());
    if (rows.isEmpty())
        return right - left + 1;
    int widest = 0, run = 0;
    for (int x = rows.left(); x <= rows.right(); ++x) {
        run = columnHasInk(gray, rows, x, threshold) ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    return widest;
}

// Each cell's box made as wide as its column. The table is put together by placing each cell at the
// header cell nearest its middle, and a right-aligned figure under a centred header in a wide column
// sits nearer the next column's header than its own. Its column is what lies between the blanks at
// least `gutter` pixels wide that no cell of any row of two or more cells covers (a title above the
// table is one cell), and its middle is the same for every row. A row whose cells share a column keeps
// its own boxes.
void widenToColumns(QList<TextObservation>& observations, const QList<QList<QRect>>& rows,
                    const QSize& imageSize, int gutter, const QList<QRect>& columnRules) {
    // As with gutters, one row in five may cross a blank between columns (a cell run over into the
    // next column, or read together with its neighbour): it does not join the two.
    std::vector<int> count(size_t(std::max(0, imageSize.width())), 0);
    int tableLeft = imageSize.width(), tableRight = -1, tableRows = 0;
    for (const QList<QRect>& row : rows) {
        if (row.size() < 2)
            continue;
        ++tableRows;
        for (const QRect& cell : row) {
            tableLeft = std::min(tableLeft, std::max(0, cell.left()));
            tableRight = std::max(tableRight, std::min(cell.right(), imageSize.width() - 1));
            for (int x = std::max(0, cell.left()); x <= std::min(cell.right(), imageSize.width() - 1); ++x)
                ++count[size_t(x)];
        }
    }
    if (tableRight < tableLeft)
        return;
    std::vector<char> covered(count.size(), 0);
    for (size_t x = 0; x < count.size(); ++x)
        covered[x] = count[x] > tableRows / 5;
    // Narrower blanks lie inside a column (between a header and the figures right-aligned under it).
    for (int x = tableLeft; x <= tableRight;) {
        if (covered[size_t(x)]) {
            ++x;
            continue;
        }
        int end = x;
        while (end <= tableRight && !covered[size_t(end)])
            ++end;
        if (end - x < gutter)
            std::fill(covered.begin() + x, covered.begin() + end, 1);
        x = end;
    }
    // A column rule ends a column however narrow the blank beside it.
    for (const QRect& rule : columnRules)
        for (int x = std::max(tableLeft, rule.left()); x <= std::min(tableRight, rule.right()); ++x)
            covered[size_t(x)] = 0;
    // The column a pixel column belongs to: blanks between cells end one column and start the next.
    const auto spanAt = [&](const QRect& cell) {
        int left = cell.left(), right = cell.right();
        while (left > tableLeft && covered[size_t(left - 1)])
            --left;
        while (right < tableRight && covered[size_t(right + 1)])
            ++right;
        return std::pair{left, right};
    };
    qsizetype at = 0;
    for (const QList<QRect>& row : rows) {
        QList<std::pair<int, int>> spans;
        for (const QRect& cell : row)
            spans << (row.size() < 2 ? std::pair{cell.left(), cell.right()} : spanAt(cell));
        bool shared = false;
        for (qsizetype i = 1; i < spans.size(); ++i)
            shared = shared || spans[i].first <= spans[i - 1].second;
        for (qsizetype i = 0; i < row.size(); ++i, ++at) {
            if (shared || row.size() < 2)
                continue;
            const QRect& cell = row[i];
            observations[at].boundingBox = normalizedFromPixels(
                QRect(QPoint(spans[i].first, cell.top()), QPoint(spans[i].second, cell.bottom())), imageSize);
        }
    }
}

// Whether a column rule stands between two neighbouring words: between the middles of the one's last
// character and the other's first. A script model boxes a character well past its ink ("円" boxed
// three pixels over the rule its ink stops short of), which a gap between boxes would miss.
bool ruleBetween(const QList<QRect>& rules, const Word& before, const Word& after) {
    if (before.centres.isEmpty() || after.centres.isEmpty())
        return false;
    // A header's section rules mark the columns of the rows below it too.
    const double from = before.centres.last(), to = after.centres.first();
    return std::any_of(rules.begin(), rules.end(),
                       [&](const QRect& rule) { return rule.left() > from && rule.right() < to; });
}

bool digitGroups(const QString& before, const QString& after) {
    static const QRegularExpression leading(QStringLiteral("^[-+−]?[0-9]{1,3}$"));
    static const QRegularExpression group(QStringLiteral("^[0-9]{3}([.,][0-9]+)?%?$"));
    return leading.match(before).hasMatch() && group.match(after).hasMatch();
}

// `blank`: the widest run of blank columns in the picture between the two words' outer characters.
// A sign French sets after a space: ":", ";", "!" or "?" as a word of its own.
bool isTwoPartSign(const Word& word) {
    return word.text.size() == 1 && QStringLiteral(";:!?").contains(word.text.front());
}

// Neighbouring cells are one pitch apart, a space makes it two; a character of two cells is centred
// half a pitch further from its neighbours. Ink sits off the cell's centre by up to a third of a pitch
// (brackets, quotes), so a little under one and a half pitches still counts as neighbours.
int spacesOnGrid(const Word& before, const Word& after, double pitch) {
    const double cells = (after.centres.first() - before.centres.last()) / pitch -
                         (cellsTaken(before.text.back()) + cellsTaken(after.text.front())) / 2.0;
    return std::max(0, int(std::lround(cells - 0.1)));
}

// `evenGround`: whether the ground between the two is of one shade; asked only before a two-part sign.
// `blankCells`: in monospaced text, the cells of the grid between the two with no ink.
int spacesBetween(const Word& before, const Word& after, double pitch, double lineHeight, int blank,
                  int blankCells, bool evenGround) {
    const int gap = after.box.left() - before.box.right() - 1;
    // In a terminal the grid decides beside characters of two cells too, by the cells the picture
    // shows blank: the script models' boxes of such characters stray by up to a cell (a kanji centred
    // 11 pixels right of its ink at a pitch of 8), and a font may draw Korean syllables in little more
    // than one of their two cells, leaving blanks of nearly a cell inside a word. A space is a cell of
    // its own. A full-width sign's margin takes a cell too ("（" is drawn in the right half of its
    // two), and Chinese and Japanese set no space beside one.
    const auto wide = [](QChar c) { return cellsTaken(c) == 2; };
    if (pitch > 0 && !before.text.isEmpty() && !after.text.isEmpty() &&
        (wide(before.text.back()) || wide(after.text.front()))) {
        const bool sign = (wide(before.text.back()) && !before.text.back().isLetterOrNumber()) ||
                          (wide(after.text.front()) && !after.text.front().isLetterOrNumber());
        if (sign)
            return 0;
        // Syllables boxed by the Hangul model are centred well enough on their two cells.
        if (isHangul(before.text.back()) && isHangul(after.text.front()))
            return spacesOnGrid(before, after, pitch);
        // Han and kana are drawn as little as half their two cells wide (WenQuanYi at 13 pixels): the
        // rule for them below holds on the grid too.
        if (!writtenWithoutSpaces(before.text.back()) || !writtenWithoutSpaces(after.text.front()))
            return blankCells;
    }
    // A blank as wide as a character or wider parts a label from its field, or two buttons. So
    // beside a full-width sign, whose ink takes one side of its square and leaves the other blank
    // ("70g，500张/包"), and inside brackets beside these characters: a bracket opens onto its first
    // word and closes on its last, and the script models cut their words anywhere ("10일(화)부터").
    const auto fullWidthSign = [](QChar c) { return writtenWithoutSpaces(c) && !c.isLetterOrNumber(); };
    static const QString openers = QStringLiteral("([{"), closers = QStringLiteral(")]}");
    if (!before.text.isEmpty() && !after.text.isEmpty() &&
        ((writtenWithoutSpaces(before.text.back()) && writtenWithoutSpaces(after.text.front())) ||
         fullWidthSign(before.text.back()) || fullWidthSign(after.text.front()) ||
         (openers.contains(before.text.back()) && wide(after.text.front())) ||
         (wide(before.text.back()) && closers.contains(after.text.front()))))
        return blank >= lineHeight ? 1 : 0;
    // A file name's point or underscore after them ("メモ.txt", "議事録_2025年3月.docx") is part of the
    // name; the blank the full-width character's margin leaves is no space.
    if (!before.text.isEmpty() && !after.text.isEmpty() && writtenWithoutSpaces(before.text.back()) &&
        (after.text.front() == QLatin1Char('.') || after.text.front() == QLatin1Char('_')))
        return blank >= lineHeight ? 1 : 0;
    // Korean spaces its words, and the engine cuts them into syllables: the picture decides. The
    // syllables of a word leave blanks up to an eighth of the line height between them (2 pixels at
    // 16), a space a fifth and more.
    constexpr double kHangulSpaceShare = 0.17;
    if (!before.text.isEmpty() && !after.text.isEmpty() && isHangul(before.text.back()) &&
        isHangul(after.text.front()))
        return blank > lineHeight * kHangulSpaceShare ? 1 : 0;
    // Beside Latin letters and figures (not signs, which the rules below place), they and Korean take a
    // space where the writer put one ("Word 文書"), none elsewhere ("2025年3月", "3월 17일"); a
    // full-width character's own margins leave a blank of up to a fifth of the line height beside it
    // (3 pixels at 15), a space 0.23 and more (4 pixels at 16 in Chinese). Beside a "1", whose ink is
    // narrow in its cell, the two overlap: 7 pixels at 27 in Japanese at 2x without a space, 4 at 16
    // in Chinese with one. A Hangul syllable's margins are a word's: beside a figure they leave as
    // little as between two syllables (1 pixel at 15), and a space as wide as between two words
    // ("본사 5층": 3 pixels). After a closing bracket as after a figure.
    if (!before.text.isEmpty() && !after.text.isEmpty() &&
        ((wide(before.text.back()) && after.text.front().isLetterOrNumber()) ||
         ((before.text.back().isLetterOrNumber() || closers.contains(before.text.back())) &&
          wide(after.text.front())))) {
        const bool hangul = isHangul(before.text.back()) || isHangul(after.text.front());
        // Beside Latin letters the margins leave less than beside figures, whose tabular advance
        // leaves a blank around a narrow "1": a space from 0.16 of the height ("导出为 PDF 格式", 3
        // pixels at 16; measured 0.19 and up on four sets, none without a space).
        const bool besideLetter = (before.text.back().isLetter() && !wide(before.text.back())) ||
                                  (after.text.front().isLetter() && !wide(after.text.front()));
        return hangul ? (blank > lineHeight * kHangulSpaceShare ? 1 : 0)
                      : (blank >= lineHeight * (besideLetter ? 0.16 : 0.23) ? 1 : 0);
    }
    // A point between two figures is a number's or a version's ("6.1.0-28"), which the engine may cut
    // after the point: a tabular "1" leaves a blank as wide as a space beside it (4 pixels at 13). A
    // space there needs a blank well wider than a word space.
    if (pitch == 0 && before.text.size() >= 2 && before.text.back() == QLatin1Char('.') &&
        before.text.at(before.text.size() - 2).isDigit() && !after.text.isEmpty() &&
        after.text.front().isDigit())
        return blank > lineHeight * kSpaceAfterPointShare ? 1 : 0;
    if (after.spaceBefore)
        return 1;
    // The engine's boxes of proportional text overlap their neighbours at the edges; where it saw
    // two words whose boxes nearly touch ("New Tab" in a 13-pixel menu), the picture decides: on three
    // sets, every gap between the engine's words with a blank under a third of the height was a
    // space, and the spaces lost this way had blanks of a fifth of the height and more.
    const bool blankSeen = pitch == 0 && blank > lineHeight * kWordBlankShare;
    if (gap < lineHeight * 0.12 && !blankSeen)
        return 0;
    if (pitch > 0)
        return spacesOnGrid(before, after, pitch);
    // In prose a stop or comma follows its word directly; a visible gap there comes from the padding
    // of an inline code span ("run `make`.").
    static const QString closing = QStringLiteral(".,;:!?)]");
    const bool punctuationOnly =
        std::all_of(after.text.begin(), after.text.end(), [](QChar c) { return closing.contains(c); });
    // French sets a space before its two-part signs ("présents : Mme", "du mois ; la"): a blank as
    // wide as any other space, on an even ground. A code span's padding leaves one as wide, but there
    // the span's own ground ends ("pkg-config ;" in a tinted box: 239, then the page's 255).
    const bool spacedSign = isTwoPartSign(after) && blank > lineHeight * kWordBlankShare && evenGround;
    if (punctuationOnly && gap < lineHeight * 0.6 && !spacedSign)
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

// The cells of a grid of `pitch`, centred at `phase` plus whole pitches, that lie strictly between
// columns x0 and x1 and show no ink over the rows of box. A pixel at either side of a cell may be a
// neighbour's anti-aliased edge.
int blankCells(const QImage& gray, const QRect& box, int x0, int x1, double pitch, double phase) {
    const QRect area = box.intersected(gray.rect());
    if (area.isEmpty() || pitch <= 0)
        return 0;
    const int threshold = inkThreshold(gray, area, 4);
    int blank = 0;
    for (double centre = phase + std::ceil((x0 - phase) / pitch) * pitch; centre < x1; centre += pitch) {
        const int left = int(std::ceil(centre - pitch / 2)) + 1;
        const int right = int(std::floor(centre + pitch / 2)) - 1;
        if (left <= x0 || right >= x1 || left < area.left() || right > area.right())
            continue;
        bool inked = false;
        for (int x = left; x <= right && !inked; ++x)
            inked = columnHasInk(gray, area, x, threshold);
        blank += !inked;
    }
    return blank;
}

// Where the cells of monospaced text are centred, modulo the pitch: the circular mean of its one-cell
// characters' centres. Over all lines, as a line's own few may be boxed loosely (a hash before Chinese).
double gridPhase(const QList<Line>& lines, double pitch) {
    double x = 0, y = 0;
    for (const Line& line : lines)
        for (const Word& word : line)
            if (word.starts.size() == word.centres.size())
                for (qsizetype i = 0; i < word.centres.size(); ++i)
                    if (cellsTaken(word.text.at(word.starts[i])) == 1) {
                        const double angle = 2 * std::numbers::pi * word.centres[i] / pitch;
                        x += std::cos(angle);
                        y += std::sin(angle);
                    }
    return x == 0 && y == 0 ? 0 : std::atan2(y, x) / (2 * std::numbers::pi) * pitch;
}

// Whether the ground strictly between columns x0 and x1, over the rows of box, is of one shade: the
// lightest pixel of every ink-free column within a few levels of the others'.
bool groundIsEven(const QImage& gray, const QRect& box, int x0, int x1) {
    const QRect area = box.intersected(gray.rect());
    if (area.isEmpty())
        return true;
    const int threshold = inkThreshold(gray, area, 4);
    int lightest = 0, darkest = 255;
    for (int x = std::max(x0 + 1, area.left()); x < std::min(x1, area.right() + 1); ++x) {
        if (columnHasInk(gray, area, x, threshold))
            continue;
        int ground = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            ground = std::max(ground, int(gray.constScanLine(y)[x]));
        lightest = std::max(lightest, ground);
        darkest = std::min(darkest, ground);
    }
    return lightest <= darkest + kEvenGround;
}

// The pitch of a word's characters where they stand on one (every step between two neighbours'
// centres within 0.15 of the median step, over ten characters or more), otherwise 0. In a
// proportional font the steps differ by half and more between narrow and wide letters ("tally").
double monospacedRunPitch(const Word& word) {
    constexpr qsizetype kLeastCharacters = 10;
    constexpr double kStepSpread = 0.15;
    if (word.centres.size() < kLeastCharacters || word.centres.size() != word.starts.size())
        return 0;
    QList<double> steps;
    for (qsizetype i = 1; i < word.centres.size(); ++i)
        steps << word.centres[i] - word.centres[i - 1];
    QList<double> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    if (median <= 0)
        return 0;
    // A space the engine ran over is one step of about two pitches: it does not count against the
    // run, and is where the run is cut.
    qsizetype off = 0;
    for (double step : steps)
        off += std::abs(step - median) > kStepSpread * median && step < kSpaceStep * median;
    return off == 0 ? median : 0;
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
            // The blank between each two letters or digits of the word (not two digits), for the
            // gap that stands out among them.
            QList<int> letterGaps(word.symbols.size(), -1);
            if (!gray.isNull())
                for (qsizetype i = 1; i < word.symbols.size(); ++i) {
                    const QChar a = word.text.at(word.starts[i - 1]), b = word.text.at(word.starts[i]);
                    if (a.isLetterOrNumber() && b.isLetterOrNumber() && !(a.isDigit() && b.isDigit()))
                        letterGaps[i] = blankRun(gray, word.box, int(word.centres[i - 1]),
                                                 int(std::ceil(word.centres[i])));
                }
            // A word whose characters stand on one pitch is set in a monospaced font (a code span,
            // a path): a narrow letter's side bearings leave a blank as wide as a space there
            // ("tally-2025-01-31.ta r" at 2x), and only a step of well over one pitch between two
            // characters' centres is a space.
            const double runPitch = monospacedRunPitch(word);
            qsizetype from = 0;
            for (qsizetype i = 1; i <= word.symbols.size(); ++i) {
                if (i < word.symbols.size()) {
                    if (runPitch > 0 && word.centres[i] - word.centres[i - 1] < kSpaceStep * runPitch)
                        continue;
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
                    // A bracket opening after a letter or figure sits close to it unless a space
                    // parts them ("f(x)", "Protein (g)").
                    const QChar next = word.text.at(word.starts[i]);
                    const bool opening =
                        previous.isLetterOrNumber() && (next == QLatin1Char('(') || next == QLatin1Char('['));
                    const bool punctuation = !alphanumeric && !afterComma && !opening;
                    // Beside punctuation the engine's boxes alone split inline code ("--revert" read as
                    // "- - revert", ".tar" as ". tar"): there a space also needs a blank in the picture
                    // well wider than a letter's side bearings (check set prose 1.11 -> 0.65 %, the
                    // other two sets unchanged).
                    const bool measured = !gray.isNull() && (!punctuation || boxGap > limit);
                    // Between letters, measured once above.
                    const int inkGap = letterGaps[i] >= 0 ? letterGaps[i]
                                       : measured         ? blankRun(gray, word.box, int(word.centres[i - 1]),
                                                                     int(std::ceil(word.centres[i])))
                                                          : 0;
                    // A gap between letters a quarter of the height wide, at least four pixels and
                    // twice any other of the word's letter gaps, is a space the engine missed
                    // ("Paper size", "Developer tools" in 13-pixel dialogs); a letter with a wide
                    // side bearing ("resto re" at 2x) has neighbours almost as far apart.
                    const auto standsOut = [&] {
                        int widestOther = -1;
                        for (qsizetype j = 1; j < letterGaps.size(); ++j)
                            if (j != i)
                                widestOther = std::max(widestOther, letterGaps[j]);
                        return alphanumeric && widestOther >= 0 && inkGap >= kSpaceLeast &&
                               inkGap > height * kSpaceShare && inkGap >= 2 * widestOther;
                    };
                    // Boxes apart with next to no blank between the two letters in the picture are
                    // a box that missed part of its letter's ink ("Кажд ый": "ы"'s box starts 4 px
                    // right of "д"'s, the blank between them is 1 px).
                    const bool boxesApart =
                        boxGap > limit && !(letterGaps[i] >= 0 && inkGap < kLeastWordBlank);
                    const bool space =
                        opening ? inkGap > commaLimit
                        : punctuation
                            ? boxGap > limit && (!measured || inkGap > punctuationLimit)
                            : boxesApart || inkGap > (afterComma || letterToFigure ? commaLimit : inkLimit) ||
                                  standsOut();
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
// text does not. A zero stays where its glyph is drawn as one: narrower than a radio button's ring (a
// table's figure alone in the last column). Monospaced text (code, terminals) is left alone.
QList<Line> withoutWidgetMarks(const QList<Line>& lines, const QImage& gray) {
    static const QString marks = QStringLiteral("|\u00A5\u00A9\u00AE@Oo0[]()<>\u00AB\u00BBvV*{}fj_");
    // Between two words only what no sentence or table holds as a word of its own.
    static const QString betweenWords = QStringLiteral("|{}[]fj@_");
    QList<Line> result;
    const auto isRule = [](const Word& word) {
        return word.text.size() > 1 && word.text.count(QLatin1Char('_')) == word.text.size();
    };
    // A dash is drawn wider than tall: one boxed taller than wide is a field's border or a button's
    // rim read as one ("Replace with — color").
    const auto isUprightDash = [](const Word& word) {
        return word.text.size() == 1 && isDash(word.text.at(0)) && word.box.height() > word.box.width();
    };
    const auto isMark = [&](const Word& word) {
        return (word.text.size() == 1 && marks.contains(word.text.at(0))) || isRule(word) ||
               isUprightDash(word);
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
            const auto zero = [&] {
                return word.text.size() == 1 && QStringLiteral("0Oo").contains(word.text.at(0)) &&
                       drawnAsZero(word, 0, gray);
            };
            if (mark && spaceBefore && spaceAfter &&
                (edge || rule || isUprightDash(word) || betweenWords.contains(word.text.at(0))) && !zero())
                continue;
            kept << word;
        }
        if (!kept.isEmpty())
            result << kept;
    }
    return result;
}

} // namespace

// The character pitch when the text is monospaced, otherwise 0. Inside a word of a monospaced font
// the character centres are exactly one pitch apart; in a proportional font they are not, and the
// per-word averages scatter. Decided over the whole image: one monospaced-looking line among
// proportional ones is a coincidence.
double monospacePitch(const QList<Line>& lines, double leastConfidence) {
    QList<std::pair<double, double>> pitches; // each word's pitch, and the cells it spans
    for (const Line& line : lines)
        for (const Word& word : line)
            // Digits are of equal width in most proportional fonts too, so only words with letters count.
            if (word.centres.size() >= 3 && word.confidence >= leastConfidence &&
                std::any_of(word.text.begin(), word.text.end(), [](QChar c) { return c.isLetter(); }))
                pitches << std::pair{(word.centres.last() - word.centres.first()) / cellsAcross(word),
                                     cellsAcross(word)};
    if (pitches.size() < 4)
        return 0;
    std::sort(pitches.begin(), pitches.end());
    const double median = pitches[pitches.size() / 2].first;
    int close = 0;
    // Centres are whole pixels: a short word's span may be a pixel off ("job" at a pitch of 9, 9.5).
    for (const auto& [pitch, cells] : pitches)
        close += std::abs(pitch - median) <= std::max(median * 0.05, 1.0 / cells);
    // Measured: monospaced code has over 90 % of its words within 5 % of the median pitch, prose and
    // UI text in proportional fonts under 50 %.
    return close >= pitches.size() * 0.75 ? median : 0;
}

namespace {

// The share of `phases` (each a fraction of a cell) within a window of three tenths of a cell, the
// window wrapping around.
double shareInOneWindow(QList<double> phases) {
    if (phases.isEmpty())
        return 0;
    std::sort(phases.begin(), phases.end());
    const qsizetype n = phases.size();
    qsizetype most = 0;
    for (qsizetype i = 0, j = 0; i < n; ++i) {
        while (j < i + n && phases[j % n] + (j >= n ? 1.0 : 0.0) - phases[i] <= kCellWindow)
            ++j;
        most = std::max(most, j - i);
    }
    return double(most) / double(n);
}

} // namespace

double shareOnCells(const QList<Line>& lines, double pitch) {
    if (pitch <= 0)
        return 0;
    // Where within its cell each word's first character is centred, as a fraction of the pitch.
    QList<double> phases;
    for (const Line& line : lines)
        for (const Word& word : line)
            if (!word.centres.isEmpty())
                phases << std::fmod(word.centres.first(), pitch) / pitch;
    return shareInOneWindow(phases);
}

double shareOfColumnsOnCells(const QList<Line>& lines, double pitch, double leastConfidence) {
    if (pitch <= 0)
        return 0;
    // Not of words that start with a character of two cells, which the script models box loosely.
    // Words that start in a column where another does count once: a menu's shortcuts start in one
    // column in any font.
    std::map<qint64, double> columns; // the first start in each column of cells
    for (const Line& line : lines)
        for (const Word& word : line)
            if (!word.centres.isEmpty() && cellsTaken(word.text.front()) == 1 &&
                word.confidence >= leastConfidence)
                columns.emplace(std::llround(word.centres.first() / pitch), word.centres.first());
    // A few columns fall on any grid.
    if (qsizetype(columns.size()) < kLeastColumns)
        return 0;
    QList<double> phases;
    for (const auto& [column, start] : columns)
        phases << std::fmod(start, pitch) / pitch;
    return shareInOneWindow(phases);
}

QList<Line> correctedLines(const QList<Line>& read, const QImage& gray, double pitch, bool languageCorrection,
                           const QList<QRect>& frames) {
    QList<Line> corrected = withQuotesByShape(read, gray, pitch > 0);
    if (pitch > 0) {
        corrected = withDollarSignsByShape(corrected, gray);
        corrected = withLigaturesRead(corrected, gray, pitch);
        corrected = withMonospaceCellsChecked(corrected, gray, pitch);
        corrected = withSeparatorsByShape(corrected, gray);
        corrected = withStopMarksByShape(corrected, gray, pitch);
        // A terminal draws Chinese and Japanese punctuation in two cells as a proportional font draws
        // it full width.
        corrected = withFullWidthMarks(corrected);
    } else {
        corrected = withDashesByLength(corrected, gray);
        corrected = withMarksBelow(corrected, gray);
        corrected = withFullWidthMarks(withMiddleEllipsesFound(corrected, gray));
        corrected = withBulletsByShape(corrected, gray);
        corrected = withDecimalPointsFound(corrected, gray);
        corrected = withSeparatorsByShape(corrected, gray);
        corrected = withoutPhantomMarks(withGlyphsReadOnce(withoutFrameRims(corrected, frames)), gray);
        corrected = splitAtWideGaps(corrected, gray);
        corrected = withoutWidgetMarks(corrected, gray);
        corrected = withZerosInRowsOfNumbers(corrected, gray);
        corrected = withZerosByShape(corrected, gray);
        corrected = withOnesByShape(corrected, gray);
        corrected = withKeysByShape(corrected, gray);
        corrected = withShortcutKeysByShape(corrected, gray);
        if (languageCorrection)
            corrected = withLabelEllipses(corrected);
    }
    for (Line& line : corrected)
        for (Word& word : line) {
            word.text = withMonotonicGreek(withGreekMu(word.text));
            if (languageCorrection)
                word.text = withLowQuotesJoined(withShortcutNamesFixed(word.text));
        }
    return corrected;
}

QList<TextObservation> observationsOf(const QList<Line>& lines, double pitch, const QImage& gray,
                                      const RecognitionRequest& request, const TesseractTuning& tuning,
                                      const QList<QRect>& columnRules, double textHeight) {
    const QSize imageSize = gray.size();
    const bool cells = request.granularity == RecognitionRequest::Granularity::cells;
    // Cells come back without word boxes, so each is placed whole by its own centre. The cut at wide
    // gaps already keeps cells apart; placing single words by the header's column centres would move
    // the last words of a long left-aligned cell ("Freeze main | branch") into the next column.
    // Measured on twelve screen tables: 89 % of cells right with word boxes, 92 % without.
    const bool wordBoxes = !cells;
    // Columns the rows share: a cut there, however narrow the gap on one row.
    QList<Gutter> gutters;
    int gutterWidth = 2;
    if (cells) {
        QList<double> heights;
        for (const Line& line : lines)
            heights << medianWordHeight(line);
        std::sort(heights.begin(), heights.end());
        if (!heights.isEmpty()) {
            gutterWidth = std::max(2, int(std::lround(kGutterFactor * heights[heights.size() / 2])));
            gutters = sharedGutters(lines, gutterWidth);
        }
        // A grid's vertical rule parts two cells however close the text comes to it (a right-aligned
        // figure against the rule, the next column's text a few pixels after it).
        for (const QRect& rule : columnRules)
            gutters.append({rule.left(), rule.right()});
    }
    // Indentation in character cells, counted from the first character of the least indented line.
    double leftmost = std::numeric_limits<double>::infinity();
    const bool indents = request.keepsIndentation && pitch > 0 && !cells;
    if (indents)
        for (const Line& line : lines)
            if (!line.isEmpty() && !line.first().centres.isEmpty())
                leftmost = std::min(leftmost, line.first().centres.first());
    // Ink is at or below Otsu's grey; columnHasInk takes the grey below which a pixel is ink.
    const int threshold = cells && !gray.isNull() ? otsuThreshold(gray) + 1 : 0;
    QList<TextObservation> observations;
    QList<QList<QRect>> rows; // in cells: each line's cells, in the order of the observations
    const double phase = pitch > 0 ? gridPhase(lines, pitch) : 0;
    for (const Line& line : lines) {
        if (cells)
            rows.append(QList<QRect>{});
        // A script model now and then boxes a line's words far taller than their ink (Korean words of
        // 13 pixels boxed 24 and 32 tall): then the picture's typical line of text is the measure.
        double lineHeight = medianWordHeight(line);
        if (textHeight > 0)
            lineHeight = std::min(lineHeight, kTallestLine * textHeight);
        const int indent = indents && !line.isEmpty() && !line.first().centres.isEmpty()
                               ? int(std::lround((line.first().centres.first() - leftmost) / pitch))
                               : 0;

        QList<int> spaces(line.size(), 1);
        qsizetype fragmentStart = 0;
        for (qsizetype i = 0; i <= line.size(); ++i) {
            const bool end = i == line.size();
            const int gap = end || i == 0 ? 0 : line[i].box.left() - line[i - 1].box.right() - 1;
            if (!end && i > 0) {
                const Word& before = line[i - 1];
                const Word& after = line[i];
                // Between two letters or figures of proportional text, over both characters' boxes:
                // the engine's boxes of Latin letters stray from their ink (a "t" boxed 136-146, its
                // ink at 134-138, before "400"), and from the centres the blank seen was half the
                // space. So where its boxes of two letters are out of order (a "1" boxed far into the
                // next word's "A"). Not beside punctuation, whose side bearings leave a blank as wide
                // as a space within a word ("$HOME/." "local"), nor beside characters of two cells,
                // which the script models box more loosely still: there between their centres.
                const bool letters = !before.symbols.isEmpty() && !after.symbols.isEmpty() &&
                                     before.text.back().isLetterOrNumber() &&
                                     after.text.front().isLetterOrNumber();
                const bool disordered = letters && !before.centres.isEmpty() && !after.centres.isEmpty() &&
                                        after.centres.first() <= before.centres.last() + 1;
                const bool overBoxes =
                    disordered || (letters && pitch == 0 && cellsTaken(before.text.back()) == 1 &&
                                   cellsTaken(after.text.front()) == 1);
                const int blank =
                    before.centres.isEmpty() || after.centres.isEmpty() ? 0
                    : overBoxes
                        ? blankRun(gray, before.box.united(after.box), before.symbols.last().left() - 1,
                                   after.symbols.first().right() + 1)
                        : blankRun(gray, before.box.united(after.box), int(before.centres.last()),
                                   int(std::ceil(after.centres.first())));
                const bool evenGround =
                    !isTwoPartSign(after) || before.centres.isEmpty() || after.centres.isEmpty() ||
                    groundIsEven(gray, before.box.united(after.box), int(before.centres.last()),
                                 int(std::ceil(after.centres.first())));
                const int cellsBlank =
                    pitch > 0 && !before.centres.isEmpty() && !after.centres.isEmpty()
                        ? blankCells(gray, before.box.united(after.box), int(before.centres.last()),
                                     int(std::ceil(after.centres.first())), pitch, phase)
                        : 0;
                spaces[i] = spacesBetween(before, after, pitch, lineHeight, blank, cellsBlank, evenGround);
            }
            // Two numbers side by side are two cells at a smaller gap: right-aligned columns of
            // figures come close to each other, and no cell holds two numbers apart by a space.
            // The exception is a number grouped by spaces ("1 250 м", "2 940,00"): one to three digits,
            // then a group of exactly three.
            const bool numbers = i > 0 && !end && isNumber(line[i - 1].text) && isNumber(line[i].text) &&
                                 !digitGroups(line[i - 1].text, line[i].text);
            const double factor =
                numbers ? std::min(tuning.cellGapFactor, kNumberGapFactor) : tuning.cellGapFactor;
            const bool split = cells && i > 0 && !end &&
                               ((gap > factor * lineHeight &&
                                 blankBetween(gray, threshold, line[i - 1], line[i]) > factor * lineHeight) ||
                                gutterBetween(gutters, line[i - 1], line[i], gutterWidth) ||
                                ruleBetween(columnRules, line[i - 1], line[i]));
            if (end || split) {
                const Line fragment = line.mid(fragmentStart, i - fragmentStart);
                observations.append(observationOf(fragment, spaces.data() + fragmentStart, imageSize,
                                                  wordBoxes, fragmentStart == 0 ? indent : 0));
                if (cells)
                    rows.last() << boxOf(fragment);
                fragmentStart = i;
            }
        }
    }
    if (cells)
        widenToColumns(observations, rows, imageSize, gutterWidth, columnRules);
    return observations;
}

} // namespace morvale
