// Words of other scripts among English ones: which words the script models are asked about, which of
// their readings replace the English model's guesses, and a table of cities with their local names
// read end to end.

#include "block_letters.h"
#include "capture/script_words.h"
#include "capture/tesseract_recognizer.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace morvale;
using morvale::testing::fill;

namespace {

Word word(const QString& text, const QRect& box, double confidence, const QList<QRect>& symbols = {}) {
    Word w;
    w.text = text;
    w.box = box;
    w.confidence = confidence;
    w.symbols = symbols;
    for (qsizetype i = 0; i < symbols.size(); ++i)
        w.starts << i;
    return w;
}

// Character boxes `width` wide and `height` high side by side from `box`'s left edge.
QList<QRect> boxes(const QRect& box, int count, int width, int height) {
    QList<QRect> found;
    for (int i = 0; i < count; ++i)
        found << QRect(box.left() + i * (width + 2), box.top(), width, height);
    return found;
}

// A line of English capitals 11 px high ("CITY TIME") as the reference for how tall letters are.
Line capitals() {
    const QRect box(10, 100, 90, 11);
    return {word(QStringLiteral("CITYTIME"), box, 95, boxes(box, 8, 9, 11))};
}

} // namespace

TEST(ScriptWords, TheWordsAskedAboutAreUnsureLetterWordsLookalikesAndIdeographShapes) {
    QImage gray(200, 130, QImage::Format_Grayscale8);
    gray.fill(255);
    // Two glyphs of five strokes stacked (as "東" has), and two of three (as "8" has).
    for (int stroke = 0; stroke < 5; ++stroke)
        fill(gray, QRect(10, 10 + 3 * stroke, 28, 1));
    for (int stroke = 0; stroke < 3; ++stroke)
        fill(gray, QRect(10, 40 + 6 * stroke, 28, 1));
    const QRect dense(10, 10, 28, 13), sparse(10, 40, 28, 13);
    const QList<Line> lines{
        capitals(),
        {word(QStringLiteral("RR"), dense, 80, boxes(dense, 2, 13, 13)),
         word(QStringLiteral("88"), sparse, 80, boxes(sparse, 2, 13, 13)),
         word(QStringLiteral("Tokyo"), QRect(60, 10, 40, 13), 96)},
        {word(QStringLiteral("A8nva"), QRect(10, 70, 40, 12), 19),
         word(QStringLiteral("std::array"), QRect(60, 70, 60, 12), 20),
         word(QStringLiteral("Mockga"), QRect(130, 70, 50, 12), 69),
         word(QStringLiteral("Krakow"), QRect(10, 85, 50, 12), 84)},
    };
    const QList<QRect> smallCapitals{QRect(128, 68, 54, 16)};
    const ScriptWordCandidates found = scriptWordCandidates(lines, smallCapitals, gray);
    // "88" is boxed as wide as ideographs but crosses three strokes; "std::array" is code; "Krakow"
    // is sure and drawn as Latin letters are.
    const WordPlaces expected{{1, 0}, {2, 0}, {2, 2}};
    EXPECT_EQ(found.words, expected);
    EXPECT_EQ(found.ideographic, QList<bool>({true, false, false}));
    EXPECT_EQ(modelsForScriptWords(found),
              QStringList({QStringLiteral("Cyrillic"), QStringLiteral("Greek"), QStringLiteral("HanS"),
                           QStringLiteral("HanT"), QStringLiteral("Japanese"), QStringLiteral("Hangul")}));
    // The same ideograph shapes read surely are a heading's larger letters.
    QList<Line> sure = lines;
    sure[1][0].confidence = 96;
    EXPECT_FALSE(scriptWordCandidates(sure, smallCapitals, gray)
                     .words.contains(std::pair<qsizetype, qsizetype>(1, 0)));
}

