#include "accent_marks.h"

#include <QRegularExpression>

#include "picture_ink.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace morvale {

namespace {

// Characters whose ink floats above the x-height, apart from the rest of the word. The dots of i and
// j always do. Quotes and the like may: in many fonts they reach down into the x-height band; a
// double quote is one or two pieces.
const QString kDotted = QStringLiteral("ij");
const QString kMaybeFloating = QStringLiteral("'`^*\u00B0\u2018\u2019");
const QString kMaybeFloatingTwice = QStringLiteral("\"\u201C\u201D");
// Characters whose ink reaches below the baseline ("þ" has the stem of a "p"; a capital J does in
// many fonts).
const QString kBelowBaseline = QStringLiteral("gjpqyJQ,;()[]{}|_/@$\u00FE");

// The x-height band of a line from its row profile: the rows where most of the ink lies, between the
// top of the lowercase letters and the baseline. Ascenders, capitals and descenders add far less ink
// to their rows than the x-height band does. False when the line is too small to tell.
bool xHeightBand(const QImage& gray, const QRect& area, const std::vector<bool>& columns, int threshold,
                 int share, int* xTop, int* baseline) {
    std::vector<int> rows(size_t(area.height()), 0);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x)
            rows[size_t(y - area.top())] += columns[size_t(x - area.left())] && row[x] <= threshold;
    }
    const int most = *std::max_element(rows.begin(), rows.end());
    if (most == 0)
        return false;
    // The band is the longest run of rows holding at least 1/share of the busiest row's ink.
    int bestStart = -1, bestLength = 0;
    for (int i = 0; i < int(rows.size());) {
        if (share * rows[size_t(i)] < most) {
            ++i;
            continue;
        }
        int j = i;
        while (j < int(rows.size()) && share * rows[size_t(j)] >= most)
            ++j;
        if (j - i > bestLength) {
            bestStart = i;
            bestLength = j - i;
        }
        i = j;
    }
    if (bestLength < 4)
        return false;
    *xTop = area.top() + bestStart;
    *baseline = area.top() + bestStart + bestLength - 1;
    return true;
}

} // namespace

std::optional<LineInk> lineInk(const Line& line, const QImage& gray, int threshold) {
    // The x-height is measured in the columns of the letters that have neither ascender nor
    // descender, where the line has enough of them: capitals and ascenders add ink to the rows above
    // the band, and in a short line ("Bang Cốc") enough to stretch it up to their tops. Otherwise
    // over the words written mostly in lowercase letters: in a row of figures or capitals the busiest
    // rows are those of the figures' full height.
    QRect lineBox, letterBox;
    QList<QRect> letters;
    for (const Word& word : line) {
        qsizetype lowercase = 0;
        for (const QChar c : word.text)
            lowercase += c.isLower();
        if (2 * lowercase > word.text.size())
            lineBox = lineBox.united(word.box);
        for (qsizetype i = 0; i < word.symbols.size() && i < word.starts.size(); ++i)
            if (kXHeightLetters.contains(word.text.at(word.starts[i]))) {
                letters << word.symbols[i];
                letterBox = letterBox.united(word.symbols[i]);
            }
    }
    LineInk ink;
    ink.threshold = threshold;
    if (letters.size() >= 3) {
        // The rows of the words around the letters, as an accent may stand above a letter's box.
        const QRect rows = lineBox.united(letterBox);
        const QRect area =
            QRect(letterBox.left(), rows.top(), letterBox.width(), rows.height()).intersected(gray.rect());
        if (!area.isEmpty()) {
            std::vector<bool> columns(size_t(area.width()), false);
            for (const QRect& letter : letters)
                for (int x = std::max(letter.left(), area.left());
                     x <= std::min(letter.right(), area.right()); ++x)
                    columns[size_t(x - area.left())] = true;
            // The rows where those letters' tops and bottoms turn hold far more ink than the rows
            // between, where only their sides are.
            if (xHeightBand(gray, area, columns, threshold, 5, &ink.xTop, &ink.baseline))
                return ink;
        }
    }
    lineBox = lineBox.intersected(gray.rect());
    if (lineBox.isEmpty() || !xHeightBand(gray, lineBox, std::vector<bool>(size_t(lineBox.width()), true),
                                          threshold, 3, &ink.xTop, &ink.baseline))
        return std::nullopt;
    return ink;
}

