#pragma once

// What the recognizer reads, before it becomes observations: lines of words with the place of
// every character, in the captured image's pixels.

#include <QList>
#include <QRect>
#include <QString>

namespace morvale {

struct Word {
    QString text;
    QRect box;                // in the original image's pixels
    QList<double> centres;    // horizontal centre of each character, same pixels
    QList<QRect> symbols;     // each character's box
    QList<qsizetype> starts;  // where each character's text starts in `text`
    bool spaceBefore = false; // cut off the previous word at a space seen in the picture
    double baseline = 0;      // the line's baseline, same pixels (0: not known)
    double confidence = 100;  // the engine's confidence in the word, 0 to 100
};

using Line = QList<Word>;

} // namespace morvale
