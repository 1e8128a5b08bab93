#include "label_ellipses.h"

#include <algorithm>

namespace morvale {

namespace {

constexpr int kMostLabelWords = 4;
// A gap between two words of at least this many line heights parts two labels (a menu entry and its
// shortcut, two buttons); a space between words of one label is a third of the height or less. The
// longest entry of a GTK menu comes within 0.6 heights of its shortcut ("Rechercher et remplacer…").
constexpr double kLabelGap = 0.5;

double medianHeight(const Line& line) {
    QList<int> heights;
    for (const Word& word : line)
        heights << word.box.height();
    std::sort(heights.begin(), heights.end());
    return heights.isEmpty() ? 0 : heights[heights.size() / 2];
}

bool endsInThreePoints(const Word& word) {
    const QString& text = word.text;
    const qsizetype n = text.size();
    return n >= 4 && text.endsWith(QLatin1String("...")) && text.at(n - 4).isLetter() &&
           word.symbols.size() == word.starts.size() && word.centres.size() == word.starts.size() &&
           word.starts.size() >= 3 && word.starts.last() == n - 1 &&
           word.starts[word.starts.size() - 2] == n - 2 && word.starts[word.starts.size() - 3] == n - 3;
}

// The three points' symbols become the one character's.
void writeEllipsis(Word& word) {
    const qsizetype n = word.text.size(), k = word.starts.size();
    word.text.replace(n - 3, 3, QChar(0x2026));
    QRect united = word.symbols[k - 3] | word.symbols[k - 2] | word.symbols[k - 1];
    word.symbols.resize(k - 2);
    word.symbols.last() = united;
    word.centres.resize(k - 2);
    word.centres.last() = (united.left() + united.right() + 1) / 2.0;
    word.starts.resize(k - 2);
}

} // namespace

QList<Line> withLabelEllipses(QList<Line> lines) {
    for (Line& line : lines) {
        const double gap = kLabelGap * medianHeight(line);
        const auto partedAt = [&](qsizetype i) { // a label ends before word i
            return i <= 0 || i >= line.size() || line[i].box.left() - line[i - 1].box.right() - 1 >= gap;
        };
        qsizetype labelStart = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (partedAt(i))
                labelStart = i;
            if (partedAt(i + 1) && i - labelStart + 1 <= kMostLabelWords && endsInThreePoints(line[i]))
                writeEllipsis(line[i]);
        }
    }
    return lines;
}

} // namespace morvale