// How far above the x-height an accent ends at most, in x-heights.
constexpr double kHighestAccentEnd = 0.75;

InkMarks marksIn(const QImage& gray, const QRect& box, const LineInk& ink, bool solidOnly) {
    const int xHeight = ink.baseline - ink.xTop + 1;
    // The rows searched: from above the accents of capitals to below the cedillas, short of the
    // lines before and after, whose strokes enter these rows at the top or the bottom.
    const int top = std::max(0, ink.xTop - int(std::lround(1.3 * xHeight)));
    const int bottom = std::min(gray.height() - 1, ink.baseline + int(std::lround(0.7 * xHeight)));
    const int gap = std::max(2, int(std::lround(0.15 * xHeight)));
    InkMarks marks;
    const QRect area = QRect(QPoint(box.left(), top), QPoint(box.right(), bottom)).intersected(gray.rect());
    if (area.width() < 2)
        return marks;
    for (const InkPiece& piece : inkPiecesIn(gray, area, ink.threshold)) {
        if (piece.box.top() == area.top() || piece.box.bottom() == area.bottom())
            continue;
        // Specks of a pixel or two, and bars as wide as a letter (the underscores of the line above),
        // are no accents.
        if (solidOnly && (piece.box.width() < 2 || piece.box.height() < 2 || piece.box.width() >= xHeight))
            continue;
        // Clear of the x-height band above it: a dot, an accent, a quote. Reaching below the
        // baseline: a descender, a comma, or a cedilla or ogonek under a letter.
        if (piece.box.bottom() <= ink.xTop - gap) {
            // An accent over a capital ends a pixel or two above it, within 0.7 of the x-height over
            // this line's x-height; a piece ending higher is the line before's, a comma or a
            // descender's tail that anti-aliasing left apart ("y" over "about" in a serif font).
            if (piece.box.bottom() >= ink.xTop - kHighestAccentEnd * xHeight)
                ++marks.floating;
        } else if (piece.box.bottom() >= ink.baseline + gap)
            ++marks.sinking;
    }
    return marks;
}

int floatingAtDarkerInk(const QImage& gray, const QRect& box, const LineInk& ink) {
    // Darker ink only parts pieces: an accent a pixel above its letter, joined to it by anti-aliased
    // greys at the line's ink, comes apart a third or halfway of the way to the darkest.
    const int darkest = greyRange(gray, box.intersected(gray.rect())).first;
    int most = 0;
    for (const int threshold : {(2 * ink.threshold + darkest) / 3, (ink.threshold + darkest) / 2}) {
        LineInk at = ink;
        at.threshold = threshold;
        most = std::max(most, marksIn(gray, box, at).floating);
    }
    return most;
}

namespace {

// How many floating and sinking pieces a reading's letters make.
struct MarkBounds {
    int floatingAtLeast = 0, floatingAtMost = 0, sinkingAtMost = 0;
};

MarkBounds boundsOf(const QString& text) {
    MarkBounds bounds;
    for (const QChar c : text) {
        // A letter with marks: its base letter and the marks, each above one piece (a diaeresis or
        // double acute one or two), each below one (a cedilla may join its letter, which then
        // reaches below the baseline: one piece still). A mark over i or j takes the dot's place.
        const QString parts = QString(c).normalized(QString::NormalizationForm_D);
        // Vietnamese stacks two marks on a letter ("ế"), which often touch: one piece at least. Its
        // horn ("ơ", "ư") grows out of the letter's shoulder and may carry the mark above it, so
        // such a letter need show no floating piece.
        const QChar base = parts.front();
        int above = 0, aboveTwice = 0, below = 0;
        bool horn = false;
        for (qsizetype k = 1; k < parts.size(); ++k) {
            const char16_t mark = parts[k].unicode();
            if (mark == 0x031B)
                horn = true;
            else if (mark == 0x0327 || mark == 0x0328 || (mark >= 0x0316 && mark <= 0x0333))
                ++below;
            else if (mark == 0x0308 || mark == 0x030B)
                ++aboveTwice;
            else
                ++above;
        }
        const int dot = kDotted.contains(base) && above + aboveTwice == 0 ? 1 : 0;
        bounds.floatingAtLeast += dot + (horn ? 0 : std::min(1, above + aboveTwice));
        bounds.floatingAtMost += dot + above + 2 * aboveTwice + (kMaybeFloating.contains(base) ? 1 : 0) +
                                 (kMaybeFloatingTwice.contains(base) ? 2 : 0);
        bounds.sinkingAtMost += below + (kBelowBaseline.contains(base) ? 1 : 0);
    }
    return bounds;
}

} // namespace

