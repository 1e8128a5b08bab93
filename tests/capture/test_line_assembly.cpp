// Lines of words cut into observations: the spaces written between the engine's words.

#include "capture/line_assembly.h"
#include "capture/table_reconstruction.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

using namespace morvale;

namespace {

// A line of words (text, left, right) in pixels, `height` px tall from `top`, each character an equal
// share of its box.
Line line(std::initializer_list<std::tuple<const char*, int, int>> words, int top = 10, int height = 14) {
    Line result;
    for (const auto& [text, left, right] : words) {
        Word word;
        word.text = QString::fromUtf8(text);
        word.box = QRect(QPoint(left, top), QPoint(right, top + height - 1));
        const qsizetype n = word.text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const int l = left + int((right - left + 1) * i / n),
                      r = left + int((right - left + 1) * (i + 1) / n) - 1;
            word.starts << i;
            word.centres << (l + r) / 2.0;
            word.symbols << QRect(QPoint(l, top), QPoint(r, top + height - 1));
        }
        result << word;
    }
    return result;
}

QImage blankPicture() {
    QImage picture(400, 40, QImage::Format_Grayscale8);
    picture.fill(255);
    return picture;
}

QString read(const Line& words) {
    const auto observations =
        observationsOf({words}, 0, blankPicture(), RecognitionRequest{}, TesseractTuning{});
    return observations.size() == 1 ? observations.first().topCandidates(1).first().string : QString();
}

// The words of a line read on a picture whose ink fills each character's box, so that the blanks
// between words are the gaps between their boxes; `tinted` columns have a grey ground.
QString readInked(const Line& words, std::pair<int, int> tinted = {0, -1}) {
    QImage picture = blankPicture();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = tinted.first; x <= tinted.second; ++x)
            picture.scanLine(y)[x] = 239;
    for (const Word& word : words)
        for (const QRect& symbol : word.symbols)
            for (int y = symbol.top(); y <= symbol.bottom(); ++y)
                for (int x = symbol.left(); x <= symbol.right(); ++x)
                    picture.scanLine(y)[x] = 0;
    const auto observations = observationsOf({words}, 0, picture, RecognitionRequest{}, TesseractTuning{});
    return observations.size() == 1 ? observations.first().topCandidates(1).first().string : QString();
}

