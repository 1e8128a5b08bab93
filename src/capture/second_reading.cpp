#include "second_reading.h"

#include "accent_marks.h"
#include "engine_reading.h"
#include "picture_ink.h"

#include <tesseract/publictypes.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace morvale {

namespace {

// The rows a line's words share and its columns: the median of its words' tops and bottoms, as one
// tall or misplaced box (a character boxed with its neighbour's line) would stretch a union.
QRect boxOf(const Line& line) {
    if (line.isEmpty())
        return {};
    QList<int> tops, bottoms;
    int left = line.first().box.left(), right = line.first().box.right();
    for (const Word& word : line) {
        tops << word.box.top();
        bottoms << word.box.bottom();
        left = std::min(left, word.box.left());
        right = std::max(right, word.box.right());
    }
    std::sort(tops.begin(), tops.end());
    std::sort(bottoms.begin(), bottoms.end());
    return QRect(QPoint(left, tops[tops.size() / 2]), QPoint(right, bottoms[bottoms.size() / 2]));
}

bool hasLetterOutsideAscii(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7f && c.isLetter(); });
}

// A word read by a script's model that is Latin-script text in disguise: letters of the script
// beside figures or the signs of shortcuts, paths and code ("Сігі+М" for "Ctrl+N", "(υτς1-02:00)").
bool looksLikeLatinText(const QString& text) {
    static const QString signs = QStringLiteral("+/\\_=#@<>{}[]|~^*&%0123456789");
    return hasLetterOutsideAscii(text) &&
           std::any_of(text.begin(), text.end(), [](QChar c) { return signs.contains(c); });
}

bool isAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0x7f; });
}

// Which of two readings of one word stays: true for the second.
using Choice = std::function<bool(const Word& first, const Word& again)>;

// Another script: its model's word stays unless it is Latin text in disguise, or the English model
// was all but sure of an ASCII word the other was not ("PDF" 95 against "РСР" 58). The English
// model's confidences in words of another script stay far below that (0 to 80).
bool keepsScriptWord(const Word& first, const Word& again) {
    if (!isAscii(first.text))
        return true;
    if (looksLikeLatinText(again.text))
        return false;
    return !(first.confidence >= 90 && again.confidence < 70);
}

bool overlaps(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && a.right() >= b.left() && a.top() <= b.bottom() && a.bottom() >= b.top();
}

