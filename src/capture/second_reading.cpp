#include "second_reading.h"

#include "accent_marks.h"
#include "engine_reading.h"
#include "picture_ink.h"
#include "script_detection.h"

#include <QRegularExpression>

#include <tesseract/publictypes.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace morvale {

namespace {

// The rows a line's words share and its columns: the median of its words' tops and bottoms, as one
// tall or misplaced box (a character boxed with its neighbour's line) would stretch a union.
QRect sharedBoxOf(const Line& line) {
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

// A word read by a script's model that is Latin-script text in disguise: Greek or Cyrillic letters,
// whose shapes Latin letters share, beside figures or the signs of shortcuts, paths and code
// ("Сігі+М" for "Ctrl+N", "(υτς1-02:00)"). Chinese and Japanese mix their characters with figures
// as a matter of course ("3月15日").
bool looksLikeLatinText(const QString& text) {
    static const QString signs = QStringLiteral("+/\\_=#@<>{}[]|~^*&%0123456789");
    const bool lookalikes = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.script() == QChar::Script_Cyrillic || c.script() == QChar::Script_Greek;
    });
    return lookalikes && std::any_of(text.begin(), text.end(), [](QChar c) { return signs.contains(c); });
}

bool isAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0x7f; });
}

// How sure the English model and a script's model are of words they have read right, and by how
// much a script's model must be surer to replace an English reading: measured on Cyrillic, Greek,
// Chinese, Japanese and Korean pictures.
constexpr double kSureEnglishWord = 85;
constexpr double kSureScriptWord = 90;
constexpr double kClearlySurer = 10;

// Which of two readings of one word stays: true for the second.
using Choice = std::function<bool(const Word& first, const Word& again)>;

// Another script: its model's word stays unless the English model was all but sure of an ASCII
// word and the other less so and unsure ("PDF" 95 against "РСР" 58, "cat" 93 against "саї" 77), or
// it may be Latin text in disguise that the script's model is unsure of and not clearly surer of
// than the English one ("Сігі+о" 55 against "Ctrl+O" 54; "ПК-115" 90 against "NK-115" 90 stays).
// The script's models read their own words at 90 and up, where the English model may be as sure of
// its lookalike ("B" 93 for "в" 97); their readings of Latin text stay below that ("НОМІ" 89
// against "HDMI" 94).
bool keepsScriptWord(const Word& first, const Word& again) {
    // Where the word has ideographs, the English model's word, however sure, is a guess at a script
    // it lacks ("OF" for "ロ"), or misses what it cannot read ("2345-6789" for "2345-6789。").
    // A word of no letters, a dash or a sign outside ASCII, is no such guess: the surer reading of it
    // stays (the English model's "—" against the Greek one's "--", its "€" against "Εξ").
    const bool ideographic = hasIdeographs(again.text);
    const bool letters =
        std::any_of(first.text.begin(), first.text.end(), [](QChar c) { return c.isLetter(); });
    if (ideographic || (!isAscii(first.text) && letters))
        return true;
    // A hexadecimal figure (a commit, a hash) is written in Latin letters, whose "a", "c", "e" the
    // Cyrillic model reads as its own lookalikes ("5с82е17" for "5c82e17").
    static const QRegularExpression hexadecimal(QStringLiteral("^(?=.*[0-9])(?=.*[a-f])[0-9a-f]{6,}$"));
    if (hexadecimal.match(first.text).hasMatch() && again.text.size() == first.text.size())
        return false;
    if (first.confidence >= kSureEnglishWord &&
        again.confidence < std::min(first.confidence, kSureScriptWord))
        return false;
    if (looksLikeLatinText(again.text) && again.confidence < kSureScriptWord)
        return again.confidence > first.confidence + kClearlySurer;
    return true;
}

// Each word of the first reading against the words of the second whose middle lies in it: one
// word, or the pieces the second reading cut it into. `keepsAgain` chooses, the pieces counting as
// one word as sure as the least sure of them. Words of the second reading that lie in no word of the
// first stay; words of the first that the second covers otherwise go. One word of the second reading
// may also stand for several of the first, which own no piece of their own but lie under it
// ("logs/api.log:2041:2025-04-02" read as one word, three by the English model): they are chosen
// against it together, so that the first reading's words all stay or all go.
// Where the first reading's word stays, `mixes` may still give a word made of both readings (the
// index is the first reading's word's).
using Mix = std::function<std::optional<Word>(qsizetype index, const Line& pieces)>;
// Whether two words of the first reading are of one line.
using SameLine = std::function<bool(qsizetype, qsizetype)>;

// Where the second reading's words stay, `keptMixes` may give them made of both readings, from the
// index of the first reading's word, its words (`group`) and the second's pieces of them.
using KeptMix = std::function<std::optional<Line>(qsizetype index, const Line& group, const Line& pieces)>;