TEST(LineAssembly, ChineseAndJapaneseRunTogetherOtherScriptsKeepTheirSpaces) {
    // The engine's words 8 px apart, a space's width at this height.
    EXPECT_EQ(readInked(line({{"変更を", 0, 41}, {"保存しますか", 50, 133}})),
              QString::fromUtf8("変更を保存しますか"));
    EXPECT_EQ(readInked(line({{"サーバーの", 0, 69}, {"定期", 78, 105}})),
              QString::fromUtf8("サーバーの定期"));
    EXPECT_EQ(readInked(line({{"（土）", 0, 41}, {"午前2時", 50, 105}})), QString::fromUtf8("（土）午前2時"));
    EXPECT_EQ(readInked(line({{"저장하지", 0, 55}, {"않음", 64, 91}})), QString::fromUtf8("저장하지 않음"));
    EXPECT_EQ(readInked(line({{"保存", 0, 27}, {"Save", 36, 70}})), QString::fromUtf8("保存 Save"));
    EXPECT_EQ(read(line({{"Save", 0, 34}, {"As", 43, 60}})), QStringLiteral("Save As"));
    // Two buttons, or a label and its field, a character's width apart or more.
    EXPECT_EQ(readInked(line({{"保存しない", 0, 69}, {"キャンセル", 90, 160}})),
              QString::fromUtf8("保存しない キャンセル"));

    // Beside Latin letters and figures, a space where the picture shows a blank a quarter of the
    // line's height wide, none in the narrower one a full-width character's margins leave.
    EXPECT_EQ(
        readInked(line({{"2025", 0, 30}, {"年", 33, 46}, {"3", 49, 55}, {"月", 58, 71}, {".docx", 73, 110}})),
        QString::fromUtf8("2025年3月.docx"));
    EXPECT_EQ(readInked(line({{"Word", 0, 40}, {"文書", 46, 73}})), QString::fromUtf8("Word 文書"));
    // A file name's point or underscore after a full-width character or bracket, past its margin.
    EXPECT_EQ(readInked(line({{"メモ", 0, 27}, {".txt", 33, 55}})), QString::fromUtf8("メモ.txt"));
    EXPECT_EQ(readInked(line({{"（山田）", 0, 55}, {".pdf", 61, 83}})), QString::fromUtf8("（山田）.pdf"));
    EXPECT_EQ(readInked(line({{"議事録", 0, 41}, {"_2025", 47, 80}})), QString::fromUtf8("議事録_2025"));
    EXPECT_EQ(readInked(line({{"PDF", 0, 30}, {"ファイル", 36, 90}})), QString::fromUtf8("PDF ファイル"));
    // A full-width comma's ink takes the left of its square: the blank after it is no space.
    EXPECT_EQ(readInked(line({{"70g，", 0, 36}, {"500张/包", 44, 100}})), QString::fromUtf8("70g，500张/包"));
    // Beside Latin letters a narrower blank is a space already, 3 pixels at 14; 1 pixel is none.
    EXPECT_EQ(readInked(line({{"导出为", 0, 41}, {"PDF", 45, 70}, {"格式", 74, 101}})),
              QString::fromUtf8("导出为 PDF 格式"));
    EXPECT_EQ(readInked(line({{"用", 0, 13}, {"PDF", 15, 40}})), QString::fromUtf8("用PDF"));
    // Chinese at 16 px: a space 4 pixels wide beside figures.
    EXPECT_EQ(readInked(line({{"电话", 0, 31}, {"8021", 36, 70}, {"联系", 75, 106}}, 4, 16)),
              QString::fromUtf8("电话 8021 联系"));
    // Korean beside figures and Latin letters alike.
    EXPECT_EQ(readInked(line({{"(3", 0, 14}, {"월", 17, 30}, {"17", 36, 50}, {"일)부터", 53, 100}})),
              QString::fromUtf8("(3월 17일)부터"));
    EXPECT_EQ(readInked(line({{"Word", 0, 40}, {"문서", 46, 73}})), QString::fromUtf8("Word 문서"));
    // A bracket's margin beside Korean is no space; after the closing one, a narrow blank is none.
    EXPECT_EQ(readInked(line({{"10일(", 0, 40}, {"화)", 46, 66}, {"부터", 69, 96}})),
              QString::fromUtf8("10일(화)부터"));
    // A figure after a Korean word takes the space a word would, 3 pixels at 15, which beside a
    // Chinese character is its margin.
    EXPECT_EQ(readInked(line({{"본사", 0, 27}, {"5", 31, 37}, {"층", 39, 52}}, 10, 15)),
              QString::fromUtf8("본사 5층"));
    EXPECT_EQ(readInked(line({{"总部", 0, 27}, {"5", 31, 37}, {"层", 39, 52}}, 10, 15)),
              QString::fromUtf8("总部5层"));
    // Korean: the engine's syllables of a word 2 pixels apart, its words 5.
    EXPECT_EQ(
        readInked(line({{"다음", 0, 27}, {"주", 33, 46}, {"월", 52, 65}, {"요", 68, 81}, {"일", 84, 97}})),
        QString::fromUtf8("다음 주 월요일"));
}

TEST(LineAssembly, WordsBoxedFarTallerThanThePicturesLinesAreMeasuredByThoseLines) {
    // Korean words 14 px tall, 4 px apart, that the script's model boxed 32 px tall.
    Line words = line({{"페이지", 0, 41}, {"소스", 46, 73}});
    QImage picture = blankPicture();
    for (Word& word : words)
        for (QRect& symbol : word.symbols) {
            for (int y = symbol.top(); y <= symbol.bottom(); ++y)
                for (int x = symbol.left(); x <= symbol.right(); ++x)
                    picture.scanLine(y)[x] = 0;
            symbol.setTop(symbol.top() - 9);
            symbol.setBottom(symbol.bottom() + 9);
            word.box = word.box.united(symbol);
        }
    const auto readWith = [&](double textHeight) {
        return observationsOf({words}, 0, picture, RecognitionRequest{}, TesseractTuning{}, {}, textHeight)
            .value(0)
            .topCandidates(1)
            .value(0)
            .string;
    };
    EXPECT_EQ(readWith(14), QString::fromUtf8("페이지 소스"));
    EXPECT_EQ(readWith(0), QString::fromUtf8("페이지소스"));
}

