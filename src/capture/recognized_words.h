#pragma once

// What the recognizer reads, before it becomes observations: lines of words with the place of
// every character, in the captured image's pixels.

#include <QList>
#include <QRect>
#include <QString>

#include <algorithm>
#include <utility>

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

// The box around all of a line's words.
inline QRect boxOf(const Line& words) {
    QRect box;
    for (const Word& word : words)
        box = box.isNull() ? word.box : box.united(word.box);
    return box;
}

// The text of character `i` of `word`, as its `starts` part the text.
inline QString characterOf(const Word& word, qsizetype i) {
    const qsizetype end = i + 1 < word.starts.size() ? word.starts[i + 1] : word.text.size();
    return word.text.mid(word.starts[i], end - word.starts[i]);
}

// Han, kana, Hangul and their full-width punctuation: characters with no Latin lookalikes, which the
// engine boxes loosely and cuts into words anywhere; the English model boxes its guesses at them as
// wide as it likes.
inline bool hasIdeographs(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const QChar::Script script = c.script();
        return script == QChar::Script_Han || script == QChar::Script_Hiragana ||
               script == QChar::Script_Katakana || script == QChar::Script_Hangul ||
               (c.unicode() >= 0x3000 && c.unicode() <= 0x303f) ||
               (c.unicode() >= 0xff00 && c.unicode() <= 0xffef);
    });
}

// A word written in capitals (two or more, no small letter or figure): "HDMI", "NOTEBOOK_CACHE_DIR".
inline bool inCapitals(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() || c.isLower(); }) &&
           std::count_if(text.begin(), text.end(), [](QChar c) { return c.isUpper(); }) > 1;
}

// `lines` with each one-character glyph of a word not written in capitals replaced by what
// `drawnAs(word, i)` gives for character `i`, where it gives a character (a null one keeps the
// reading): the stages that tell a glyph the engine misread by its shape. A word in capitals keeps
// its letters, as it may be inline code or a name ("HDMI", "NOTEBOOK_CACHE_DIR").
template <typename DrawnAs> QList<QList<Word>> withGlyphsRedrawn(QList<QList<Word>> lines, DrawnAs drawnAs) {
    for (QList<Word>& line : lines)
        for (Word& word : line) {
            if (inCapitals(word.text))
                continue;
            for (qsizetype i = 0; i < word.starts.size(); ++i)
                if (characterOf(word, i).size() == 1)
                    if (const QChar drawn = drawnAs(std::as_const(word), i); !drawn.isNull())
                        word.text[word.starts[i]] = drawn;
        }
    return lines;
}

// A letter of a script other than Latin: Cyrillic, Greek, Han, kana, Hangul.
inline bool beyondLatinScript(QChar c) {
    return c.isLetter() && c.script() != QChar::Script_Latin && c.script() != QChar::Script_Common &&
           c.script() != QChar::Script_Inherited;
}

} // namespace morvale