Line surerWords(const Line& first, const Line& again, Choice keepsAgain, const Mix& mixes = {},
                const SameLine& sameLine = {}, const KeptMix& keptMixes = {}) {
    std::vector<qsizetype> owner(size_t(again.size()), -1);
    std::vector<char> owns(size_t(first.size()), 0);
    for (qsizetype i = 0; i < again.size(); ++i)
        for (qsizetype j = 0; j < first.size() && owner[size_t(i)] < 0; ++j)
            if (first[j].box.contains(again[i].box.center())) {
                owner[size_t(i)] = j;
                owns[size_t(j)] = 1;
            }
    // Of each first word that owns no piece, the first word whose piece covers most of it.
    const auto covers = [](const QRect& piece, const QRect& word) {
        const QRect common = piece.intersected(word);
        return !common.isEmpty() && 2 * common.width() >= word.width() &&
               2 * common.height() >= std::min(piece.height(), word.height());
    };
    std::vector<qsizetype> under(size_t(first.size()), -1);
    for (qsizetype i = 0; i < again.size(); ++i)
        for (qsizetype k = 0; k < first.size() && owner[size_t(i)] >= 0; ++k)
            if (!owns[size_t(k)] && under[size_t(k)] < 0 && covers(again[i].box, first[k].box) &&
                (!sameLine || sameLine(k, owner[size_t(i)])))
                under[size_t(k)] = owner[size_t(i)];
    Line merged;
    for (qsizetype j = 0; j < first.size(); ++j) {
        Line pieces;
        for (qsizetype i = 0; i < again.size(); ++i)
            if (owner[size_t(i)] == j)
                pieces << again[i];
        if (pieces.isEmpty())
            continue;
        Word joined = pieces.first();
        for (qsizetype k = 1; k < pieces.size(); ++k) {
            joined.text += pieces[k].text;
            joined.confidence = std::min(joined.confidence, pieces[k].confidence);
        }
        Line group{first[j]};
        for (qsizetype k = 0; k < first.size(); ++k)
            if (under[size_t(k)] == j)
                group << first[k];
        std::stable_sort(group.begin(), group.end(),
                         [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
        Word firstWord = group.first();
        for (qsizetype k = 1; k < group.size(); ++k) {
            firstWord.text += group[k].text;
            firstWord.box = firstWord.box.united(group[k].box);
            firstWord.confidence = std::min(firstWord.confidence, group[k].confidence);
        }
        // Pieces that leave part of the word unread do not replace it. Ideographs are boxed tighter by
        // their own model than by the English one ("每位" 31 px wide, "Sik" 40 px).
        const int spanned = pieces.last().box.right() - pieces.first().box.left() + 1;
        const bool whole = 5 * spanned >= 4 * firstWord.box.width() || hasIdeographs(joined.text);
        if (whole && keepsAgain(firstWord, joined)) {
            const std::optional<Line> mixed = keptMixes ? keptMixes(j, group, pieces) : std::nullopt;
            merged << (mixed ? *mixed : pieces);
        } else if (std::optional<Word> mixed =
                       whole && mixes && group.size() == 1 ? mixes(j, pieces) : std::nullopt)
            merged << *mixed;
        else
            merged << group;
    }
    for (qsizetype i = 0; i < again.size(); ++i)
        if (owner[size_t(i)] < 0)
            merged << again[i];
    std::stable_sort(merged.begin(), merged.end(),
                     [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
    return merged;
}

} // namespace

namespace {

// A word's letters without their marks, in lower case: "März" and "Marz" are the same word read two
// ways. Letters whose mark is a stroke or a missing dot have no decomposition: "đầu" and "dau",
// "ł" and "l", "ı" and "i" are the same too.
QString bare(const QString& text) {
    static const QString stroked = QStringLiteral("\u0111\u0142\u00F8\u0131\u0127");
    static const QString plain = QStringLiteral("dloih");
    QString letters;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) {
            const QChar lower = c.toLower();
            const qsizetype k = stroked.indexOf(lower);
            letters += k >= 0 ? plain[k] : lower;
        }
    return letters;
}

int editDistance(const QString& a, const QString& b) {
    std::vector<int> row(size_t(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[size_t(j)];
            row[size_t(j)] = std::min(
                {row[size_t(j)] + 1, row[size_t(j - 1)] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

// Pieces of a word's second reading without those that are only bars, brackets, dots or ticks (what
// the edge of a widget beside the word reads as), unless that is all of them.
Line withoutEdges(const Line& pieces) {
    static const QString edges = QStringLiteral("|[]{}_.,'`");
    Line kept;
    for (const Word& word : pieces)
        if (!std::all_of(word.text.begin(), word.text.end(), [](QChar c) { return edges.contains(c); }))
            kept << word;
    return pieces.size() > 1 && !kept.isEmpty() ? kept : pieces;
}

// The first reading of a word with the letters of its second reading where those are the same
// letters with marks ("Bäckerei" for "Backerei", "Müller" for "Miiller", whose dots the first reading
// took for two i's), everything else as the first has it: the Latin-script model, asked for the
// marks, often garbles the quotes and signs around them ("\"Bäckerei”\"" for "“Backerei”"). The word
// is cut into runs of letters and runs of other characters; nothing when the two readings' runs do
// not line up or no letters change.
std::optional<Word> withMarkedLetters(const Word& first, const Word& again) {
    if (first.starts.isEmpty() || first.starts.front() != 0 || first.symbols.size() != first.starts.size() ||
        first.centres.size() != first.starts.size() || first.text.isEmpty() || again.text.isEmpty())
        return std::nullopt;
    const auto runs = [](const QString& text) {
        QList<std::pair<qsizetype, qsizetype>> result; // start, length
        for (qsizetype i = 0; i < text.size();) {
            qsizetype end = i + 1;
            while (end < text.size() && text[end].isLetter() == text[i].isLetter())
                ++end;
            result.push_back({i, end - i});
            i = end;
        }
        return result;
    };
    const auto firstRuns = runs(first.text), againRuns = runs(again.text);
    if (firstRuns.size() != againRuns.size())
        return std::nullopt;
    Word merged = first;
    merged.text.clear();
    merged.symbols.clear();
    merged.centres.clear();
    merged.starts.clear();
    // The character index of each position of the first reading's text.
    QList<qsizetype> characterAt(first.text.size(), 0);
    for (qsizetype k = 0; k < first.starts.size(); ++k)
        for (qsizetype at = first.starts[k];
             at < (k + 1 < first.starts.size() ? first.starts[k + 1] : first.text.size()); ++at)
            characterAt[at] = k;
    bool changed = false;
    for (qsizetype r = 0; r < firstRuns.size(); ++r) {
        const QString firstRun = first.text.mid(firstRuns[r].first, firstRuns[r].second);
        const QString againRun = again.text.mid(againRuns[r].first, againRuns[r].second);
        if (firstRun.front().isLetter() != againRun.front().isLetter())
            return std::nullopt;
        const bool marked =
            firstRun.front().isLetter() && firstRun != againRun && !isAscii(againRun) &&
            (bare(againRun) == bare(firstRun) ||
             bare(againRun) == bare(firstRun).replace(QStringLiteral("ii"), QStringLiteral("u")));
        const qsizetype from = characterAt[firstRuns[r].first];
        const qsizetype to = characterAt[firstRuns[r].first + firstRuns[r].second - 1];
        if (!marked) {
            for (qsizetype k = from; k <= to; ++k) {
                merged.starts << merged.text.size() + first.starts[k] - firstRuns[r].first;
                merged.symbols << first.symbols[k];
                merged.centres << first.centres[k];
            }
            merged.text += firstRun;
            continue;
        }
        // The run's letters share the first reading's boxes of it, evenly where there are fewer.
        changed = true;
        QRect span;
        for (qsizetype k = from; k <= to; ++k)
            span = span.united(first.symbols[k]);
        const qsizetype n = againRun.size();
        for (qsizetype k = 0; k < n; ++k) {
            if (n == to - from + 1) {
                merged.symbols << first.symbols[from + k];
                merged.centres << first.centres[from + k];
            } else {
                const int left = span.left() + int(span.width() * k / n);
                const int right = span.left() + int(span.width() * (k + 1) / n) - 1;
                merged.symbols << QRect(QPoint(left, span.top()), QPoint(right, span.bottom()));
                merged.centres << (left + right + 1) / 2.0;
            }
            merged.starts << merged.text.size() + k;
        }
        merged.text += againRun;
    }
    if (!changed)
        return std::nullopt;
    return merged;
}

// Whether `text` reads as keys pressed together ("Ctrl+Shift+S", "Alt+F4"): a "+" between a name
// of letters and a key; `capitalised`, with each modifier's name begun by a capital, as menus write
// them.
bool keyCombination(const QString& text, bool capitalised = false) {
    static const QRegularExpression keys(
        QStringLiteral("^[A-Za-z]{2,}\\+([A-Za-z]+\\+)*([A-Za-z0-9]|[A-Za-z][a-z0-9]+)$"));
    static const QRegularExpression capitalisedKeys(
        QStringLiteral("^[A-Z][A-Za-z]+\\+([A-Z][A-Za-z]*\\+)*([A-Za-z0-9]|[A-Za-z][a-z0-9]+)$"));
    return (capitalised ? capitalisedKeys : keys).match(text).hasMatch();
}

// In monospaced text, the first reading of a word with each run of its letters taken from the
// second reading's characters in the same cells, where those are the same letters with marks
// ("budsjett_hytta_på" "Røros.ods" over "budsjett_hytta_pa_Roros.ods", cut apart at an underscore):
// the cells line the two up however each model cut the words. Nothing when no run changes.
std::optional<Word> withMarkedLettersInPlace(const Word& first, const Line& again);

} // namespace

Line withAccentsRead(const Line& first, const Line& again, const QImage& gray, bool monospaced) {
    // The two readings are lined up word by word by their letters (marks aside), not by their boxes,
    // which the two models place differently. One word may stand for two of the other reading
    // ("parse_small" for "parse" "small"). Pairing costs the share of letters that differ; leaving
    // a word unpaired costs kGapCost. Taking two words as one costs kJoinCost more: the share of
    // letters that differ is smaller in a longer word, and a short word would otherwise be joined
    // to its long neighbour ("tir" "huong.nguyen@..." to "huong.nguyen@...").
    constexpr double kGapCost = 0.7;
    constexpr double kJoinCost = 0.5;
    const qsizetype n = first.size(), m = again.size();
    auto joined = [](const Line& words, qsizetype from, qsizetype count) {
        QString text;
        for (qsizetype k = from; k < from + count; ++k)
            text += bare(words[k].text);
        return text;
    };
    auto pairCost = [&](qsizetype i, qsizetype firstCount, qsizetype j, qsizetype againCount) {
        const QString a = joined(first, i, firstCount), b = joined(again, j, againCount);
        const qsizetype longer = std::max(a.size(), b.size());
        return longer == 0 ? 0.0 : double(editDistance(a, b)) / double(longer);
    };
    // The steps back from (i, j): how many words of each reading the last pairing took.
    const std::pair<qsizetype, qsizetype> steps[] = {{1, 1}, {2, 1}, {1, 2}, {1, 0}, {0, 1}};
    auto stepCost = [&](qsizetype i, qsizetype j, std::pair<qsizetype, qsizetype> step) {
        const auto [di, dj] = step;
        if (di == 0 || dj == 0)
            return kGapCost;
        return pairCost(i - di, di, j - dj, dj) + (di + dj > 2 ? kJoinCost : 0.0);
    };
    const double infinity = std::numeric_limits<double>::infinity();
    std::vector<std::vector<double>> cost(size_t(n) + 1, std::vector<double>(size_t(m) + 1, infinity));
    cost[0][0] = 0;
    for (qsizetype i = 0; i <= n; ++i)
        for (qsizetype j = 0; j <= m; ++j)
            for (const auto& step : steps)
                if (i >= step.first && j >= step.second && (i > 0 || j > 0))
                    cost[size_t(i)][size_t(j)] = std::min(
                        cost[size_t(i)][size_t(j)],
                        cost[size_t(i - step.first)][size_t(j - step.second)] + stepCost(i, j, step));

    // Of two readings of a word, the one that accounts for the marks the picture shows over and under
    // it stays; when both or neither do, the surer one. The English model reads shortcuts and
    // identifiers ("Ctrl+Z", "2025.ods") that the Latin-script one garbles, often into accented
    // letters. A second reading that is the first cut short ("(Invoice." for "(Invoice.java:118)")
    // lost part of the word: the first stays.
    const std::optional<LineInk> ink = lineInk(first, gray, otsuThreshold(gray));
    // Marks floating above the x-height are counted at the line's ink and again at darker ink, where
    // an accent joined to its letter by anti-aliased greys comes apart from it ("estará" and
    // "navideña" showed their marks only there). A faint accent may vanish at darker ink: fewer is no
    // sign. A reading fits either count.
    auto fitsMarks = [&](const QString& text, const QRect& box) {
        const InkMarks marks = marksIn(gray, box, *ink);
        InkMarks most = marks;
        most.floating = std::max(marks.floating, floatingAtDarkerInk(gray, box, *ink));
        return accountsFor(text, marks) || accountsFor(text, most);
    };
    // In monospaced text (terminals, code) the second reading garbles quotes, sigils and bitmap
    // glyphs that the English model reads right, so it is taken only for letters: a word of as many
    // characters that differs only where it has a letter outside ASCII. It is taken when the
    // picture's marks fit it and not the first reading; when they fit both or neither, when it is
    // the surer one and differs only in letters. Two marks stacked on a Vietnamese letter make one
    // piece, as one accent does ("Hué" and "Huế" both fit), and a tilde over a "u" passes for an
    // "i"'s dot ("Ding" for "Dũng"); the language's own model is far surer of its words (96 against
    // 72). A figure the English model read stays ("float64", not "floatóá"), and so does a word
    // spelled alike, whose boxes alone differ.
    // A second reading that differs from the first only in "ø" for "o" is taken where the picture
    // strikes each of those rings through: the mark is part of the glyph, and no count of floating
    // pieces tells it.
    auto struckRingsOnly = [&](const Word& firstWord, const Word& againWord) {
        if (firstWord.text.size() != againWord.text.size() ||
            firstWord.starts.size() != firstWord.text.size() ||
            firstWord.symbols.size() != firstWord.starts.size() || firstWord.text == againWord.text)
            return false;
        for (qsizetype k = 0; k < firstWord.text.size(); ++k) {
            const QChar a = firstWord.text[k], b = againWord.text[k];
            if (a == b)
                continue;
            const bool ring = (a == u'o' && b == QChar(0x00F8)) || (a == u'O' && b == QChar(0x00D8));
            if (!ring || k >= firstWord.centres.size() ||
                !isStruckRing(gray, firstWord.symbols[k], firstWord.centres[k]))
                return false;
        }
        return true;
    };
    auto keepsAccentsOnly = [&](const Word& firstWord, const Word& againWord, qsizetype firstCount,
                                qsizetype againCount) {
        if (!ink || firstCount != 1 || againCount != 1 || firstWord.text.size() != againWord.text.size() ||
            firstWord.text == againWord.text)
            return false;
        bool lettersOnly = true;
        for (qsizetype k = 0; k < firstWord.text.size(); ++k)
            if (firstWord.text[k] != againWord.text[k]) {
                if (!(againWord.text[k].isLetter() && againWord.text[k].unicode() > 0x7f))
                    return false;
                lettersOnly = lettersOnly && firstWord.text[k].isLetter();
            }
        const bool firstFits = fitsMarks(firstWord.text, firstWord.box),
                   againFits = fitsMarks(againWord.text, firstWord.box);
        if (firstFits != againFits)
            return againFits;
        return lettersOnly && againWord.confidence > firstWord.confidence;
    };
    auto keepsAgain = [&](qsizetype i, qsizetype firstCount, qsizetype j, qsizetype againCount) {
        // A word of the first reading in another script was read by that script's model (a Greek
        // name in an English table); the Latin-script model guesses at it ("Aðńva" for "Αθήνα").
        for (qsizetype k = i; k < i + firstCount; ++k)
            if (std::any_of(first[k].text.begin(), first[k].text.end(), beyondLatinScript))
                return false;
        if (firstCount == 1 && againCount == 1 && struckRingsOnly(first[i], again[j]))
            return true;
        if (monospaced)
            return keepsAccentsOnly(first[i], again[j], firstCount, againCount);
        const QString firstLetters = joined(first, i, firstCount),
                      againLetters = joined(again, j, againCount);
        // One character more is no loss: often a mark the first reading took for a letter or a
        // quote ("thu’" for "thứ", "tur" for "tử").
        if (againLetters.size() + 1 < firstLetters.size() &&
            (firstLetters.startsWith(againLetters) || firstLetters.endsWith(againLetters)))
            return false;
        // Two pieces of the second reading for one word of the first: only when they are the word's
        // letters cut in two, not part of it read twice ("TALLY_LOG" and "_LOG_LEVEL" for
        // "TALLY_LOG_LEVEL"). A widget's edge beside the word ("Package" "|", "tử" ".") is no part of
        // it.
        if (againCount > 1 && againLetters.size() > firstLetters.size() + 1)
            return false;
        for (qsizetype k = j + 1; k < j + againCount; ++k) {
            const int overlap = again[k - 1].box.right() - again[k].box.left() + 1;
            if (3 * overlap > std::min(again[k - 1].box.width(), again[k].box.width()))
                return false;
        }
        QRect box;
        QString firstText, againText;
        double firstSure = 100, againSure = 100;
        for (qsizetype k = i; k < i + firstCount; ++k) {
            box = box.united(first[k].box);
            firstText += first[k].text;
            firstSure = std::min(firstSure, first[k].confidence);
        }
        QRect againBox;
        for (const Word& word : withoutEdges(again.mid(j, againCount))) {
            againText += word.text;
            againSure = std::min(againSure, word.confidence);
            againBox = againBox.united(word.box);
        }
        // Nor when it leaves part of the word's ink unread ("i" "prezime" for "Imeiprezine", its
        // "Ime" paired with nothing).
        if (5 * againBox.width() < 4 * box.width())
            return false;
        // The second reading is asked for the marks on letters: where it has a sign outside ASCII
        // in place of the first's within a word ("®" for "@"), it guessed at one the English model
        // knows. At a word's ends such a sign is most often a quote of the language ("„").
        if (firstText.size() == againText.size())
            for (qsizetype k = 1; k + 1 < firstText.size(); ++k)
                if (firstText[k] != againText[k] && !firstText[k].isLetterOrNumber() &&
                    firstText[k].unicode() <= 0x7f && againText[k].unicode() > 0x7f &&
                    !againText[k].isLetterOrNumber())
                    return false;
        // Keys pressed together are the English model's to read: a second reading of them in
        // letters of ASCII alone found no marks there, and takes their place only as keys written
        // as menus write them, not as guesses at them ("ctr+O" for "Ctrl+O", "Ctri*wW" for "Ctrl+W"
        // in a Vietnamese menu).
        if (isAscii(againText) && keyCombination(firstText) && !keyCombination(againText, true))
            return false;
        if (ink) {
            // Where only one of the two readings fits the marks, they tell them apart, otherwise the
            // surer one stays.
            // A reading whose "i" stands under an accent does not fit, however many pieces it counts.
            auto dotsAccents = [&](const Line& words, qsizetype from, qsizetype count) {
                for (qsizetype k = from; k < from + count; ++k)
                    if (showsAccentForDot(words[k], gray, *ink))
                        return true;
                return false;
            };
            const bool firstFits = fitsMarks(firstText, box) && !dotsAccents(first, i, firstCount);
            const bool againFits = fitsMarks(againText, box) && !dotsAccents(again, j, againCount);
            if (firstFits != againFits)
                return againFits;
        }
        return againSure > firstSure;
    };

    // Back from the end: paired words are chosen, a word only the first reading has stays, a word
    // only the second has (a widget, a sliver of the next line) does not.
    Line merged;
    qsizetype i = n, j = m;
    while (i > 0 || j > 0) {
        for (const auto& step : steps) {
            const auto [di, dj] = step;
            if (i < di || j < dj ||
                cost[size_t(i)][size_t(j)] != cost[size_t(i - di)][size_t(j - dj)] + stepCost(i, j, step))
                continue;
            Line chosen = di > 0 && (dj == 0 || !keepsAgain(i - di, di, j - dj, dj)) ? first.mid(i - di, di)
                          : di > 0 ? withoutEdges(again.mid(j - dj, dj))
                                   : Line{};
            // A word kept as the first reading has it may still take the second reading's marked
            // letters, where the picture's marks fit them.
            if (!monospaced && ink && di == 1 && dj == 1 && chosen.size() == 1 &&
                chosen.first().text == first[i - 1].text)
                if (const std::optional<Word> marked = withMarkedLetters(first[i - 1], again[j - 1]))
                    if (fitsMarks(marked->text, first[i - 1].box))
                        chosen = Line{*marked};
            if (monospaced && ink && di == 1 && dj >= 1 && chosen.size() == 1 &&
                chosen.first().text == first[i - 1].text)
                if (const std::optional<Word> marked =
                        withMarkedLettersInPlace(first[i - 1], again.mid(j - dj, dj)))
                    if (fitsMarks(marked->text, first[i - 1].box) ||
                        !fitsMarks(first[i - 1].text, first[i - 1].box))
                        chosen = Line{*marked};
            merged = chosen + merged;
            i -= di;
            j -= dj;
            break;
        }
    }
    return merged;
}

namespace {

bool ofOtherScript(QChar c) {
    return c.isLetter() && (c.script() == QChar::Script_Cyrillic || c.script() == QChar::Script_Greek);
}

// Whether the glyph in `box` rises above the x-height band, as capitals, figures and ascenders do.
// Over all of the box's columns: the stem of "b", "h", "k", "l" stands at its edge.
bool risesAboveXHeight(const QImage& gray, const QRect& box, const LineInk& ink, int threshold) {
    const int xHeight = ink.baseline - ink.xTop + 1;
    const int left = box.left(), right = box.right();
    const int top = std::max(0, ink.xTop - xHeight);
    const int tall = ink.xTop - int(std::lround(0.3 * xHeight));
    for (int y = top; y <= tall; ++y)
        for (int x = std::max(0, left); x <= std::min(gray.width() - 1, right); ++x)
            if (gray.constScanLine(y)[x] <= threshold)
                return true;
    return false;
}

// Letters the English reading says are drawn above the x-height: capitals and "bdhkl". Not the
// capitals whose small letters are drawn alike ("C" and "c", "O" and "o"): the engine confuses their
// case, and Cyrillic and Greek write the same glyphs.
bool drawnTall(QChar c) {
    if (c.unicode() >= 0x80)
        return false;
    if (c.isUpper())
        return !QStringLiteral("COSUVWXZ").contains(c);
    return QStringLiteral("bdhkl").contains(c);
}

// Characters of a reading with their boxes, in the order of the words they come from.
struct Glyph {
    QString text;
    QRect box;
    double centre = 0;
};

std::optional<QList<Glyph>> glyphsOf(const Line& words) {
    QList<Glyph> glyphs;
    for (const Word& word : words) {
        if (word.symbols.size() != word.starts.size() || word.centres.size() != word.starts.size())
            return std::nullopt;
        for (qsizetype k = 0; k < word.starts.size(); ++k) {
            const qsizetype end = k + 1 < word.starts.size() ? word.starts[k + 1] : word.text.size();
            glyphs.append(
                {word.text.mid(word.starts[k], end - word.starts[k]), word.symbols[k], word.centres[k]});
        }
    }
    return glyphs;
}

// `base` with each of its runs of letters for which `swaps` says so (given the run and the glyphs of
// `other` whose centres lie in its columns) replaced by those glyphs; nothing when no run is. With
// `figures`, a run of letters takes in the figures beside it.
using Swap = std::function<bool(const QList<Glyph>& run, const QList<Glyph>& other)>;

std::optional<QList<Glyph>> withRunsSwapped(const QList<Glyph>& base, const QList<Glyph>& other,
                                            const Swap& swaps, bool figures = false) {
    const auto letter = [&](qsizetype i) {
        return !base[i].text.isEmpty() && base[i].text.front().isLetter();
    };
    const auto inRun = [&](qsizetype i) {
        return letter(i) || (figures && !base[i].text.isEmpty() && base[i].text.front().isDigit());
    };
    QList<Glyph> mixed;
    bool changed = false;
    for (qsizetype i = 0; i < base.size();) {
        qsizetype end = i + 1;
        bool letters = letter(i);
        if (inRun(i))
            for (; end < base.size() && inRun(end); ++end)
                letters = letters || letter(end);
        const QList<Glyph> run = base.mid(i, end - i);
        QList<Glyph> theirs;
        if (letters && end - i >= 2)
            for (const Glyph& glyph : other)
                if (glyph.centre >= run.first().box.left() && glyph.centre <= run.last().box.right() + 1)
                    theirs << glyph;
        if (!theirs.isEmpty() && swaps(run, theirs)) {
            mixed << theirs;
            changed = true;
        } else {
            mixed << run;
        }
        i = end;
    }
    return changed ? std::optional<QList<Glyph>>(mixed) : std::nullopt;
}

// `like` (its confidence, its place in the line) spelled with `glyphs`.
Word wordOf(const QList<Glyph>& glyphs, const Word& like) {
    Word word = like;
    word.text.clear();
    word.symbols.clear();
    word.centres.clear();
    word.starts.clear();
    for (const Glyph& glyph : glyphs) {
        word.starts << word.text.size();
        word.text += glyph.text;
        word.symbols << glyph.box;
        word.centres << glyph.centre;
        word.box = word.box.united(glyph.box);
    }
    return word;
}

std::optional<Word> withMarkedLettersInPlace(const Word& first, const Line& again) {
    const std::optional<QList<Glyph>> ours = glyphsOf({first}), theirs = glyphsOf(again);
    if (!ours || !theirs)
        return std::nullopt;
    const auto swaps = [](const QList<Glyph>& run, const QList<Glyph>& other) {
        QString mine, marked;
        for (const Glyph& glyph : run)
            mine += glyph.text;
        for (const Glyph& glyph : other)
            marked += glyph.text;
        return other.size() == run.size() && !isAscii(marked) && isAscii(mine) && bare(marked) == bare(mine);
    };
    const std::optional<QList<Glyph>> mixed = withRunsSwapped(*ours, *theirs, swaps);
    return mixed ? std::optional<Word>(wordOf(*mixed, first)) : std::nullopt;
}

// The grey below which a word's pixels are ink: half its own contrast where it is drawn fainter than
// the line's ink (shortcuts, syntax colours).
int inkOfWord(const QImage& gray, const QRect& box, const LineInk& ink) {
    const auto [darkest, lightest] = greyRange(gray, box.intersected(gray.rect()));
    return std::max(ink.threshold, (darkest + lightest) / 2);
}

// A word of mixed scripts that the English reading kept ("/media/backup/JokymeHTb!" for
// "/media/backup/Документы"): each run of its letters that has a letter the English model read as
// tall ("H", "T", "k", "b") drawn no taller than an "o", and that the script's model read in letters of
// its script alone, takes the script's reading (`script`: its pieces of the word). Every other run,
// and every sign between runs, stays as the English model read it. Nothing when no run changes.
std::optional<Word> withForeignRuns(const Word& english, const Line& script, const QImage& gray,
                                    const std::optional<LineInk>& ink) {
    const std::optional<QList<Glyph>> ours = glyphsOf({english}), theirs = glyphsOf(script);
    if (!ink || gray.isNull() || !ours || !theirs)
        return std::nullopt;
    const int threshold = inkOfWord(gray, english.box, *ink);
    const auto swaps = [&](const QList<Glyph>& run, const QList<Glyph>& other) {
        const bool contradicted = std::any_of(run.begin(), run.end(), [&](const Glyph& glyph) {
            return drawnTall(glyph.text.front()) && !risesAboveXHeight(gray, glyph.box, *ink, threshold);
        });
        // All letters of the script; but for one sign ending the run, which the English model took
        // for a letter ("Документы$" read "fokymeHTbS"). Garbled readings of Latin text have signs
        // inside or doubled ("теадіа//" for "media/").
        const auto scriptLetters = [](const Glyph& g) {
            return std::all_of(g.text.begin(), g.text.end(), ofOtherScript);
        };
        const auto sign = [](const Glyph& g) {
            return std::none_of(g.text.begin(), g.text.end(), [](QChar c) { return c.isLetterOrNumber(); });
        };
        const qsizetype letters = scriptLetters(other.last()) ? other.size() : other.size() - 1;
        // The sign stands for the run's last letter, where that is drawn, not for the sign after it
        // ("info@" "-svetlina", "/home/").
        const bool signForLetter = sign(other.last()) && other.size() <= run.size() &&
                                   other.last().centre >= run.last().box.left() &&
                                   other.last().centre <= run.last().box.right();
        return contradicted && letters >= 2 && (letters == other.size() || signForLetter) &&
               std::all_of(other.begin(), other.begin() + letters, scriptLetters);
    };
    const std::optional<QList<Glyph>> mixed = withRunsSwapped(*ours, *theirs, swaps);
    return mixed ? std::optional<Word>(wordOf(*mixed, english)) : std::nullopt;
}

// Small letters of Cyrillic and Greek that have nothing above the x-height: no ascender ("б", "δ"),
// no dot or accent ("і", "й", "ά").
bool smallInItsScript(QChar c) {
    static const QString small = QStringLiteral("авгдежзиклмнопрстуфхцчшщъыьэюяєґўαγεηικμνοπρστυχψω");
    return small.contains(c) && c != QChar(0x0444); // "ф" rises
}

// Whether a run of a script's reading is Latin text the script's model spelled in its lookalikes or
// guessed at: one of its letters is one that Russian, Ukrainian, Belarusian, Bulgarian and Serbian do
// not write ("ѕ" for "s", "Ғ" for "F", "Ө" for "0", "ӣ" for "d"), which the Cyrillic model guesses for
// Latin letters ("сѕу" for "csv", "ІМҒО" for "INFO", "Тагаѕ" for "taras", "ойѕ" for "ods").
bool inLatinsLikeness(const QList<Glyph>& run) {
    return std::any_of(run.begin(), run.end(), [](const Glyph& glyph) {
        return std::any_of(glyph.text.begin(), glyph.text.end(), cyrillicGuessAtLatin);
    });
}

// A word of mixed scripts that the script's reading kept ("презентация_Воага_2025.рат" for
// "презентация_Board_2025.pdf"): each run of its letters that has a small letter of its script
// where the picture draws ink above the x-height and the English model read a tall letter, or that
// is Latin text in the script's lookalikes (inLatinsLikeness), and that the English model read in
// Latin letters and figures whose tall letters all rise above it, takes the English reading. Nothing
// when no run changes.
std::optional<Word> withLatinRuns(const Word& script, const Word& english, const QImage& gray,
                                  const std::optional<LineInk>& ink) {
    const std::optional<QList<Glyph>> ours = glyphsOf({script}), theirs = glyphsOf({english});
    if (!ink || gray.isNull() || !ours || !theirs)
        return std::nullopt;
    const int threshold = inkOfWord(gray, script.box, *ink);
    // Ink just above the x-height, up to half of it higher, where ascenders and capitals are drawn:
    // higher up lie the descenders of the line above in a terminal's tight lines. A box's edge
    // columns may hold its neighbour's ascender.
    const int xHeight = ink->baseline - ink->xTop + 1;
    const int top = std::max(0, ink->xTop - (xHeight + 1) / 2);
    const int bottom = ink->xTop - int(std::lround(0.3 * xHeight));
    const auto rises = [&](const Glyph& glyph) {
        return areaHasInk(gray,
                          QRect(QPoint(glyph.box.left() + 1, top), QPoint(glyph.box.right() - 1, bottom)),
                          threshold + 1);
    };
    // Where the English reading has letters and figures only, each of its tall letters drawn tall.
    const auto latinFits = [&](const QList<Glyph>& other) {
        const bool latin = other.size() >= 2 && std::all_of(other.begin(), other.end(), [](const Glyph& g) {
                               return std::all_of(g.text.begin(), g.text.end(), [](QChar c) {
                                   return c.unicode() < 0x80 && c.isLetterOrNumber();
                               });
                           });
        return latin && std::all_of(other.begin(), other.end(), [&](const Glyph& glyph) {
                   return !drawnTall(glyph.text.front()) || rises(glyph);
               });
    };
    const auto under = [](const Glyph& glyph, const QList<Glyph>& other, const auto& test) {
        return std::any_of(other.begin(), other.end(), [&](const Glyph& latin) {
            return test(latin.text.front()) && latin.centre >= glyph.box.left() &&
                   latin.centre <= glyph.box.right() + 1;
        });
    };
    const auto swaps = [&](const QList<Glyph>& run, const QList<Glyph>& other) {
        // A small letter of the script where the picture rises, and the English reading has a tall
        // letter there ("а" and "d" in "Воага" for "Board").
        const bool contradicted = std::any_of(run.begin(), run.end(), [&](const Glyph& glyph) {
            return glyph.text.size() == 1 && smallInItsScript(glyph.text.front()) && rises(glyph) &&
                   under(glyph, other, drawnTall);
        });
        return (contradicted || inLatinsLikeness(run)) && latinFits(other);
    };
    // Then runs of letters and figures with a figure where the picture stays within the x-height and
    // the English reading has a small letter ("l09" for "log", "х15х" for "xlsx"): figures are drawn
    // as tall as capitals.
    const auto swapsFigures = [&](const QList<Glyph>& run, const QList<Glyph>& other) {
        const bool contradicted = std::any_of(run.begin(), run.end(), [&](const Glyph& glyph) {
            return glyph.text.size() == 1 && glyph.text.front().isDigit() && !rises(glyph) &&
                   under(glyph, other, [](QChar c) { return c.isLetter() && !drawnTall(c); });
        });
        return contradicted && latinFits(other);
    };
    const std::optional<QList<Glyph>> letters = withRunsSwapped(*ours, *theirs, swaps);
    const std::optional<QList<Glyph>> mixed =
        withRunsSwapped(letters ? *letters : *ours, *theirs, swapsFigures, true);
    if (!mixed && !letters)
        return std::nullopt;
    return wordOf(mixed ? *mixed : *letters, script);
}

} // namespace

namespace {

// Whether a character of a line's word is drawn no taller than the line's small letters; the line's
// ink is measured once, when first asked.
class DrawnSmall {
public:
    DrawnSmall(const Line& line, const QImage& gray, int threshold)
        : m_line(line), m_gray(gray), m_threshold(threshold) {}
    bool operator()(const Word& word, qsizetype k) {
        if (!m_ink)
            m_ink = lineInk(m_line, m_gray, m_threshold);
        return *m_ink &&
               !risesAboveXHeight(m_gray, word.symbols[k], **m_ink, inkOfWord(m_gray, word.box, **m_ink));
    }

private:
    const Line& m_line;
    const QImage& m_gray;
    int m_threshold;
    std::optional<std::optional<LineInk>> m_ink;
};

} // namespace

QList<std::pair<qsizetype, qsizetype>> wordsWithSmallCapitals(const QList<Line>& lines, const QImage& gray) {
    QList<std::pair<qsizetype, qsizetype>> found;
    if (gray.isNull())
        return found;
    const int threshold = otsuThreshold(gray);
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        DrawnSmall drawnSmall(line, gray, threshold);
        for (qsizetype w = 0; w < line.size(); ++w) {
            const Word& word = line[w];
            if (word.symbols.size() != word.starts.size())
                continue;
            const auto letterAt = [&](qsizetype k) {
                const QChar c = word.starts[k] < word.text.size() ? word.text[word.starts[k]] : QChar();
                return c.unicode() < 0x80 && c.isLetter();
            };
            bool small = false;
            for (qsizetype from = 0; from < word.starts.size() && !small;) {
                if (!letterAt(from)) {
                    ++from;
                    continue;
                }
                qsizetype to = from;
                bool lower = false;
                while (to < word.starts.size() && letterAt(to))
                    lower = word.text[word.starts[to++]].isLower() || lower;
                for (qsizetype k = from + 1; lower && to - from >= 3 && k < to && !small; ++k) {
                    const QChar c = word.text[word.starts[k]];
                    small = c.isUpper() && drawnTall(c) && drawnSmall(word, k);
                }
                from = to;
            }
            if (small)
                found.append({l, w});
        }
    }
    return found;
}

QList<Line> withSurerWords(const QList<Line>& first, const QList<Line>& again, const QImage& gray,
                           bool monospaced) {
    Line all;
    QList<qsizetype> lineOf; // of each word of `all`, its line in `first`
    for (qsizetype i = 0; i < first.size(); ++i) {
        all << first[i];
        lineOf << QList<qsizetype>(first[i].size(), i);
    }
    // Each line's ink is measured when a word of it is first mixed.
    std::vector<std::optional<std::optional<LineInk>>> inks(size_t(first.size()));
    const int threshold = gray.isNull() ? 0 : otsuThreshold(gray);
    // The ink of the line of word j of the first reading.
    const auto inkOfLine = [&](qsizetype j) -> const std::optional<LineInk>& {
        std::optional<std::optional<LineInk>>& ink = inks[size_t(lineOf[j])];
        if (!ink)
            ink = lineInk(first[lineOf[j]], gray, threshold);
        return *ink;
    };
    const Mix mixes = [&](qsizetype j, const Line& pieces) -> std::optional<Word> {
        const bool script = std::any_of(pieces.begin(), pieces.end(), [](const Word& piece) {
            return std::any_of(piece.text.begin(), piece.text.end(), ofOtherScript);
        });
        // Keys pressed together are written in Latin letters whatever the menu's language.
        if (!script || gray.isNull() || keyCombination(all[j].text))
            return std::nullopt;
        return withForeignRuns(all[j], pieces, gray, inkOfLine(j));
    };
    // Each piece of the script's reading against the English model's characters in its columns.
    const KeptMix keptMixes = [&](qsizetype j, const Line& group, const Line& pieces) -> std::optional<Line> {
        const std::optional<QList<Glyph>> english = glyphsOf(group);
        if (!monospaced || gray.isNull() || !english)
            return std::nullopt;
        const std::optional<LineInk>& ink = inkOfLine(j);
        Line mixed;
        bool changed = false;
        for (const Word& piece : pieces) {
            QList<Glyph> under;
            for (const Glyph& glyph : *english)
                if (glyph.centre >= piece.box.left() && glyph.centre <= piece.box.right() + 1)
                    under << glyph;
            const std::optional<Word> latin =
                under.isEmpty() ? std::nullopt
                                : withLatinRuns(piece, wordOf(under, group.first()), gray, ink);
            mixed << (latin ? *latin : piece);
            changed = changed || latin;
        }
        return changed ? std::optional<Line>(mixed) : std::nullopt;
    };
    QList<Line> merged;
    for (const Line& line : again)
        merged << surerWords(
            all, line, keepsScriptWord, mixes,
            [&](qsizetype a, qsizetype b) { return lineOf[a] == lineOf[b]; }, keptMixes);
    return merged;
}

QRect lineArea(const QList<Line>& lines, qsizetype index, double scale, const QSize& scaledSize) {
    const QRect box = sharedBoxOf(lines[index]);
    if (box.isNull())
        return {};
    // Accents over capitals reach about a third of the line's height above its words' boxes.
    const double margin = 0.35 * box.height();
    double top = box.top() - margin;
    double bottom = box.bottom() + 1 + margin;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRect other = sharedBoxOf(lines[i]);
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

namespace {

// A word of a script model's reading under this confidence, in Latin letters and figures, is read
// again alone by the English model.
constexpr double kUnsureLatinWord = 70;

bool isLatinWord(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x80 && !c.isSpace(); }) &&
           std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

} // namespace

namespace {

// The area, in the prepared picture's pixels, where word `w` of `line` is read alone: half its height
// past each side, but short of its neighbours' ink. Nothing for a piece of a run of ink the engine
// cut in two ("linux-image-6." "1.0-28"), closer to its neighbour than a space: read alone, each
// piece takes the other's edge.
std::optional<QRect> areaApartFromNeighbours(const Line& line, qsizetype w, double scale) {
    const QRect box = line[w].box;
    const int space = box.height() / 3;
    if ((w > 0 && line[w - 1].box.right() + space >= box.left()) ||
        (w + 1 < line.size() && box.right() + space >= line[w + 1].box.left()))
        return std::nullopt;
    const int margin = box.height() / 2;
    const int left = w > 0 ? std::max(box.left() - margin, std::min(box.left(), line[w - 1].box.right() + 2))
                           : box.left() - margin;
    const int right = w + 1 < line.size()
                          ? std::min(box.right() + margin, std::max(box.right(), line[w + 1].box.left() - 2))
                          : box.right() + margin;
    const int vertical = box.height() / 4;
    return QRect(QPoint(int(std::lround(left * scale)), int(std::lround((box.top() - vertical) * scale))),
                 QPoint(int(std::lround((right + 1) * scale)) - 1,
                        int(std::lround((box.bottom() + 1 + vertical) * scale)) - 1));
}

// Whether `again` differs from `read` only in the case of its letters, or only by signs it adds.
bool caseOrEdgeSignOnly(const QString& read, const QString& again) {
    const auto letters = [](const QString& text) {
        QString kept;
        for (const QChar c : text)
            if (c.isLetterOrNumber())
                kept += c;
        return kept;
    };
    const QString before = letters(read), after = letters(again);
    return before.compare(after, Qt::CaseInsensitive) == 0 && (before != after || again.size() > read.size());
}

} // namespace

QList<Line> withUnsureLatinWordsReadAlone(QList<Line> lines, const PreparedPicture& picture,
                                          tesseract::TessBaseAPI& engine, bool withinNeighbours) {
    for (Line& line : lines)
        for (qsizetype w = 0; w < line.size(); ++w) {
            Word& word = line[w];
            if (word.confidence >= kUnsureLatinWord || !isLatinWord(word.text))
                continue;
            std::optional<QList<Line>> again;
            if (withinNeighbours) {
                const std::optional<QRect> area = areaApartFromNeighbours(line, w, picture.scale);
                if (!area)
                    continue;
                again = readArea(picture, *area, engine, tesseract::PSM_SINGLE_LINE);
            } else {
                again = readLineAt(picture, word.box, engine, tesseract::PSM_SINGLE_LINE);
            }
            if (!again || again->size() != 1 || again->first().size() != 1)
                continue;
            const Word& alone = again->first().first();
            // In a table's cell, a reading that changes the case of a letter ("1.502 S") or only adds a
            // sign at an end ("ACME-101.", the next word's edge) is no better: the whole line's
            // reading saw the letter beside its neighbours.
            if (withinNeighbours && caseOrEdgeSignOnly(word.text, alone.text))
                continue;
            // A shortcut's "+" read as another sign alone ("Ctri#H") is no better reading.
            if (alone.confidence > word.confidence + kClearlySurer && isLatinWord(alone.text) &&
                alone.text.count(QLatin1Char('+')) >= word.text.count(QLatin1Char('+')))
                word = alone;
        }
    return lines;
}

Line lineReadAgain(const QList<Line>& lines, qsizetype index, const PreparedPicture& picture,
                   tesseract::TessBaseAPI& engine) {
    Line again;
    const QRect area = lineArea(lines, index, picture.scale, picture.gray.size());
    // Read as a block, not as a single line: the engine then places each character by its ink,
    // where a single line gets boxes as tall as the area. The engine may cut the line in two
    // (at underscores, at a change of size) and the area may catch a sliver of the line above
    // or below: the words whose middle lies within the first reading's rows are the line's.
    const std::optional<QList<Line>> read =
        area.isEmpty() ? std::nullopt : readArea(picture, area, engine, tesseract::PSM_SINGLE_BLOCK);
    const QRect rows = sharedBoxOf(lines[index]);
    if (read)
        for (const Line& line : *read)
            for (const Word& word : line)
                if (word.box.center().y() >= rows.top() && word.box.center().y() <= rows.bottom())
                    again << word;
    std::sort(again.begin(), again.end(),
              [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
    return again;
}

QList<Line> withLinesReadAgain(const QList<Line>& lines, const QList<qsizetype>& which,
                               const QList<Line>& again, const QImage& gray, bool monospaced) {
    QList<Line> result = lines;
    for (qsizetype k = 0; k < which.size() && k < again.size(); ++k)
        if (!again[k].isEmpty())
            result[which[k]] = withAccentsRead(lines[which[k]], again[k], gray, monospaced);
    return result;
}

} // namespace morvale