TEST(LineAssembly, ASignSetAfterASpaceKeepsItUnlessACodeSpanEndsThere) {
    // French puts a space before ":", ";", "!" and "?"; English none, and its sign follows the word's
    // last letter closely.
    EXPECT_EQ(readInked(line({{"présents", 0, 59}, {":", 65, 67}})), QString::fromUtf8("présents :"));
    EXPECT_EQ(readInked(line({{"mois", 0, 30}, {";", 36, 38}})), QStringLiteral("mois ;"));
    EXPECT_EQ(readInked(line({{"present", 0, 52}, {":", 54, 56}})), QStringLiteral("present:"));
    // The same blank, but the word is a code span on a tinted ground of its own that ends in it.
    EXPECT_EQ(readInked(line({{"pkg-config", 0, 70}, {";", 76, 78}}), {0, 73}),
              QStringLiteral("pkg-config;"));
}

TEST(LineAssembly, ACellGapMustBeBlankInThePicture) {
    // Two words 30 px apart by their boxes, two cells on a blank picture; where the picture has ink
    // between the boxes (the second word's first character boxed short of its ink), one cell.
    const Line words = line({{"Excel", 0, 40}, {"Worksheet", 71, 150}});
    RecognitionRequest cells;
    cells.granularity = RecognitionRequest::Granularity::cells;
    EXPECT_EQ(observationsOf({words}, 0, blankPicture(), cells, TesseractTuning{}).size(), 2);
    QImage inked = blankPicture();
    for (int y = 12; y < 22; ++y)
        for (int x = 50; x < 71; ++x)
            inked.scanLine(y)[x] = 0;
    EXPECT_EQ(observationsOf({words}, 0, inked, cells, TesseractTuning{}).size(), 1);
    // Spaced groups of digits are one figure, not two cells of a column of numbers.
    EXPECT_EQ(
        observationsOf({line({{"1", 0, 6}, {"250", 16, 36}})}, 0, blankPicture(), cells, TesseractTuning{})
            .size(),
        1);
    EXPECT_EQ(
        observationsOf({line({{"12", 0, 12}, {"34", 23, 35}})}, 0, blankPicture(), cells, TesseractTuning{})
            .size(),
        2);
}

TEST(LineAssembly, AGridsVerticalRulePartsTwoCells) {
    // A right-aligned figure against the rule and the next column's words a few pixels after it: one
    // cell by the gap alone, two where the picture had a rule between them.
    const Line words = line({{"96", 0, 12}, {"400,00", 20, 60}, {"ООО", 67, 90}, {"«Альфа»", 96, 150}});
    RecognitionRequest cells;
    cells.granularity = RecognitionRequest::Granularity::cells;
    EXPECT_EQ(observationsOf({words}, 0, blankPicture(), cells, TesseractTuning{}).size(), 1);
    const auto parted =
        observationsOf({words}, 0, blankPicture(), cells, TesseractTuning{}, {QRect(63, 0, 1, 40)});
    ASSERT_EQ(parted.size(), 2);
    EXPECT_EQ(parted[0].topCandidates(1).first().string, QStringLiteral("96 400,00"));
    EXPECT_EQ(parted[1].topCandidates(1).first().string, QString::fromUtf8("ООО «Альфа»"));
}

TEST(LineAssembly, MonospacedWordsStartOnOneGridOfCells) {
    // Words of a terminal, 8 px cells: every word starts on the grid, whatever the line.
    const QList<Line> terminal{
        line({{"2025-03-12", 0, 79}, {"ИНФО", 88, 119}, {"Запуск", 144, 191}, {"службы", 200, 247}}),
        line({{"2025-03-12", 0, 79}, {"ОШИБКА", 88, 135}, {"Сервер", 152, 199}, {"недоступен", 208, 287}},
             30),
        line({{"2025-03-12", 0, 79}, {"ИНФО", 88, 119}, {"Повтор", 136, 183}, {"через", 192, 231}}, 50)};
    EXPECT_DOUBLE_EQ(shareOnCells(terminal, 8), 1.0);
    // Proportional text evenly boxed within each word: its words start anywhere.
    const QList<Line> proportional{
        line({{"Параметры", 0, 62}, {"резервного", 69, 139}, {"копирования", 144, 229}}),
        line({{"Папка", 2, 37}, {"для", 42, 63}, {"копий", 71, 104}}, 30),
        line({{"Хранить", 5, 57}, {"последние", 63, 131}, {"копии", 138, 171}}, 50)};
    EXPECT_LT(shareOnCells(proportional, 7), 0.8);
    EXPECT_EQ(shareOnCells(terminal, 0), 0);
    // A menu's shortcuts start in one column in any font: a column counts once, and a few columns
    // fall on any grid.
    QList<Line> menu;
    for (int i = 0; i < 8; ++i)
        menu << line({{"Öffnen", 3, 50}, {"Strg+O", 120, 167}}, 10 + 20 * i);
    EXPECT_EQ(shareOfColumnsOnCells(menu, 8, 0), 0);
    EXPECT_DOUBLE_EQ(shareOfColumnsOnCells(terminal, 8, 0), 1.0);
}

