#pragma once

// A line of recognised words as text, its words parted by single spaces: what the tests of the
// stages that rewrite words compare.

#include "capture/recognized_words.h"

#include <QStringList>

namespace morvale::testing {

inline QString textOf(const Line& line) {
    QStringList words;
    for (const Word& word : line)
        words << word.text;
    return words.join(QLatin1Char(' '));
}

// The words of all `lines` in turn, parted by single spaces.
inline QString textOf(const QList<Line>& lines) {
    QStringList words;
    for (const Line& line : lines)
        for (const Word& word : line)
            words << word.text;
    return words.join(QLatin1Char(' '));
}

} // namespace morvale::testing