bool accountsFor(const QString& text, const InkMarks& marks) {
    // Fewer pieces below is no sign: descenders and commas often join a neighbour.
    const MarkBounds bounds = boundsOf(text);
    return marks.floating >= bounds.floatingAtLeast && marks.floating <= bounds.floatingAtMost &&
           marks.sinking <= bounds.sinkingAtMost;
}

namespace {

// Diaereses the picture shows over `box` beyond the reading's: two floating pieces over one piece of
// the x-height band. Two i's show their two dots over two stems; the engine reads a "ü" as "ii" now
// and then ("Diisseldorf", "Miiller"), its dots passing for theirs in a count of pieces.
bool showsUnreadDiaeresis(const QString& text, const QImage& gray, const QRect& box, const LineInk& ink) {
    const int xHeight = ink.baseline - ink.xTop + 1;
    const int gap = std::max(2, int(std::lround(0.15 * xHeight)));
    const int top = std::max(0, ink.xTop - int(std::lround(1.3 * xHeight)));
    const QRect area =
        QRect(QPoint(box.left(), top), QPoint(box.right(), ink.baseline)).intersected(gray.rect());
    if (area.width() < 2)
        return false;
    QList<QRect> floating, letters;
    for (const InkPiece& piece : inkPiecesIn(gray, area, ink.threshold)) {
        if (piece.box.top() == area.top())
            continue;
        if (piece.box.bottom() <= ink.xTop - gap)
            floating << piece.box;
        else if (piece.box.bottom() >= ink.xTop + gap)
            letters << piece.box;
    }
    int seen = 0;
    for (const QRect& letter : letters) {
        const auto above = std::count_if(floating.begin(), floating.end(), [&](const QRect& mark) {
            return mark.center().x() >= letter.left() && mark.center().x() <= letter.right();
        });
        seen += above >= 2;
    }
    int read = 0;
    for (const QChar c : text)
        read += QString(c).normalized(QString::NormalizationForm_D).contains(QChar(0x0308));
    return seen > read;
}

} // namespace

// An accent the reading took for the dot of an "i" or a "j" ("Nastaveni" for "Nastavení", "dokumenti"
// for "dokumentů"): a piece is a dot when its upper and lower rows stand over one another and it is
// no wider than about its height; an acute or grave leans, a circumflex, caron or breve is flat, a
// ring is hollow; a piece taller than it is wide is an accent too. At 12 px an acute is two or three
// pixels on a slant where the dot is one or a square of four; below 14 px some acutes are drawn as an
// upright pair of pixels, like a dot, and are missed. A dot three rows tall at 2x is 4 wide: "flat"
// asks for half as wide again as tall.
bool showsAccentForDot(const Word& word, const QImage& gray, const LineInk& ink) {
    const int xHeight = ink.baseline - ink.xTop + 1;
    const int top = std::max(0, ink.xTop - int(std::lround(1.3 * xHeight)));
    for (qsizetype i = 0; i < word.symbols.size() && i < word.starts.size(); ++i) {
        if (word.starts[i] >= word.text.size() || !kDotted.contains(word.text[word.starts[i]]))
            continue;
        const QRect symbol = word.symbols[i];
        // Wider than the stem, as an acute or a grave reaches past it; down to the baseline, so that
        // the strokes of neighbouring letters ("F", "f", "l") that enter these columns are whole and
        // do not float.
        const int side = std::max(2, xHeight / 3);
        const QRect area =
            QRect(QPoint(symbol.left() - side, top), QPoint(symbol.right() + side, ink.baseline))
                .intersected(gray.rect());
        if (area.width() < 2 || area.height() < 2)
            continue;
        // The stem's width, halfway down the x-height: a dot is about as wide.
        int stem = 0;
        const uchar* middle =
            gray.constScanLine(std::clamp((ink.xTop + ink.baseline) / 2, 0, gray.height() - 1));
        for (int x = std::max(0, symbol.left()); x <= std::min(gray.width() - 1, symbol.right()); ++x)
            stem += middle[x] <= ink.threshold;
        for (const InkPiece& piece : inkPiecesIn(gray, area, ink.threshold)) {
            const QRect box = piece.box;
            if (box.bottom() >= ink.xTop || box.top() == area.top() || box.left() == area.left() ||
                box.right() == area.right())
                continue;
            // The centre of ink of a row of the piece, each pixel weighing by its darkness.
            auto centreOf = [&](int y) {
                double mass = 0, moment = 0;
                for (int x = box.left(); x <= box.right(); ++x) {
                    const double weight = std::max(0, 255 - int(gray.constScanLine(y)[x]));
                    mass += weight;
                    moment += weight * x;
                }
                return mass > 0 ? moment / mass : 0.0;
            };
            const bool leans =
                box.height() >= 2 && std::abs(centreOf(box.top()) - centreOf(box.bottom())) >= 0.3;
            // Taller than the stem is wide, too: a dot at 2x comes 3 pixels wide and 4 high over a
            // stem 3 wide, which flagged every line of English prose for a second reading.
            const bool tall = box.height() >= 3 && box.height() > box.width() && box.height() > stem + 1;
            const bool flat = box.width() >= std::max(3, stem + 2) && 2 * box.width() >= 3 * box.height();
            const bool hollow = box.width() >= 3 && box.height() >= 3 &&
                                gray.constScanLine(box.center().y())[box.center().x()] > ink.threshold;
            if (leans || tall || flat || hollow)
                return true;
        }
    }
    return false;
}