TEST(LineAssembly, TerminalCellsOfTwoCharactersWideAreSpacedByTheGrid) {
    // A Korean log in a terminal of 8 px cells: each syllable takes two cells, and the font draws it
    // 10 px wide in their 16, leaving blanks of 6 px between the syllables of a word, as wide as a
    // space in proportional text.
    const QList<Line> log{
        line({{"[INFO", 0, 39},
              {"]", 48, 55},
              {"배치에서", 64, 127},
              {"다시", 136, 167},
              {"처리합니다", 176, 255}}),
        line({{"[WARN", 0, 39}, {"]", 48, 55}, {"결제", 64, 95}, {"금액", 104, 135}, {"불일치", 144, 191}},
             30)};
    // The syllables' centres step two cells, the letters' one: one grid.
    const double pitch = monospacePitch(log);
    EXPECT_DOUBLE_EQ(pitch, 8);
    QImage picture(300, 60, QImage::Format_Grayscale8);
    picture.fill(255);
    for (const Line& words : log)
        for (const Word& word : words)
            for (const QRect& symbol : word.symbols) {
                const bool syllable = symbol.width() == 16;
                for (int y = symbol.top(); y <= symbol.bottom(); ++y)
                    for (int x = symbol.left() + (syllable ? 3 : 0); x <= symbol.right() - (syllable ? 3 : 0);
                         ++x)
                        picture.scanLine(y)[x] = 0;
            }
    QStringList read;
    for (const TextObservation& o :
         observationsOf(log, pitch, picture, RecognitionRequest{}, TesseractTuning{}))
        read << o.topCandidates(1).first().string;
    EXPECT_EQ(read.join(QLatin1Char('\n')).toStdString(),
              "[INFO ] 배치에서 다시 처리합니다\n[WARN ] 결제 금액 불일치");
}

QFont lineFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    return font;
}

constexpr double kLineBaseline = 27;

// `texts` drawn in lineFont() from their pen positions on one baseline, on a white picture with
// `filled` painted black; each character boxed from its pen position up to the next one's, over the
// rows of all the texts' ink, as the engine boxes characters: side by side, a space given to the
// character before it.
std::pair<QImage, QList<QRect>> drawnCharacters(const QList<std::pair<QString, double>>& texts,
                                                const QRect& filled = {}) {
    const QFontMetricsF metrics(lineFont());
    QImage gray(400, 40, QImage::Format_Grayscale8);
    gray.fill(255);
    QPainter painter(&gray);
    painter.setFont(lineFont());
    painter.setPen(Qt::black);
    painter.fillRect(filled, Qt::black);
    QRectF inkF;
    for (const auto& [text, x] : texts) {
        painter.drawText(QPointF(x, kLineBaseline), text);
        inkF = inkF.united(metrics.tightBoundingRect(text).translated(x, kLineBaseline));
    }
    painter.end();
    const QRect ink = inkF.toAlignedRect();
    QList<QRect> boxes;
    for (const auto& [text, x] : texts)
        for (qsizetype i = 0; i < text.size(); ++i)
            boxes << QRect(QPoint(int(x + metrics.horizontalAdvance(text.left(i))), ink.top()),
                           QPoint(int(x + metrics.horizontalAdvance(text.left(i + 1))) - 1, ink.bottom()));
    return {gray, boxes};
}

