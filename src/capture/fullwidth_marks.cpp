#include "fullwidth_marks.h"

#include <utility>
#include <vector>

namespace morvale {

namespace {

QChar fullWidth(QChar c) {
    return QChar(char16_t(c.unicode() - 0x21 + 0xFF01));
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
