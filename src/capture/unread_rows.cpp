#include "unread_rows.h"

#include "picture_ink.h"
#include "script_detection.h"

#include <algorithm>

namespace morvale {

QList<QRect> rowsLeftUnread(const QList<Line>& lines, const PreparedPicture& picture, double pitch) {
    const QImage& gray = picture.unscaled;
    const double height = picture.textHeight;
    QList<QRect> unread;
    if (gray.isNull() || height <= 0)
        return unread;
    const int threshold = otsuThreshold(gray);
    for (const auto& row : picture.rows) {
        // Named apart: a lambda cannot take in a structured binding's names.
        const int first = row.first, last = row.second;
        const int rows = last - first + 1;
        if (rows < height * 0.6 || rows > height * 1.6)
            continue;
        const bool read = std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
            return std::any_of(line.begin(), line.end(), [&](const Word& word) {
                const int centre = word.box.center().y();
                return centre >= first - 2 && centre <= last + 2;
            });
        });
        if (read)
            continue;
        const QRect band(0, first, gray.width(), rows);
        int left = -1, right = -1;
        for (int x = 0; x < gray.width(); ++x)
            if (columnHasInk(gray, band, x, threshold + 1)) {
                left = left < 0 ? x : left;
                right = x;
            }
        if (left >= 0 && right - left + 1 >= (pitch > 0 ? 0.4 * pitch : 2 * height))
            unread << QRect(QPoint(left, first), QPoint(right, last));
    }
    return unread;
}

QList<std::pair<qsizetype, QRect>> spansLeftUnread(const QList<Line>& lines, const PreparedPicture& picture,
                                                   double pitch) {
    const QImage& gray = picture.unscaled;
    QList<std::pair<qsizetype, QRect>> unread;
    if (gray.isNull() || pitch <= 0)
        return unread;
    const int threshold = otsuThreshold(gray);
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        if (line.isEmpty())
            continue;
        // The rows the line's words share, so that the lines above and below stay out of it.
        int top = line.first().box.top(), bottom = line.first().box.bottom();
        for (const Word& word : line) {
            top = std::max(top, word.box.top());
            bottom = std::min(bottom, word.box.bottom());
        }
        // Read with the rows of all of them, where its letters' tops and tails lie.
        const QRect outer = boxOf(line);
        if (bottom < top)
            continue;
        const QRect band(0, top, gray.width(), bottom - top + 1);
        // Columns within half a cell of a word are the word's.
        const auto covered = [&](int x) {
            return std::any_of(line.begin(), line.end(), [&](const Word& word) {
                return x >= word.box.left() - pitch / 2 && x <= word.box.right() + pitch / 2;
            });
        };
        int left = -1, right = -1;
        const auto close = [&] {
            if (left >= 0 && right - left + 1 >= 2 * pitch)
                unread.append({l, QRect(QPoint(left, outer.top()), QPoint(right, outer.bottom()))});
            left = right = -1;
        };
        for (int x = 0; x < gray.width(); ++x) {
            if (covered(x)) {
                close();
                continue;
            }
            if (!columnHasInk(gray, band, x, threshold + 1)) {
                // A blank of a cell or more ends the run: two words apart are two spans.
                if (right >= 0 && x - right > pitch)
                    close();
                continue;
            }
            left = left < 0 ? x : left;
            right = x;
        }
        close();
    }
    return unread;
}

Line legibleWords(const QList<Line>& found) {
    // A word of a bitmap terminal font read alone comes back as sure as 45 ("int" in xterm's 6x13);
    // what the engine makes of a stray mark, under 10.
    constexpr double kLegibleConfidence = 40;
    Line words;
    for (const Line& line : found)
        for (const Word& word : line)
            if (std::any_of(word.text.begin(), word.text.end(),
                            [](QChar c) { return c.isLetterOrNumber(); }) &&
                word.confidence >= kLegibleConfidence)
                words << word;
    return words;
}

QList<Line> withRowRead(QList<Line> lines, const QList<Line>& found, bool monospaced) {
    // Signs the engine is unsure of are its guesses at what it could not read, and go (an ellipsis
    // read as ":、" after "段落").
    const auto legible = [&](const Word& word) {
        return std::any_of(word.text.begin(), word.text.end(), [&](QChar c) {
            return c.isLetterOrNumber() || (monospaced && QStringLiteral("{}()[]").contains(c));
        });
    };
    Line words;
    for (const Line& line : found)
        for (const Word& word : line)
            if (legible(word) || word.confidence >= kMixedScriptConfidence)
                words << word;
    if (std::none_of(words.begin(), words.end(), legible) || meanConfidence({words}) < kOtherScriptConfidence)
        return lines;
    std::sort(words.begin(), words.end(),
              [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
    const int top = words.first().box.center().y();
    const auto after = std::find_if(lines.begin(), lines.end(), [&](const Line& line) {
        return !line.isEmpty() && line.first().box.center().y() > top;
    });
    lines.insert(after, words);
    return lines;
}

} // namespace morvale