// The words `read` made of `boxes` in turn, one box for each character.
Line wordsOf(const QStringList& read, const QList<QRect>& boxes) {
    Line words;
    qsizetype next = 0;
    for (const QString& piece : read) {
        Word word;
        word.text = piece;
        for (qsizetype i = 0; i < piece.size(); ++i, ++next) {
            word.starts << i;
            word.centres << boxes[next].center().x();
            word.symbols << boxes[next];
            word.box = word.box.isNull() ? boxes[next] : word.box.united(boxes[next]);
        }
        words << word;
    }
    return words;
}

// What a line of `words` becomes once corrected from `gray` and written out.
QString correctedText(const Line& words, const QImage& gray) {
    const auto observations = observationsOf(correctedLines({words}, gray, 0, false), 0, gray,
                                             RecognitionRequest{}, TesseractTuning{});
    return observations.size() == 1 ? observations.first().topCandidates(1).first().string : QString();
}

// Two words drawn with exactly `blank` blank columns between their ink, read as `read` (one word, or
// the two). `boxedUpTo`: the first word's last box reaches the second word's first, as the engine
// boxes a blank it ran over with the letter before it.
QString drawnAndRead(const QString& first, const QString& second, int blank, const QStringList& read,
                     bool boxedUpTo = true) {
    const QFontMetricsF metrics(lineFont());
    const QRectF firstInk = metrics.tightBoundingRect(first).translated(10, kLineBaseline);
    const double secondX = firstInk.right() + blank - metrics.tightBoundingRect(second).left();
    auto [gray, boxes] = drawnCharacters({{first, 10.0}, {second, secondX}});
    if (boxedUpTo)
        boxes[first.size() - 1].setRight(boxes[first.size()].left() - 1);
    return correctedText(wordsOf(read, boxes), gray);
}

TEST(LineAssembly, SpacesComeFromBlanksInThePictureAndLettersStayTogether) {
    // A narrow space the engine ran over (four blank columns in the picture at 15 px, the word's
    // letter gaps one or two): it stands out among them.
    EXPECT_EQ(drawnAndRead("Developer", "tools", 3, {"Developertools"}), "Developer tools");
    // A gap as wide as the letters' own is no space.
    EXPECT_EQ(drawnAndRead("resto", "re", 2, {"restore"}), "restore");
    // Two words the engine saw, boxed up to each other: the blank between them is a space.
    EXPECT_EQ(drawnAndRead("New", "Tab", 4, {"New", "Tab"}), "New Tab");
    EXPECT_EQ(drawnAndRead("New", "Tab", 0, {"New", "Tab"}), "NewTab");

    // A bracket opening after a word: a blank a quarter of the height wide parts them, a letter's
    // own bearing does not.
    EXPECT_EQ(drawnAndRead("Protein", "(g)", 5, {"Protein(g)"}), "Protein (g)");
    EXPECT_EQ(drawnAndRead("f", "(x)", 1, {"f(x)"}), "f(x)");

    // A version cut by the engine after a point: a tabular "1" leaves a blank as wide as a space
    // beside it, which is no space between figures; a blank well wider than a space still is one.
    EXPECT_EQ(drawnAndRead("6.", "1.0-28", 4, {"6.", "1.0-28"}), "6.1.0-28");
    EXPECT_EQ(drawnAndRead("6.", "1.0-28", 12, {"6.", "1.0-28"}), "6. 1.0-28");
    EXPECT_EQ(drawnAndRead("files.", "Column", 4, {"files.", "Column"}), "files. Column");

    // A lone zero at the end of a row stays (a table's last column); a radio button's ring read as a
    // letter, standing apart at the end of the line, goes.
    EXPECT_EQ(drawnAndRead("Delay", "0", 40, {"Delay", "0"}, false), "Delay 0");
    EXPECT_EQ(drawnAndRead("Delay", "0", 40, {"Delay", "O"}, false), "Delay 0");
    EXPECT_EQ(drawnAndRead("Delay", QString::fromUtf8("\u25CB"), 40, {"Delay", "O"}, false), "Delay");

    // A letter's box that starts right of its ink leaves the boxes apart where the picture has no
    // blank: no space.
    Word word;
    word.text = QString::fromUtf8("Каждый");
    const int lefts[] = {0, 10, 20, 30, 45, 53}, rights[] = {9, 19, 29, 39, 52, 60};
    for (int i = 0; i < 6; ++i) {
        word.starts << i;
        word.symbols << QRect(QPoint(lefts[i], 10), QPoint(rights[i], 23));
        word.centres << (lefts[i] + rights[i]) / 2.0;
        word.box = word.box.united(word.symbols.last());
    }
    QImage inked = blankPicture();
    for (int y = 12; y < 22; ++y)
        for (int x = 0; x <= 60; ++x)
            inked.scanLine(y)[x] = x % 10 == 9 ? 255 : 0;
    const auto observations = observationsOf(correctedLines({{word}}, inked, 0, false), 0, inked,
                                             RecognitionRequest{}, TesseractTuning{});
    ASSERT_EQ(observations.size(), 1);
    EXPECT_EQ(observations.first().topCandidates(1).first().string, QString::fromUtf8("Каждый"));

    // The engine's words boxed up to each other, its last letter's box right of that letter's ink
    // (the "t" of "LaserJet" boxed 140-146, its ink ending at 138): the blank the picture shows
    // between the two, five columns, is a space, though from the letter's centre on it is none.
    QImage printer = blankPicture();
    for (int y = 12; y < 22; ++y)
        for (int x = 91; x <= 166; ++x)
            printer.scanLine(y)[x] =
                (x <= 138 && (x - 91) % 7 != 6) || (x >= 144 && (x - 144) % 8 != 7) ? 0 : 255;
    const auto spaced = observationsOf({line({{"LaserJet", 91, 146}, {"400", 147, 167}})}, 0, printer,
                                       RecognitionRequest{}, TesseractTuning{});
    ASSERT_EQ(spaced.size(), 1);
    EXPECT_EQ(spaced.first().topCandidates(1).first().string, QStringLiteral("LaserJet 400"));
}

