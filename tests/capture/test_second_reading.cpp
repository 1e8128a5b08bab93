// Choosing between two readings of the same words, and where a line is cut out to be read again.

#include "block_letters.h"
#include "capture/second_reading.h"
#include "glyph_reading.h"
#include "line_text.h"

#include <gtest/gtest.h>

using namespace morvale;
using morvale::testing::textOf;

namespace {

Word word(const char* text, int left, int width, double confidence, int top = 10) {
    Word w;
    w.text = QString::fromUtf8(text);
    w.box = QRect(left, top, width, 12);
    w.confidence = confidence;
    return w;
}

// A word of one glyph per 7 pixels from `left`, each 5 wide, its characters' boxes over the rows
// 12 to 25.
Word spelled(const char* text, int left, double confidence) {
    Word w = word(text, left, 0, confidence, 12);
    const QString letters = QString::fromUtf8(text);
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const QRect box(left + int(i) * 7, 12, 5, 14);
        w.starts << i;
        w.symbols << box;
        w.centres << box.left() + 2.5;
        w.box = w.box.isNull() ? box : w.box.united(box);
    }
    return w;
}

TEST(SecondReading, ALineReadAgainKeepsTheSurerWordWhenThePictureCannotTell) {
    // A blank picture: neither reading accounts for marks better than the other.
    QImage blank(400, 40, QImage::Format_Grayscale8);
    blank.fill(255);
    struct Case {
        Line first, again;
        const char* expected;
    } cases[] = {
        {{word("Ctri+S", 0, 40, 46)}, {word("Ctrl+S", 1, 40, 80)}, "Ctrl+S"},
        {{word("Ctrl+Z", 0, 40, 62)}, {word("Ctrłz", 1, 38, 12)}, "Ctrl+Z"},
        // Keys pressed together are replaced only by keys written as menus write them.
        {{word("Ctrl+O", 0, 40, 60)}, {word("ctr+O", 1, 40, 90)}, "Ctrl+O"},
        {{word("Ctrl+W", 0, 40, 60)}, {word("Ctri*wW", 1, 40, 90)}, "Ctrl+W"},
        // The second reading cut a word the first kept whole: the pieces count as one.
        {{word("Ctri+P", 0, 40, 26)}, {word("Ctr", 0, 18, 0), word("P", 30, 8, 0)}, "Ctri+P"},
        // Pieces that leave part of the word unread do not replace it.
        {{word("currency(Invoice.java:118)", 0, 160, 80)},
         {word("currency(Invoice.", 0, 100, 95)},
         "currency(Invoice.java:118)"},
        // Pieces that read part of the word twice do not replace it.
        {{word("TALLY_LOG_LEVEL", 0, 120, 60)},
         {word("TALLY_LOG", 0, 75, 90), word("_LOG_LEVEL", 50, 70, 90)},
         "TALLY_LOG_LEVEL"},
        // The readings are lined up by their letters, not their boxes: a word the second reading
        // dropped (its neighbour's box spanning it) stays, a word only it has (a widget) does not.
        {{word("Zoom", 0, 30, 90), word("in", 34, 10, 90), word("Ctrl++", 80, 40, 80)},
         {word("Zoom", 0, 46, 95), word("Ctrl++", 80, 40, 85)},
         "Zoom in Ctrl++"},
        {{word("Replace", 0, 50, 90), word("Find", 80, 30, 90)},
         {word("Replace", 0, 50, 92), word("i", 60, 4, 40), word("Find", 80, 30, 93)},
         "Replace Find"},
        // Letters with a stroke are the letters without it; a short word is not joined to its long
        // neighbour, and a sign the English model knows stays where the other guessed at one.
        {{word("dién", 0, 30, 80), word("tir", 34, 16, 19), word("huong.nguyen@congty.example", 56, 180, 46)},
         {word("điện", 0, 30, 97), word("tử", 34, 14, 97), word("huong.nguyen®congty.example", 56, 180, 81)},
         "điện tử huong.nguyen@congty.example"},
        {{word("février", 0, 50, 90), word("4", 56, 8, 40), word("18", 70, 14, 93)},
         {word("février", 0, 50, 95), word("à", 56, 8, 96), word("18", 70, 14, 96)},
         "février à 18"},
        // A mark read as one more character is no loss; a widget's edge beside a word is no part
        // of it.
        {{word("thu’", 0, 24, 60)}, {word("thứ", 0, 22, 97)}, "thứ"},
        {{word("tir", 0, 16, 19)}, {word("tử", 0, 14, 97), word(".", 18, 3, 60)}, "tử"},
        // Pieces that leave a good part of the word's ink unread do not replace it.
        {{word("Imeiprezine", 0, 80, 65)},
         {word("i", 30, 3, 77), word("prezime", 36, 44, 77)},
         "Imeiprezine"},
        // Where the second reading has nothing, the first reading's word stays, in its place.
        {{word("resp.raise", 0, 60, 90), word("_for_status()", 62, 80, 90)},
         {word("resp.raise", 0, 60, 91)},
         "resp.raise _for_status()"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textOf(withAccentsRead(c.first, c.again, blank)), QString::fromUtf8(c.expected));
}

TEST(SecondReading, AnAccentJoinedToItsLetterByAGreyCountsButAFaintOneIsNoLessAMark) {
    // Six letters of a 13-pixel line, rows 18 to 25; over the fourth, two rows of ink two rows above
    // the x-height, tied to it by `tie` (at the line's ink, anti-aliased grey joins them) and as dark
    // as `shade`.
    const auto picture = [](int shade, int tie) {
        QImage gray = morvale::testing::blockLetters();
        morvale::testing::fill(gray, QRect(23, 14, 1, 2), shade);
        morvale::testing::fill(gray, QRect(23, 16, 1, 2), tie);
        return gray;
    };
    // Tied to its letter at the line's ink, apart at darker ink: the mark is there, and of two readings
    // that each fit one count the surer stays.
    EXPECT_EQ(textOf(withAccentsRead({word("estara", 0, 42, 92, 14)}, {word("estará", 0, 42, 96, 14)},
                                     picture(0, 110))),
              QString::fromUtf8("estará"));
    // Faint and apart: seen at the line's ink only, gone at darker ink. The reading without it does
    // not fit, however sure.
    EXPECT_EQ(textOf(withAccentsRead({word("estara", 0, 42, 96, 14)}, {word("estará", 0, 42, 90, 14)},
                                     picture(100, 255))),
              QString::fromUtf8("estará"));
}

TEST(SecondReading, AReadingWithAnIUnderAnAccentDoesNotFitTheMarks) {
    // One piece above the letter either way, but a slanted one: an acute, not the dot of an "i". The
    // second reading cut the word in two, less surely; its pieces stay two words here, and the spaces
    // between words come from the picture later.
    for (const QString& family : {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")}) {
        const auto [gray, drawn] = morvale::testing::glyphReading(family, 15, QString::fromUtf8("Andalucía"),
                                                                  QStringLiteral("Andalucia"));
        Line first = drawn;
        first[0].confidence = 95;
        const Word& whole = drawn[0];
        auto piece = [&](qsizetype from, qsizetype count, const QString& text) {
            Word word;
            word.text = text;
            word.confidence = 80;
            for (qsizetype k = from; k < from + count; ++k) {
                word.symbols << whole.symbols[k];
                word.starts << k - from;
                word.centres << whole.centres[k];
                word.box = word.box.united(whole.symbols[k]);
            }
            return word;
        };
        const Line again{piece(0, 7, QStringLiteral("Andaluc")), piece(7, 2, QString::fromUtf8("ía"))};
        EXPECT_EQ(textOf(withAccentsRead(first, again, gray)), QString::fromUtf8("Andaluc ía"))
            << family.toStdString();
    }
}

TEST(SecondReading, WordsWithSmallCapitalsAreThoseWhoseTallLettersAreDrawnSmall) {
    // Capitals after a small letter, in words of any signs, drawn as small letters.
    struct Case {
        const char *drawn, *read;
        bool smallCapitals;
    } cases[] = {
        {"пакет.txt", "naKeT.txt", true}, // "К" and "Т" read as capitals, drawn as small letters
        {"договор", "goroBop", true},
        {"~/Документы$", "~/fokymeHTbS", true},
        {"заметки", "3ameTKu", true},
        {"Meeting_notes.txt", "Meeting_notes.txt",
         false}, // a capital starting the word, "t" and "l" drawn tall
        {"Stockholm", "Stockholm", false},
        {"getElementById", "getElementById", false}, // camel case draws its capitals tall
        {"NOTEBOOK", "NOTEBOOK", false},
    };
    for (const QString& family : {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("DejaVu Sans")})
        for (const Case& c : cases) {
            const auto [gray, line] = morvale::testing::glyphReading(family, 14, QString::fromUtf8(c.drawn),
                                                                     QString::fromUtf8(c.read));
            EXPECT_EQ(wordsWithSmallCapitals({line}, gray).size(), c.smallCapitals ? 1 : 0)
                << c.read << " in " << family.toStdString();
        }
}

// In monospaced text the second reading is taken for accented letters the marks call for, and for
// nothing else: in code it garbles quotes, sigils and bitmap glyphs that the English model read right.
// Where the picture cannot tell, the surer reading of the letters stays.
TEST(SecondReading, InMonospacedTextOnlyTheAccentedLettersAreTaken) {
    // Six letters and an accent over the fourth.
    QImage gray = morvale::testing::blockLetters();
    morvale::testing::fill(gray, QRect(22, 13, 3, 3));
    struct Case {
        const char* name;
        Line again;
        const char *proportional, *monospaced;
    } cases[] = {
        {"the accent", {word("estará", 0, 42, 90, 14)}, "estará", "estará"},
        {"another ASCII letter too", {word("estdrá", 0, 42, 99, 14)}, "estdrá", "estara"},
        {"a sign outside ASCII", {word("est©ra", 0, 42, 99, 14)}, "est©ra", "estara"},
        {"a character more", {word("estarrá", 0, 42, 99, 14)}, "estarrá", "estara"},
        {"two words", {word("est", 0, 20, 99, 14), word("ará", 22, 20, 99, 14)}, "est ará", "estara"},
    };
    for (const Case& c : cases) {
        const Line first{word("estara", 0, 42, 60, 14)};
        EXPECT_EQ(textOf(withAccentsRead(first, c.again, gray)), QString::fromUtf8(c.proportional)) << c.name;
        EXPECT_EQ(textOf(withAccentsRead(first, c.again, gray, true)), QString::fromUtf8(c.monospaced))
            << c.name;
    }
    // Cut in two by the second reading ("hytta_på" "Røros.ods" for "hytta_pa_Roros.ods"), its letters
    // still stand in the first reading's cells: the accented one is taken, where the marks fit.
    EXPECT_EQ(textOf(withAccentsRead({spelled("estara", 0, 60)},
                                     {spelled("está", 0, 90), spelled("ra", 28, 90)}, gray, true)),
              QString::fromUtf8("estára"));
    // Other letters in those cells are no marks of the first's letters: nothing is taken.
    EXPECT_EQ(textOf(withAccentsRead({spelled("estara", 0, 60)},
                                     {spelled("estd", 0, 90), spelled("rá", 28, 90)}, gray, true)),
              QString::fromUtf8("estara"));
    // Where the marks fit both readings, the surer one stays, if they differ in letters only.
    const struct {
        const char *first, *again;
        double againSure;
        const char* merged;
    } sure[] = {
        {"estaré", "estará", 90, "estará"},
        {"estaré", "estará", 50, "estaré"},
        {"está4a", "estáła", 90, "está4a"},
    };
    for (const auto& c : sure)
        EXPECT_EQ(textOf(withAccentsRead({word(c.first, 0, 42, 60, 14)},
                                         {word(c.again, 0, 42, c.againSure, 14)}, gray, true)),
                  QString::fromUtf8(c.merged))
            << c.first << " " << c.again;
}

TEST(SecondReading, AWordKeptAsFirstReadStillTakesTheMarkedLettersOfTheSecond) {
    // Six letters and an accent over the last; the first reading has a closing quote after them
    // (drawn nowhere: its marks would fit either way), the second garbles it and is less sure.
    QImage gray = morvale::testing::blockLetters();
    morvale::testing::fill(gray, QRect(36, 13, 3, 3));
    Word first = word("estara\u201D", 0, 48, 80, 18);
    first.box.setHeight(8);
    for (int k = 0; k < 7; ++k) {
        first.starts << k;
        first.symbols << QRect(k * 7, 18, 5, 8);
        first.centres << k * 7 + 2.5;
    }
    const struct {
        const char* again;
        const char* expected;
    } cases[] = {
        {"estar\u00E1\u201D\"", "estar\u00E1\u201D"}, // the accent taken, the quote kept
        {"estdr\u00E1\u201D\"", "estara\u201D"},      // another letter too: nothing taken
        {"esta ra\u201D", "estara\u201D"},            // cut in two: nothing taken
    };
    for (const auto& c : cases) {
        const Line merged = withAccentsRead({first}, {word(c.again, 0, 48, 54, 18)}, gray);
        EXPECT_EQ(textOf(merged), QString::fromUtf8(c.expected)) << c.again;
        for (const Word& w : merged)
            EXPECT_EQ(w.symbols.size(), w.starts.size()) << c.again;
    }
}

TEST(SecondReading, AScriptModelKeepsItsWordsButNotLatinTextInDisguise) {
    const QList<Line> first{{word("36epertu", 0, 60, 45), word("Ctri+S", 70, 40, 62),
                             word("PDF...", 120, 40, 95), word("i", 170, 4, 76),
                             word("(UTC+02:00)", 180, 70, 91)}};
    const QList<Line> again{{word("Зберегти", 0, 60, 96), word("Сігі+5", 70, 40, 41),
                             word("РСР...", 120, 40, 58), word("і", 170, 4, 1),
                             word("(υτς1-02:00)", 180, 70, 13)}};
    EXPECT_EQ(textOf(withSurerWords(first, again).value(0)),
              QString::fromUtf8("Зберегти Ctri+S PDF... і (UTC+02:00)"));
    // Which reading of one word stays, by the two models' confidences.
    struct Case {
        const char* first;
        double firstConfidence;
        const char* again;
        double againConfidence;
        const char* expected;
    };
    const Case cases[] = {
        // The English model sure, the script's model unsure: a Latin word.
        {"cat", 93, "саї", 77, "cat"},
        {"HDMI", 94, "НОМІ", 89, "HDMI"},
        // The script's model as sure as it is of its own words: a word of its script.
        {"Bac", 95, "вас", 95, "вас"},
        {"NK-115", 90, "ПК-115", 90, "ПК-115"},
        // A code with figures the script's model is unsure of, but clearly surer than the English one.
        {"KB-1043", 55, "КВ-1043", 80, "КВ-1043"},
        {"830m", 17, "830м", 88, "830м"},
        {"Ctrl+O", 54, "Сігі+о", 55, "Ctrl+O"},
        // A hexadecimal figure is Latin, however sure the script's model is of its lookalikes; a word
        // of letters a to f is no such figure.
        {"5c82e17", 80, "5с82е17", 95, "5c82e17"},
        {"cafe", 80, "сафе", 95, "сафе"},
        // Full-width punctuation is no Latin lookalike, however sure the English model is.
        {"2345-6789", 96, "2345-6789。", 92, "2345-6789。"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textOf(withSurerWords({{word(c.first, 0, 60, c.firstConfidence)}},
                                        {{word(c.again, 0, 60, c.againConfidence)}})
                             .value(0)),
                  QString::fromUtf8(c.expected))
            << c.first << " / " << c.again;
    // Ideographs are boxed tighter by their own model than the English model boxes its guess; a word
    // of Latin letters read narrower leaves part of the word unread.
    EXPECT_EQ(textOf(withSurerWords({{word("Sik", 76, 40, 16)}}, {{word("每位", 79, 31, 96)}}).value(0)),
              QString::fromUtf8("每位"));
    EXPECT_EQ(
        textOf(withSurerWords({{word("Imeiprezine", 0, 80, 65)}}, {{word("prezime", 36, 44, 77)}}).value(0)),
        QString::fromUtf8("Imeiprezine"));
    // One word of the script's model over three of the English one: chosen against the three
    // together, which stay together.
    const QList<Line> split{
        {word("logs/api.", 0, 63, 43), word("log:", 64, 28, 71), word("2041:2025-04-02", 94, 105, 45)}};
    EXPECT_EQ(textOf(withSurerWords(split, {{word("1одѕ/арі.100:2041:2025-04-02", 0, 199, 25)}}).value(0)),
              QString::fromUtf8("logs/api. log: 2041:2025-04-02"));
    EXPECT_EQ(textOf(withSurerWords(split, {{word("логи/апи.лог:2041:2025-04-02", 0, 199, 97)}}).value(0)),
              QString::fromUtf8("логи/апи.лог:2041:2025-04-02"));
    // Words only the second reading has stay; the first reading's other lines are not pulled in.
    const QList<Line> twoLines{{word("Nanka", 0, 40, 92)}, {word("ana", 0, 30, 74, 40)}};
    const QList<Line> again2{
        {word("Папка", 0, 40, 97)}, {word("для", 0, 30, 97, 40)}, {word("копий", 50, 40, 96, 40)}};
    const QList<Line> merged = withSurerWords(twoLines, again2);
    ASSERT_EQ(merged.size(), 3);
    EXPECT_EQ(textOf(merged[0]), QString::fromUtf8("Папка"));
    EXPECT_EQ(textOf(merged[2]), QString::fromUtf8("копий"));
}

TEST(SecondReading, AWordKeptAsFirstReadTakesTheScriptsLettersWhereItsOwnAreDrawnTooShort) {
    // "nose" in the x-height band (rows 18 to 25); then "db/" drawn tall (from row 12) and two glyphs
    // no taller than the x-height, which the English model read as "HT" and the Cyrillic one as "нт".
    const auto picture = [](bool lastTwoTall) {
        QImage gray(120, 40, QImage::Format_Grayscale8);
        gray.fill(255);
        for (int glyph = 0; glyph < 9; ++glyph) {
            const int left = glyph < 4 ? glyph * 7 : 40 + (glyph - 4) * 7;
            const bool tall = glyph >= 4 && (glyph < 7 || lastTwoTall);
            morvale::testing::fill(gray, QRect(left, tall ? 12 : 18, 5, tall ? 14 : 8));
        }
        return gray;
    };
    const QList<Line> first{{spelled("nose", 0, 95), spelled("db/HT", 40, 90)}};
    const auto merged = [&](const char* again, bool lastTwoTall) {
        return textOf(
            withSurerWords(first, {{spelled("nose", 0, 95), spelled(again, 40, 50)}}, picture(lastTwoTall))
                .value(0));
    };
    EXPECT_EQ(merged("аб/нт", false), QString::fromUtf8("nose db/нт"));
    // Drawn as tall as capitals, they are the English model's letters; and a run the script's model
    // read partly in Latin letters is Latin text.
    EXPECT_EQ(merged("аб/нт", true), QString::fromUtf8("nose db/HT"));
    EXPECT_EQ(merged("аб/нT", false), QString::fromUtf8("nose db/HT"));
}

// Glyphs 7 px apart from the left, each drawn tall (from row 12) where `tall` has a "T", otherwise
// in the x-height band (rows 18 to 25).
QImage glyphsDrawn(const char* tall) {
    QImage gray(120, 40, QImage::Format_Grayscale8);
    gray.fill(255);
    for (int glyph = 0; tall[glyph]; ++glyph)
        morvale::testing::fill(
            gray, QRect(glyph * 7, tall[glyph] == 'T' ? 12 : 18, 5, tall[glyph] == 'T' ? 14 : 8));
    return gray;
}

TEST(SecondReading, ARunOfLookalikesEndingInASignTakesTheScriptsReadingWithTheSign) {
    // "Документы$" read by the English model as "fokymeHTbS": its "H", "T", "b" drawn small.
    EXPECT_EQ(textOf(withSurerWords({{spelled("fokymeHTbS", 0, 90)}}, {{spelled("Документы$", 0, 50)}},
                                    glyphsDrawn("TssssssssT"))
                         .value(0)),
              QString::fromUtf8("Документы$"));
    // Keys pressed together are Latin letters in any menu, however short their letters are drawn.
    EXPECT_EQ(
        textOf(withSurerWords({{spelled("Ctrl+L", 0, 16), spelled("nose", 60, 95)}},
                              {{spelled("Сіті+L", 0, 0), spelled("nose", 60, 95)}}, glyphsDrawn("TssssT"))
                   .value(0)),
        QStringLiteral("Ctrl+L nose"));
}

TEST(SecondReading, AScriptsWordTakesTheEnglishLettersWhereThePictureRisesOverItsSmallOnes) {
    // "презентация_Board" in a Russian terminal listing, which the Cyrillic model read "Воага": its
    // last "а" stands where the picture rises, as the English reading's "d" does.
    const auto merged = [](const char* english, const char* script, const char* tall) {
        return textOf(
            withSurerWords({{spelled(english, 0, 40)}}, {{spelled(script, 0, 95)}}, glyphsDrawn(tall), true)
                .value(0));
    };
    EXPECT_EQ(merged("Board", "Воага", "TsssT"), QStringLiteral("Board"));
    // Drawn small where the English reading has its "d": Cyrillic letters, as the script read them.
    EXPECT_EQ(merged("Board", "Воага", "Tssss"), QString::fromUtf8("Воага"));
    // A run the English model read with signs or letters it does not draw tall stays.
    EXPECT_EQ(merged("Bo@rd", "Воага", "TsssT"), QString::fromUtf8("Воага"));
    // Latin text in Cyrillic lookalikes, one of them a letter the languages read here do not write
    // ("Ғ"); but not a Serbian word with its "ј" beside letters unlike any Latin one.
    EXPECT_EQ(
        textOf(withSurerWords({{spelled("INFO", 0, 40), spelled("os", 35, 90)}},
                              {{spelled("ІМҒО", 0, 95), spelled("os", 35, 95)}}, glyphsDrawn("TTTTsss"), true)
                   .value(0)),
        QStringLiteral("INFO os"));
    EXPECT_EQ(merged("csv", "сѕу", "sss"), QStringLiteral("csv"));
    EXPECT_EQ(merged("x.ods", "х.ойѕ", "sssTs"), QString::fromUtf8("х.ods"));
    EXPECT_EQ(merged("jow", "још", "sss"), QString::fromUtf8("још"));
    // Figures where the picture stays small and the English reading has small letters ("х15х" for
    // "xlsx"); drawn tall, they are figures ("v1" stays).
    EXPECT_EQ(merged("xlsx", "х15х", "sTss"), QStringLiteral("xlsx"));
    EXPECT_EQ(merged("xy.log", "ху.l09", "sssTss"), QString::fromUtf8("ху.log"));
    EXPECT_EQ(merged("vl", "м1", "sT"), QString::fromUtf8("м1"));
    // In proportional text the script's boxes are no place to look.
    EXPECT_EQ(
        textOf(withSurerWords({{spelled("Board", 0, 40)}}, {{spelled("Воага", 0, 95)}}, glyphsDrawn("TsssT"))
                   .value(0)),
        QString::fromUtf8("Воага"));
}

TEST(SecondReading, ALineIsCutOutWithRoomForMarksButNotIntoItsNeighbours) {
    const QList<Line> lines{
        {word("above", 0, 100, 90, 0)}, {word("line", 0, 100, 90, 20)}, {word("below", 0, 100, 90, 34)}};
    const QRect area = lineArea(lines, 1, 2.0, QSize(1000, 1000));
    // The line's rows are 20 to 31; halfway to the line above is row 16, to the one below row 33.
    EXPECT_EQ(area.top(), 2 * 16);
    EXPECT_EQ(area.bottom() + 1, 2 * 33);
    EXPECT_LT(area.left(), 0 + 1);
    EXPECT_GT(area.right(), 2 * 100 - 1);
    // Alone, it gets a margin of a third of its height above and below.
    const QRect alone = lineArea({lines[1]}, 0, 1.0, QSize(1000, 1000));
    EXPECT_LT(alone.top(), 20 - 3);
    EXPECT_GT(alone.bottom(), 31 + 3);
}

} // namespace