namespace {

// A speck of ink clear above a letter that has nothing there ("a", "o", "u", ...), in monospaced
// text: at 11-13 px a terminal draws an acute or a hook as one or two pixels just above the x-height,
// which the count of solid pieces leaves out as it leaves out the specks of bitmap glyphs. Counted
// only over such letters, as the engine boxes them, a speck is no ascender tip broken off ("t",
// "f" in faint syntax colours) nor a dot of an "i": on 160 English pictures this flagged two lines
// more, on Vietnamese and Polish terminals every line with marks.
bool showsSpeckOverSmallLetter(const Word& word, const QImage& gray, const LineInk& ink) {
    static const QString kSmallLetters = QStringLiteral("acegmnopqrsuvwxyz");
    const int xHeight = ink.baseline - ink.xTop + 1;
    const int top = std::max(0, ink.xTop - int(std::lround(1.3 * xHeight)));
    const int gap = std::max(2, int(std::lround(0.15 * xHeight)));
    const QRect area =
        QRect(QPoint(word.box.left(), top), QPoint(word.box.right(), ink.xTop)).intersected(gray.rect());
    if (area.width() < 2 || word.symbols.size() != word.starts.size())
        return false;
    for (const InkPiece& piece : inkPiecesIn(gray, area, ink.threshold)) {
        // Touching the area's top: the line above's descender.
        if (piece.box.top() == area.top() || piece.box.bottom() > ink.xTop - gap ||
            piece.box.width() >= xHeight)
            continue;
        const double centre = (piece.box.left() + piece.box.right()) / 2.0;
        for (qsizetype i = 0; i < word.symbols.size(); ++i)
            if (centre >= word.symbols[i].left() && centre <= word.symbols[i].right()) {
                if (word.starts[i] < word.text.size() && kSmallLetters.contains(word.text[word.starts[i]]))
                    return true;
                break;
            }
    }
    return false;
}

} // namespace

bool isStruckRing(const QImage& gray, const QRect& box, double centre) {
    // The stroke reaches a pixel or two past the ring, beyond the engine's box of the "o".
    const QRect area = box.adjusted(-1, -2, 1, 2).intersected(gray.rect());
    if (area.width() < 5 || area.height() < 5)
        return false;
    const auto [darkest, lightest] = greyRange(gray, area);
    if (lightest - darkest < 60)
        return false;
    const std::vector<InkPiece> pieces = inkPiecesIn(gray, area, (darkest + lightest) / 2);
    const auto struck = [&](const InkPiece& piece) {
        std::vector<char> inked(size_t(area.width()) * area.height(), 0);
        for (int at : piece.pixels)
            inked[size_t(at)] = 1;
        const auto ink = [&](int x, int y) {
            return inked[size_t((y - area.top()) * area.width() + (x - area.left()))] != 0;
        };
        return crossedThroughMiddle(ink, piece.box, 1, 1);
    };
    // A box that takes in a neighbour (a merged reading's) holds its ink too, and the engine's middle
    // of a character may lie a pixel or two off its ink: the glyphs within three pixels of it count.
    return std::any_of(pieces.begin(), pieces.end(), [&](const InkPiece& piece) {
        return piece.box.width() >= 5 && piece.box.height() >= 5 && piece.box.left() <= centre + 3 &&
               piece.box.right() >= centre - 3 && struck(piece);
    });
}