TEST(LineAssembly, ADashBoxedTallerThanWideIsAFieldsBorder) {
    // A text field's left border between its label and its value, read as a dash, goes; a dash
    // drawn as one, wider than tall, stays between two words.
    for (const auto& [dash, expected] : {std::pair(QRect(112, 10, 2, 18), "Replace with color"),
                                         std::pair(QRect(106, 19, 14, 2), "Replace with \u2014 color")}) {
        const auto [gray, boxes] = drawnCharacters({{QStringLiteral("Replace"), 10.0},
                                                    {QStringLiteral("with"), 72.0},
                                                    {QStringLiteral("color"), 126.0}},
                                                   dash);
        Line words =
            wordsOf({QStringLiteral("Replace"), QStringLiteral("with"), QStringLiteral("color")}, boxes);
        // The dash as the engine boxes it, over its ink.
        Word read;
        read.text = QString::fromUtf8("\u2014");
        read.box = dash;
        read.starts << 0;
        read.centres << dash.center().x();
        read.symbols << dash;
        words.insert(2, read);
        EXPECT_EQ(correctedText(words, gray), QString::fromUtf8(expected));
    }
}

TEST(LineAssembly, WordsBoxedIntoEachOtherArePartedByTheBlankThePictureShows) {
    // The engine read two words but boxed the first one's last character far into the second ("1"
    // over the "A" of "ACME-101 API"): their centres are out of order. The picture's ink decides.
    const auto words = [](const char* first, const char* second) {
        Line result;
        const QString texts[] = {QString::fromUtf8(first), QString::fromUtf8(second)};
        const QList<std::pair<int, int>> boxes[] = {{{0, 5}, {6, 11}, {12, 39}},
                                                    {{22, 29}, {30, 36}, {37, 40}}};
        for (int w = 0; w < 2; ++w) {
            Word word;
            word.text = texts[w];
            for (int i = 0; i < 3; ++i) {
                const QRect box(QPoint(boxes[w][i].first, 10), QPoint(boxes[w][i].second, 23));
                word.starts << i;
                word.symbols << box;
                word.centres << (box.left() + box.right()) / 2.0;
                word.box = word.box.united(box);
            }
            result << word;
        }
        return result;
    };
    const auto readOn = [](const Line& line, int blankFrom, int blankTo) {
        QImage picture = blankPicture();
        for (int y = 12; y < 22; ++y)
            for (int x = 0; x <= 40; ++x)
                picture.scanLine(y)[x] = x >= blankFrom && x <= blankTo ? 255 : 0;
        const auto observations = observationsOf({line}, 0, picture, RecognitionRequest{}, TesseractTuning{});
        return observations.size() == 1 ? observations.first().topCandidates(1).first().string : QString();
    };
    EXPECT_EQ(readOn(words("101", "API"), 17, 20), QStringLiteral("101 API"));
    EXPECT_EQ(readOn(words("101", "API"), 17, 17), QStringLiteral("101API"));
    // Beside punctuation a blank that wide is the sign's own side bearing.
    EXPECT_EQ(readOn(words("/..", "loc"), 17, 20), QStringLiteral("/..loc"));
}

