#include "fullwidth_marks.h"

#include <utility>
#include <vector>

namespace morvale {

namespace {

constexpr QChar kEllipsis(0x2026);

QChar fullWidth(QChar c) {
    return QChar(char16_t(c.unicode() - 0x21 + 0xFF01));
}

// The ellipsis in place of each run of two to six stops and colons that follows a Chinese or Japanese
// character in `word`, or starts it after `before` (two ellipses for more than three), the run's boxes
// joined into its first.
void withEllipses(Word& word, QChar before) {
    static const QString dots = QStringLiteral(".:\uFF0E\uFF1A");
    // The characters' boxes are kept in step where there is one box per character of the text;
    // otherwise (a character of two code units) the word is left as read.
    const bool boxes = word.starts.size() == word.text.size() && word.symbols.size() == word.text.size() &&
                       word.centres.size() == word.text.size();
    if (!boxes && !word.starts.isEmpty())
        return;
    for (qsizetype i = 0; i < word.text.size(); ++i) {
        if (!writtenWithoutSpaces(i > 0 ? word.text[i - 1] : before) || !dots.contains(word.text[i]))
            continue;
        qsizetype end = i;
        while (end < word.text.size() && dots.contains(word.text[end]))
            ++end;
        const qsizetype run = end - i;
        if (run < 2 || run > 6)
            continue;
        const QString ellipsis = run > 3 ? QString(2, kEllipsis) : QString(kEllipsis);
        word.text.replace(i, run, ellipsis);
        if (boxes) {
            QRect joined = word.symbols[i];
            for (qsizetype k = i + 1; k < end; ++k)
                joined = joined.united(word.symbols[k]);
            const qsizetype removed = run - ellipsis.size();
            word.symbols.remove(i + ellipsis.size(), removed);
            word.centres.remove(i + ellipsis.size(), removed);
            word.starts.remove(i + ellipsis.size(), removed);
            for (qsizetype k = i; k < i + ellipsis.size(); ++k) {
                word.symbols[k] = joined;
                word.centres[k] = joined.center().x();
            }
            for (qsizetype k = 0; k < word.starts.size(); ++k)
                word.starts[k] = k;
        }
        i += ellipsis.size() - 1;
    }
}

// Moves the ellipses that begin word `w` of `line` to the end of the word before; returns 1 when
// that left word `w` empty and it was removed, else 0.
qsizetype joinLeadingEllipses(Line& line, qsizetype w) {
    Word& word = line[w];
    Word& previous = line[w - 1];
    qsizetype n = 0;
    while (n < word.text.size() && word.text[n] == kEllipsis)
        ++n;
    const bool boxes =
        word.starts.size() == word.text.size() && previous.starts.size() == previous.text.size() &&
        word.symbols.size() == word.text.size() && previous.symbols.size() == previous.text.size() &&
        word.centres.size() == word.text.size() && previous.centres.size() == previous.text.size();
    if (!boxes && !(word.starts.isEmpty() && previous.starts.isEmpty()))
        return 0;
    previous.text += word.text.left(n);
    word.text.remove(0, n);
    if (boxes) {
        for (qsizetype k = 0; k < n; ++k) {
            previous.starts << previous.starts.size();
            previous.symbols << word.symbols[k];
            previous.centres << word.centres[k];
            previous.box = previous.box.united(word.symbols[k]);
        }
        word.symbols.remove(0, n);
        word.centres.remove(0, n);
        word.starts.remove(0, n);
        for (qsizetype k = 0; k < word.starts.size(); ++k)
            word.starts[k] = k;
        if (!word.symbols.isEmpty()) {
            word.box = word.symbols.first();
            for (const QRect& symbol : word.symbols)
                word.box = word.box.united(symbol);
        }
    }
    if (!word.text.isEmpty())
        return 0;
    line.removeAt(w);
    return 1;
}

} // namespace

bool writtenWithoutSpaces(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) ||
           (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFF60);
}

QList<Line> withFullWidthMarks(QList<Line> lines) {
    static const QString stops = QStringLiteral(",:;?!");
    for (Line& line : lines) {
        for (qsizetype w = 0; w < line.size(); ++w) {
            const bool afterIdeograph =
                w > 0 && !line[w - 1].text.isEmpty() && writtenWithoutSpaces(line[w - 1].text.back());
            withEllipses(line[w], afterIdeograph ? line[w - 1].text.back() : QChar());
            // An ellipsis the engine cut off its word goes back to it, as it is set: with no space.
            if (afterIdeograph && line[w].text.startsWith(kEllipsis))
                w -= joinLeadingEllipses(line, w);
        }
        // The line's characters in order, across its words.
        std::vector<std::pair<qsizetype, qsizetype>> at;
        for (qsizetype w = 0; w < line.size(); ++w)
            for (qsizetype k = 0; k < line[w].text.size(); ++k)
                at.emplace_back(w, k);
        auto charAt = [&](size_t i) { return line[at[i].first].text[at[i].second]; };
        auto setAt = [&](size_t i, QChar c) { line[at[i].first].text[at[i].second] = c; };
        for (size_t i = 1; i < at.size(); ++i) {
            const QChar c = charAt(i);
            if (stops.contains(c) && writtenWithoutSpaces(charAt(i - 1))) {
                setAt(i, fullWidth(c));
                continue;
            }
            if (c != QLatin1Char('(') || !writtenWithoutSpaces(charAt(i - 1)))
                continue;
            size_t close = i + 1;
            while (close < at.size() && charAt(close) != QLatin1Char(')') &&
                   charAt(close) != QLatin1Char('('))
                ++close;
            if (close >= at.size() || charAt(close) != QLatin1Char(')') || close == i + 1)
                continue;
            if (close + 1 < at.size() && charAt(close + 1).isLetterOrNumber() &&
                !writtenWithoutSpaces(charAt(close + 1)))
                continue;
            setAt(i, fullWidth(c));
            setAt(close, fullWidth(QLatin1Char(')')));
        }
    }
    return lines;
}

} // namespace morvale