bool showsUnreadMarks(const Line& line, const QImage& gray, int threshold, bool monospaced) {
    // The engine saw a letter outside ASCII itself ("gréfere" for "größere"): its model lacks the
    // right one.
    for (const Word& word : line)
        for (const QChar c : word.text)
            if (c.unicode() > 0x7f && c.isLetter())
                return true;
    const std::optional<LineInk> ink = lineInk(line, gray, threshold);
    if (!ink)
        return false;
    // Only marks beyond what the reading accounts for count here. A reading with a dot the picture
    // lacks is as often a dot joined to its neighbour (the "fi" ligature, bitmap fonts) as a dotless
    // ı, and a line flagged for nothing costs a second reading.
    // A word of one character other than a small letter is left out: radio buttons and check boxes
    // read as "O" or "©" hold pieces of their own. French writes "à" alone, often on a line with no
    // other accent ("Mise à jour disponible"), and the engine reads it "a".
    // Counted at the line's ink only, not also at darker ink (floatingAtDarkerInk): so flagged,
    // English tables and dialogs were read again far more often (median time up by a third on two
    // native sets) and lost as many characters as they gained.
    // In monospaced text only words of letters count, a point or a comma after them aside: the colons,
    // quotes and sigils of code and bitmap glyphs' dots flagged most lines of code for nothing.
    // A file name's letters parted by "_", "-" or "." count as well ("budsjett_hytta_på_Røros.ods").
    const auto ofLetters = [](const QString& text) {
        static const QRegularExpression name(QStringLiteral("^[^\\W\\d_]{2,}([-_.][^\\W\\d_]+)*$"));
        QStringView letters(text);
        if (letters.endsWith(u',') || letters.endsWith(u'.'))
            letters.chop(1);
        return name.match(letters).hasMatch();
    };
    // A capital B between two small letters ("GieBen") is most often the English model's reading of
    // German's sharp s, which it lacks; in proportional text only, as code spells names that way.
    const auto sharpS = [](const QString& text) {
        for (qsizetype i = 1; i + 1 < text.size(); ++i)
            if (text[i] == QLatin1Char('B') && text[i - 1].isLower() && text[i + 1].isLower())
                return true;
        return false;
    };
    // An "o" struck through (Norwegian and Danish "ø") shows no floating mark.
    const auto struckRing = [&](const Word& word) {
        if (word.symbols.size() != word.starts.size())
            return false;
        for (qsizetype k = 0; k < word.starts.size(); ++k) {
            const QString character = characterOf(word, k);
            if ((character == QLatin1String("o") || character == QLatin1String("O")) &&
                k < word.centres.size() && isStruckRing(gray, word.symbols[k], word.centres[k]))
                return true;
        }
        return false;
    };
    return std::any_of(line.begin(), line.end(), [&](const Word& word) {
        if (!monospaced && sharpS(word.text))
            return true;
        if ((!monospaced || ofLetters(word.text)) && struckRing(word))
            return true;
        if (word.text.size() < 2 && !(word.text.size() == 1 && word.text.front().isLower()))
            return false;
        if (monospaced && !ofLetters(word.text))
            return false;
        const InkMarks marks = marksIn(gray, word.box, *ink, monospaced);
        const MarkBounds bounds = boundsOf(word.text);
        return marks.floating > bounds.floatingAtMost || marks.sinking > bounds.sinkingAtMost ||
               showsUnreadDiaeresis(word.text, gray, word.box, *ink) ||
               (monospaced && showsSpeckOverSmallLetter(word, gray, *ink)) ||
               // Measured on proportional text only; a lone letter may be a widget's corner.
               (!monospaced && word.text.size() >= 2 && showsAccentForDot(word, gray, *ink));
    });
}

QList<qsizetype> linesWithUnreadMarks(const QList<Line>& lines, const QImage& gray, bool monospaced) {
    QList<qsizetype> marked;
    if (gray.isNull())
        return marked;
    const int threshold = otsuThreshold(gray);
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (showsUnreadMarks(lines[i], gray, threshold, monospaced))
            marked << i;
    return marked;
}

} // namespace morvale