TEST(LineAssembly, AMonospacedRunInProportionalTextIsNotCutAtANarrowLettersBearings) {
    // A path in a code span among words of prose, at 2x: the "r" of ".tar" stands in the middle of its
    // cell, a blank wider than the prose's word spaces before it. Each word as the engine read it,
    // each character boxed by its ink.
    QFont mono(QStringLiteral("DejaVu Sans Mono")), sans(QStringLiteral("DejaVu Sans"));
    mono.setPixelSize(28);
    sans.setPixelSize(28);
    const QFontMetricsF monoMetrics(mono), sansMetrics(sans);
    const double pitch = monoMetrics.horizontalAdvance(QLatin1Char('M'));
    for (const QString& path :
         {QStringLiteral("~/Backups/tally-2025-01-31.tar"), QStringLiteral("tally restore")}) {
        QImage gray(1400, 60, QImage::Format_Grayscale8);
        gray.fill(255);
        QPainter painter(&gray);
        painter.setPen(Qt::black);
        Line line;
        const auto add = [&](const QString& text, const QFont& font, double x, bool cells) {
            painter.setFont(font);
            painter.drawText(QPointF(x, 40), text);
            const QFontMetricsF metrics(font);
            Word word;
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text.at(i) == QLatin1Char(' '))
                    continue;
                const double left = x + (cells ? i * pitch : metrics.horizontalAdvance(text.left(i)));
                const QRect ink =
                    metrics.tightBoundingRect(text.mid(i, 1)).translated(left, 40).toAlignedRect();
                word.starts << word.text.size();
                word.text += text.at(i);
                word.symbols << ink;
                word.centres << (cells ? left + pitch / 2 : ink.center().x());
                word.box = word.box.isNull() ? ink : word.box.united(ink);
            }
            line << word;
            return x + metrics.horizontalAdvance(text) + sansMetrics.horizontalAdvance(QLatin1Char(' '));
        };
        double x = add(QStringLiteral("use"), sans, 10, false);
        x = add(path, mono, x, true);
        add(QStringLiteral("once"), sans, x, false);
        painter.end();
        const auto observations = observationsOf(correctedLines({line}, gray, 0, false), 0, gray,
                                                 RecognitionRequest{}, TesseractTuning{});
        ASSERT_EQ(observations.size(), 1);
        // No cut inside the path; a space the engine ran over in a code span, a step of two cells,
        // still parts two words.
        EXPECT_EQ(observations.first().topCandidates(1).first().string,
                  QStringLiteral("use %1 once").arg(path));
    }
}

// Right-aligned figures in wide columns under centred headers: by its own middle "412" lies nearer the
// header of the next column than its own; each cell is as wide as its column, so the table comes out
// right. A title above the table, one cell wide across columns, changes nothing.
TEST(LineAssembly, CellsOfATableAreAsWideAsTheirColumns) {
    RecognitionRequest cells;
    cells.granularity = RecognitionRequest::Granularity::cells;
    QImage picture(400, 120, QImage::Format_Grayscale8);
    picture.fill(255);
    const QList<Line> lines{
        line({{"Energy", 10, 60}, {"use", 65, 90}, {"in", 95, 105}, {"2024", 110, 145}}, 0),
        line({{"Month", 10, 50}, {"Electricity", 140, 240}, {"Gas", 300, 330}}, 25),
        line({{"January", 10, 60}, {"412", 245, 268}, {"2,310", 335, 370}}, 50),
        line({{"May", 10, 35}, {"262", 245, 268}, {"455", 345, 370}}, 75),
    };
    const QList<TextObservation> observations = observationsOf(lines, 0, picture, cells, TesseractTuning{});
    ASSERT_EQ(observations.size(), 10);
    EXPECT_EQ(table::reconstructTable(observations),
              QStringLiteral("| Month | Electricity | Gas |\n| --- | --- | --- |\n| January | 412 | 2,310 |\n"
                             "| May | 262 | 455 |"));
}

} // namespace
