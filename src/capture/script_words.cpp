#include "script_words.h"

#include "picture_ink.h"
#include "script_detection.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace morvale {

namespace {

// The median height of the characters read as capitals and figures: how tall the text's Latin
// glyphs are drawn. 0 when there are too few to tell.
int capitalHeight(const QList<Line>& lines) {
    QList<int> heights;
    for (const Line& line : lines)
        for (const Word& word : line)
            for (qsizetype i = 0; i < word.symbols.size() && i < word.starts.size(); ++i) {
                const QChar c = word.starts[i] < word.text.size() ? word.text[word.starts[i]] : QChar();
                if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
                    heights << word.symbols[i].height();
            }
    if (heights.size() < 5)
        return 0;
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    return heights[heights.size() / 2];
}

// A character boxed as an ideograph is: as wide as the capitals are tall, and taller than they are
// by a sixth or more. Han, kana and Hangul fill a square as high as the line; "W" and "m" are wide
// but short, "g" and "j" tall but narrow.
bool boxedAsIdeograph(const QRect& box, int capitals) {
    return capitals > 0 && box.width() >= capitals && box.height() * 6 >= capitals * 7;
}

// The share of the columns of `box` that cross kIdeographStrokes strokes or more: runs of ink one
// above the other. Latin letters and figures have three at most ("e", "8", "B", "g"), four under an
// accent ("é", "ộ"); Han and Hangul characters stack more ("東", "울") across much of their width.
double shareOfManyStrokes(const QImage& gray, const QRect& box, int threshold) {
    const QRect inside = box.intersected(gray.rect());
    if (inside.isEmpty())
        return 0;
    int many = 0;
    for (int x = inside.left(); x <= inside.right(); ++x) {
        int runs = 0;
        bool inInk = false;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const bool ink = gray.constScanLine(y)[x] <= threshold;
            runs += ink && !inInk;
            inInk = ink;
        }
        many += runs >= kIdeographStrokes;
    }
    return double(many) / inside.width();
}

// Letters of Cyrillic and Greek that Latin ones look like, which their models read Latin words in
// ("Когеа" for "Korea" at 90). A reading in these letters alone is as likely Latin text.
bool latinLookalike(QChar c) {
    static const QString letters = QStringLiteral("АВЕЅІЈКМНОРСТУХаеорсухіјѕһԁгпитмб"
                                                  "ΑΒΕΖΗΙΚΜΝΟΡΤΥΧοινκρυχαεητγ");
    return letters.contains(c);
}

// The signs of code, paths and shortcuts.
bool signOfCode(QChar c) {
    static const QString signs = QStringLiteral("+/\\_=#@<>{}[]()|~^*&%:;$\"`");
    return signs.contains(c);
}

// A word as Cyrillic and Greek words are read in Latin lookalikes: three characters or more, two
// thirds of them letters ("A8nva" for "Αθήνα"), no sign of code.
bool wordOfLetters(const QString& text) {
    const qsizetype letters = std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    return text.size() >= 3 && 3 * letters >= 2 * text.size() &&
           std::none_of(text.begin(), text.end(), signOfCode);
}

// Whether a script model's reading of a word is of its own script, not Latin text it spelled in its
// letters.
bool writtenInAnotherScript(const QString& text) {
    bool lookalikesOnly = true;
    bool cyrillic = false;
    bool greek = false;
    for (const QChar c : text) {
        if (c.isLetter() && !beyondLatinScript(c))
            return false;
        if (cyrillicGuessAtLatin(c))
            return false;
        cyrillic = cyrillic || c.script() == QChar::Script_Cyrillic;
        greek = greek || c.script() == QChar::Script_Greek;
        // Marks aside: "Ό" looks like "O" as "Ο" does.
        lookalikesOnly =
            lookalikesOnly &&
            (!c.isLetter() ||
             latinLookalike(c.decompositionTag() == QChar::NoDecomposition ? c : c.decomposition().at(0)));
    }
    const bool codeLike =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() || signOfCode(c); });
    return std::any_of(text.begin(), text.end(), beyondLatinScript) && !(cyrillic && greek) &&
           !((cyrillic || greek) && (codeLike || lookalikesOnly));
}

} // namespace