// Each word of the first reading against the words of the second whose middle lies in it: one
// word, or the pieces the second reading cut it into. `keepsAgain` chooses, the pieces counting as
// one word as sure as the least sure of them. Words of the second reading that lie in no word of the
// first stay. `withUncovered`: `first` is the same line as `again`, and its words where `again` has
// nothing are kept as well.
Line surerWords(const Line& first, const Line& again, Choice keepsAgain, bool withUncovered) {
    std::vector<qsizetype> owner(size_t(again.size()), -1);
    for (qsizetype i = 0; i < again.size(); ++i)
        for (qsizetype j = 0; j < first.size() && owner[size_t(i)] < 0; ++j)
            if (first[j].box.contains(again[i].box.center()))
                owner[size_t(i)] = j;
    Line merged;
    for (qsizetype j = 0; j < first.size(); ++j) {
        Line pieces;
        for (qsizetype i = 0; i < again.size(); ++i)
            if (owner[size_t(i)] == j)
                pieces << again[i];
        if (pieces.isEmpty()) {
            const bool covered = std::any_of(again.begin(), again.end(),
                                             [&](const Word& w) { return overlaps(w.box, first[j].box); });
            if (withUncovered && !covered)
                merged << first[j];
            continue;
        }
        Word joined = pieces.first();
        for (qsizetype k = 1; k < pieces.size(); ++k) {
            joined.text += pieces[k].text;
            joined.confidence = std::min(joined.confidence, pieces[k].confidence);
        }
        // Pieces that leave part of the word unread do not replace it ("(Invoice." for
        // "(Invoice.java:118)"), nor pieces that read part of it twice ("TALLY_LOG" and
        // "_LOG_LEVEL" for "TALLY_LOG_LEVEL").
        const int spanned = pieces.last().box.right() - pieces.first().box.left() + 1;
        // (A script model's boxes overlap too much to tell: its pieces are taken as they come.)
        bool twice = false;
        for (qsizetype k = 1; withUncovered && k < pieces.size(); ++k) {
            const int overlap = pieces[k - 1].box.right() - pieces[k].box.left() + 1;
            twice = twice || 3 * overlap > std::min(pieces[k - 1].box.width(), pieces[k].box.width());
        }
        if (5 * spanned >= 4 * first[j].box.width() && !twice && keepsAgain(first[j], joined))
            merged << pieces;
        else
            merged << first[j];
    }
    for (qsizetype i = 0; i < again.size(); ++i)
        if (owner[size_t(i)] < 0)
            merged << again[i];
    std::stable_sort(merged.begin(), merged.end(),
                     [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
    return merged;
}

} // namespace

Line withAccentsRead(const Line& first, const Line& again, const QImage& gray) {
    const std::optional<LineInk> ink = lineInk(first, gray, otsuThreshold(gray));
    // The reading that accounts for the marks the picture shows over and under the word stays; when
    // both or neither do, the surer one. The English model reads shortcuts and identifiers
    // ("Ctrl+Z", "2025.ods") that the Latin-script one garbles, often into accented letters.
    auto keepsAgain = [&](const Word& firstWord, const Word& again) {
        if (ink) {
            const InkMarks marks = marksIn(gray, firstWord.box, *ink);
            const bool firstFits = accountsFor(firstWord.text, marks);
            const bool againFits = accountsFor(again.text, marks);
            if (firstFits != againFits)
                return againFits;
        }
        return again.confidence > firstWord.confidence;
    };
    return surerWords(first, again, keepsAgain, true);
}

QList<Line> withSurerWords(const QList<Line>& first, const QList<Line>& again) {
    Line all;
    for (const Line& line : first)
        all << line;
    QList<Line> merged;
    for (const Line& line : again)
        merged << surerWords(all, line, keepsScriptWord, false);
    return merged;
}

QRect lineArea(const QList<Line>& lines, qsizetype index, double scale, const QSize& scaledSize) {
    const QRect box = boxOf(lines[index]);
    if (box.isNull())
        return {};
    // Accents over capitals reach about a third of the line's height above its words' boxes.
    const double margin = 0.35 * box.height();
    double top = box.top() - margin;
    double bottom = box.bottom() + 1 + margin;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRect other = boxOf(lines[i]);
        if (i == index || other.isNull() || other.right() < box.left() || other.left() > box.right())
            continue;
        if (other.bottom() < box.top())
            top = std::max(top, (other.bottom() + 1 + box.top()) / 2.0);
        else if (other.top() > box.bottom())
            bottom = std::min(bottom, (box.bottom() + 1 + other.top()) / 2.0);
    }
    const int horizontal = int(std::lround(margin * scale));
    const QRect area(QPoint(int(std::lround(box.left() * scale)) - horizontal, int(std::lround(top * scale))),
                     QPoint(int(std::lround((box.right() + 1) * scale)) + horizontal - 1,
                            int(std::lround(bottom * scale)) - 1));
    return area.intersected(QRect(QPoint(0, 0), scaledSize));
}

QList<Line> withLinesReadAgain(const QList<Line>& lines, const QList<qsizetype>& which,
                               const PreparedPicture& picture, tesseract::TessBaseAPI& engine) {
    QList<Line> result = lines;
    for (const qsizetype index : which) {
        const QRect area = lineArea(lines, index, picture.scale, picture.gray.size());
        if (area.isEmpty())
            continue;
        // Read as a block, not as a single line: the engine then places each character by its ink,
        // where a single line gets boxes as tall as the area. The engine may cut the line in two
        // (at underscores, at a change of size) and the area may catch a sliver of the line above
        // or below: the words whose middle lies within the first reading's rows are the line's.
        const std::optional<QList<Line>> read = readArea(picture, area, engine, tesseract::PSM_SINGLE_BLOCK);
        if (!read)
            continue;
        const QRect rows = boxOf(lines[index]);
        Line again;
        for (const Line& line : *read)
            for (const Word& word : line)
                if (word.box.center().y() >= rows.top() && word.box.center().y() <= rows.bottom())
                    again << word;
        std::sort(again.begin(), again.end(),
                  [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
        if (again.isEmpty())
            continue;
        result[index] = withAccentsRead(lines[index], again, picture.unscaled);
    }
    return result;
}

} // namespace morvale