TEST(ScriptWords, AScriptReadingReplacesAWordOnlyWhereItIsFarSurerAndOfItsOwnScript) {
    const QRect box(100, 20, 60, 14);
    const QRect inside(102, 21, 56, 12);
    struct Case {
        const char* english;
        double englishConfidence;
        const char* reading;
        double readingConfidence;
        bool replaced;
    };
    const Case cases[] = {
        {"MockBa", 10, "Москва", 96, true},
        {"A8nva", 19, "Αθήνα", 96, true},
        {"RR", 80, "東京", 96, true},
        {"RR", 88, "東京", 95, false},         // not surer by the margin
        {"Lisboa", 40, "Лисбоа", 85, false},   // not sure enough
        {"Korea", 24, "Когеа", 90, false},     // Latin lookalikes alone
        {"safe", 40, "ѕаѓе", 92, false},       // letters Russian does not write
        {"Q3", 0, "9з", 93, false},            // a figure among Cyrillic letters
        {"Ctrl+O", 30, "Ctrけ0", 95, false},   // Latin letters in the reading
        {"Open", 42, "Όρεη", 92, false},       // lookalikes, marks aside
        {"command", 42, "соmмапд", 92, false}, // Latin letters among Cyrillic ones
    };
    for (const Case& c : cases) {
        const QList<Line> lines{{word(QStringLiteral("Moscow"), QRect(10, 20, 50, 14), 96),
                                 word(QString::fromUtf8(c.english), box, c.englishConfidence)}};
        const WordPlaces words{{0, 1}};
        QList<Line> found;
        takeScriptWordsRead(lines, words, {{word(QString::fromUtf8(c.reading), inside, c.readingConfidence)}},
                            found);
        const QList<Line> result = withScriptWordsRead(lines, words, found);
        EXPECT_EQ(result[0][1].text, QString::fromUtf8(c.replaced ? c.reading : c.english)) << c.english;
        EXPECT_EQ(result[0][0].text, QStringLiteral("Moscow"));
    }
}

TEST(ScriptWords, TheSurestModelWinsAndAWordMayBecomeSeveral) {
    const QList<Line> lines{{word(QStringLiteral("NGi"), QRect(10, 20, 40, 14), 30),
                             word(QStringLiteral("te"), QRect(60, 20, 30, 14), 31),
                             word(QStringLiteral("China"), QRect(100, 20, 40, 14), 97)}};
    const WordPlaces words{{0, 0}, {0, 1}};
    QList<Line> found;
    // One model reads the second word as two, the next one reads it surer.
    takeScriptWordsRead(lines, words,
                        {{word(QStringLiteral("京"), QRect(76, 21, 12, 12), 93),
                          word(QStringLiteral("北"), QRect(61, 21, 12, 12), 93)}},
                        found);
    ASSERT_EQ(found.size(), 2);
    EXPECT_TRUE(found[0].isEmpty());
    QList<Line> result = withScriptWordsRead(lines, words, found);
    ASSERT_EQ(result[0].size(), 4);
    EXPECT_EQ(result[0][1].text + result[0][2].text, QStringLiteral("北京"));
    EXPECT_EQ(result[0][3].text, QStringLiteral("China"));
    takeScriptWordsRead(lines, words, {{word(QStringLiteral("台北"), QRect(61, 21, 27, 12), 92)}}, found);
    result = withScriptWordsRead(lines, words, found);
    EXPECT_EQ(result[0][1].text + result[0][2].text, QStringLiteral("北京")) << "less sure";
    takeScriptWordsRead(lines, words, {{word(QStringLiteral("東京"), QRect(61, 21, 27, 12), 97)}}, found);
    EXPECT_EQ(withScriptWordsRead(lines, words, found)[0][1].text, QStringLiteral("東京"));
}

// A grid table in Qt at 13 px whose second column gives each city's name in its own script. The
// English model reads them as lookalikes, some surely ("RR" for "東京" at 80); the script detection
// takes the picture for Latin text, rightly on the whole.
TEST(ScriptWords, ATableOfCitiesKeepsEachLocalNameInItsScript) {
    QImage image;
    ASSERT_TRUE(image.load(QStringLiteral(MORVALE_TEST_FIXTURES "/ocr/cities_table_qt_13px.png")));
    TesseractRecognizer recognizer;
    RecognitionRequest request;
    request.granularity = RecognitionRequest::Granularity::cells;
    const auto result = recognizer.perform(image, request);
    ASSERT_TRUE(result.ok());
    QStringList cells;
    for (const TextObservation& observation : result.value())
        cells << observation.candidates.value(0).string;
    for (const char* name :
         {"Moscow", "Москва", "Russia", "Київ", "Αθήνα", "北京", "東京", "서울", "South Korea"})
        EXPECT_TRUE(cells.contains(QString::fromUtf8(name)))
            << name << " in " << cells.join(u'|').toStdString();
}