ScriptWordCandidates scriptWordCandidates(const QList<Line>& lines, const QList<QRect>& smallCapitals,
                                          const QImage& gray, bool monospaced) {
    const int threshold = gray.isNull() ? 0 : otsuThreshold(gray);
    ScriptWordCandidates found;
    const int capitals = capitalHeight(lines);
    for (qsizetype l = 0; l < lines.size(); ++l)
        for (qsizetype w = 0; w < lines[l].size(); ++w) {
            const Word& word = lines[l][w];
            // The English model reads Hangul as figures, too ("148" for "서울").
            if (std::none_of(word.text.begin(), word.text.end(),
                             [](QChar c) { return c.isLetterOrNumber(); }) ||
                std::any_of(word.text.begin(), word.text.end(), beyondLatinScript))
                continue;
            const qsizetype square =
                std::count_if(word.symbols.begin(), word.symbols.end(),
                              [&](const QRect& box) { return boxedAsIdeograph(box, capitals); });
            const double share = gray.isNull() ? 0 : shareOfManyStrokes(gray, word.box, threshold);
            // Boxed as ideographs and crossing many strokes somewhere, or crossing many strokes across
            // much of a word two ideographs wide (the English model may box its guesses at them as
            // narrow letters).
            const bool ideographs =
                word.confidence < kIdeographGuessConfidence &&
                ((square > 0 && 2 * square >= word.symbols.size() && share > 0) ||
                 (share >= kIdeographStrokesShare && 2 * word.box.width() >= 3 * capitals));
            const bool lookalikes =
                !ideographs && wordOfLetters(word.text) &&
                ((!monospaced && word.confidence < kMixedScriptConfidence) ||
                 std::any_of(smallCapitals.begin(), smallCapitals.end(),
                             [&](const QRect& box) { return box.contains(word.box.center()); }));
            if (!ideographs && !lookalikes)
                continue;
            found.words.append({l, w});
            found.ideographic.append(ideographs);
        }
    return found;
}

QStringList modelsForScriptWords(const ScriptWordCandidates& candidates) {
    QStringList models;
    if (candidates.ideographic.contains(false))
        models << modelsForScript(QStringLiteral("Cyrillic")) << modelsForScript(QStringLiteral("Greek"));
    if (candidates.ideographic.contains(true))
        models << ideographModels();
    return models;
}

bool needsTraditionalHan(const ScriptWordCandidates& candidates, const QList<Line>& found) {
    for (qsizetype k = 0; k < candidates.words.size(); ++k)
        if (candidates.ideographic[k] &&
            (k >= found.size() || found[k].isEmpty() || meanConfidence({found[k]}) < kSureScriptConfidence))
            return true;
    return false;
}

PreparedPicture pictureOfWords(const PreparedPicture& picture, const QList<Line>& lines,
                               const WordPlaces& words) {
    PreparedPicture shown = picture;
    QPainter painter(&shown.gray);
    for (qsizetype l = 0; l < lines.size(); ++l)
        for (qsizetype w = 0; w < lines[l].size(); ++w) {
            if (words.contains(std::pair(l, w)))
                continue;
            const QRect& word = lines[l][w].box;
            const QRectF box(word.left() * picture.scale, word.top() * picture.scale,
                             word.width() * picture.scale, word.height() * picture.scale);
            painter.fillRect(box.adjusted(-1, -1, 1, 1), Qt::white);
        }
    return shown;
}

QRect areaOfWords(const PreparedPicture& picture, const QList<Line>& lines, const WordPlaces& words) {
    QRect box;
    for (const auto& [l, w] : words)
        box = box.united(lines[l][w].box);
    const QRect scaled(qRound(box.left() * picture.scale), qRound(box.top() * picture.scale),
                       qRound(box.width() * picture.scale), qRound(box.height() * picture.scale));
    const int margin = int(std::lround(std::max(picture.textHeight, 8.0) * picture.scale));
    return scaled.adjusted(-margin, -margin, margin, margin).intersected(picture.gray.rect());
}

void takeScriptWordsRead(const QList<Line>& lines, const WordPlaces& words, const QList<Line>& reading,
                         QList<Line>& found) {
    found.resize(words.size());
    for (qsizetype k = 0; k < words.size(); ++k) {
        const Word& word = lines[words[k].first][words[k].second];
        Line inside;
        for (const Line& line : reading)
            for (const Word& piece : line)
                if (word.box.contains(piece.box.center()))
                    inside << piece;
        if (inside.isEmpty())
            continue;
        QString text;
        for (const Word& piece : inside)
            text += piece.text;
        if (!writtenInAnotherScript(text))
            continue;
        const double confidence = meanConfidence({inside});
        const double toBeat =
            found[k].isEmpty() ? word.confidence + kScriptWordMargin : meanConfidence({found[k]});
        if (confidence >= kScriptWordSure && confidence > toBeat)
            found[k] = inside;
    }
}

QList<Line> withScriptWordsRead(QList<Line> lines, const WordPlaces& words, const QList<Line>& found) {
    // From the last word back, so that a word replaced by several leaves the places before it as they
    // were.
    QList<qsizetype> order;
    for (qsizetype k = 0; k < words.size() && k < found.size(); ++k)
        if (!found[k].isEmpty())
            order << k;
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return words[a] > words[b]; });
    for (const qsizetype k : order) {
        Line& line = lines[words[k].first];
        const qsizetype at = words[k].second;
        Line pieces = found[k];
        std::sort(pieces.begin(), pieces.end(),
                  [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
        pieces.first().spaceBefore = line[at].spaceBefore;
        line.remove(at);
        for (qsizetype i = 0; i < pieces.size(); ++i)
            line.insert(at + i, pieces[i]);
    }
    return lines;
}

} // namespace morvale
