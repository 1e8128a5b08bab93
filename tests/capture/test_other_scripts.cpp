// Text that the English model cannot read: accented Latin-script text and other scripts, read with
// the models made for them, and what happens when one of those models is not installed.

#include "capture/tesseract_recognizer.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace morvale;

namespace {

// `lines` drawn in `family` at `pixels` px, `step` px apart; a tab starts a second column, as a
// menu's shortcuts.
QImage drawn(const QStringList& lines, const QString& family = QStringLiteral("DejaVu Sans"), int pixels = 15,
             int step = 22) {
    QFont font(family);
    font.setPixelSize(pixels);
    QImage image(620, 16 + step * int(lines.size()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 30));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList columns = lines[i].split(QLatin1Char('\t'));
        for (qsizetype c = 0; c < columns.size(); ++c)
            painter.drawText(QPointF(10 + 190 * double(c), 24 + step * double(i)), columns[c]);
    }
    return image;
}

QString textOf(const Result<QList<TextObservation>>& result) {
    EXPECT_TRUE(result.ok());
    if (!result.ok())
        return {};
    QStringList lines;
    for (const TextObservation& observation : result.value())
        lines << observation.candidates.value(0).string;
    return lines.join(QLatin1Char('\n'));
}

const QStringList kAccented{
    QStringLiteral("Größenänderung der Übersicht: Straße, Käse und Bücher."),
    QStringLiteral("Ça a été déjà très réussi à l'école, naïve façon."),
    QStringLiteral("Open the file report.txt with Ctrl+O."),
};

TEST(OtherScripts, AccentedTextIsReadWithItsAccentsAndEnglishLinesAsBefore) {
    TesseractRecognizer recognizer;
    for (const bool correction : {true, false}) {
        RecognitionRequest request;
        request.usesLanguageCorrection = correction;
        const QString read = textOf(recognizer.perform(drawn(kAccented), request));
        const QStringList lines = read.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3) << read.toStdString();
        for (const char* word : {"Größenänderung", "Übersicht", "Straße", "Käse", "Bücher", "été", "déjà",
                                 "très", "réussi", "école", "façon"})
            EXPECT_TRUE(read.contains(QString::fromUtf8(word))) << word << " in " << read.toStdString();
        // Shortcut names are put right only with language correction on.
        EXPECT_EQ(lines[2],
                  correction ? kAccented[2] : QStringLiteral("Open the file report.txt with Ctri+O."));
    }
}

TEST(OtherScripts, VietnameseIsReadWithItsOwnModelAndLanguagesSharingItsLettersAreNot) {
    TesseractRecognizer recognizer;
    const QStringList vietnamese{QStringLiteral("Thông báo lịch nghỉ Tết Nguyên Đán"),
                                 QStringLiteral("Nhân viên trở lại làm việc bình thường từ thứ Hai."),
                                 QStringLiteral("Múi giờ (UTC+07:00) Hà Nội, Băng Cốc")};
    const QString read = textOf(recognizer.perform(drawn(vietnamese), {}));
    EXPECT_EQ(read, vietnamese.join(QLatin1Char('\n')));
    // Romanian writes ă too: its lines keep the Latin-script model's reading.
    const QStringList romanian{QStringLiteral("Vă informăm că în zilele de marți și miercuri"),
                               QStringLiteral("furnizarea apei calde va fi întreruptă.")};
    const QString romanianRead = textOf(recognizer.perform(drawn(romanian), {}));
    for (const char* word : {"Vă", "informăm", "că", "în", "întreruptă"})
        EXPECT_TRUE(romanianRead.contains(QString::fromUtf8(word)))
            << word << " in " << romanianRead.toStdString();
}

TEST(OtherScripts, AVietnameseTablesMarksAreReadOnItsGroundUnflattened) {
    // A spreadsheet at 13 px: Vietnamese marks are drawn in light greys, which flattening the
    // table's ground takes away ("Nhãn sự", "vão").
    const QImage table(QStringLiteral(MORVALE_TEST_FIXTURES "/ocr/vi_table_calc_grid_13px.png"));
    ASSERT_FALSE(table.isNull());
    TesseractRecognizer recognizer;
    RecognitionRequest request;
    request.granularity = RecognitionRequest::Granularity::cells;
    request.usesLanguageCorrection = false;
    const QStringList cells = textOf(recognizer.perform(table, request)).split(QLatin1Char('\n'));
    for (const char* cell : {"Nhân sự", "Lê Hoàng Yến", "Trực đêm, đã xác nhận", "Mới vào, cần hướng dẫn"})
        EXPECT_TRUE(cells.contains(QString::fromUtf8(cell))) << cell << "\n"
                                                             << cells.join(QLatin1Char('|')).toStdString();
}

TEST(OtherScripts, ADarkHeadersSectionRulesPartItsCellsAndTheColumnsBelow) {
    // Qt's dark theme draws the grid in the header only, a faint line between each two sections; the
    // price and the date under two of them come within five pixels of each other.
    const QImage table(QStringLiteral(MORVALE_TEST_FIXTURES "/ocr/ja_table_qt_grid_dark_13px.png"));
    ASSERT_FALSE(table.isNull());
    TesseractRecognizer recognizer;
    RecognitionRequest request;
    request.granularity = RecognitionRequest::Granularity::cells;
    const QStringList cells = textOf(recognizer.perform(table, request)).split(QLatin1Char('\n'));
    for (const char* cell : {"注文番号", "金額（税込）", "出荷予定日", "配送方法", "12,800円", "2025/05/12"})
        EXPECT_TRUE(cells.contains(QString::fromUtf8(cell))) << cell << "\n"
                                                             << cells.join(QLatin1Char('|')).toStdString();
}

TEST(OtherScripts, CyrillicAndGreekAreReadWithTheirScriptsModels) {
    TesseractRecognizer recognizer;
    const QStringList russian{QStringLiteral("Параметры резервного копирования"),
                              QStringLiteral("Сохранить изменения перед выходом?"),
                              QStringLiteral("Отмена        Сохранить        Ctrl+S")};
    const QString read = textOf(recognizer.perform(drawn(russian), {}));
    EXPECT_TRUE(read.contains(QStringLiteral("резервного копирования"))) << read.toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("Сохранить изменения"))) << read.toStdString();
    // The shortcut stays in Latin letters.
    EXPECT_TRUE(read.contains(QStringLiteral("Ctrl+S"))) << read.toStdString();

    const QStringList greek{QStringLiteral("Αποθήκευση κωδικών πρόσβασης"),
                            QStringLiteral("Ζώνη ώρας Αθήνα")};
    const QString greekRead = textOf(recognizer.perform(drawn(greek), {}));
    EXPECT_TRUE(greekRead.contains(QStringLiteral("κωδικών"))) << greekRead.toStdString();
    EXPECT_TRUE(greekRead.contains(QStringLiteral("Αθήνα"))) << greekRead.toStdString();
}

TEST(OtherScripts, ACyrillicTerminalKeepsItsColumns) {
    // The English model's reading of Cyrillic has no even pitch; the script model's has, and its words
    // keep to the terminal's cells: the text is monospaced, its aligned runs of spaces stay and no
    // space comes after a decimal comma.
    const QStringList log{QStringLiteral("09:41:07 ИНФО   Запуск службы выгрузки"),
                          QStringLiteral("09:41:16 ОШИБКА Сервер недоступен"),
                          QStringLiteral("09:42:17 ИНФО   Письмо отправлено: 1,8 МБ")};
    TesseractRecognizer recognizer;
    const QString read = textOf(
        recognizer.perform(drawn(log, QStringLiteral("DejaVu Sans Mono"), 13, 20).copy(0, 0, 360, 80), {}));
    EXPECT_TRUE(read.contains(QStringLiteral("ИНФО   Запуск"))) << read.toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("ИНФО   Письмо"))) << read.toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("1,8 МБ"))) << read.toStdString();
}

TEST(OtherScripts, CyrillicWordsInALogTheEnglishModelIsSureOfAreReadInTheirScript) {
    // An xterm's Ukrainian log: dates, times and log levels, which the English model reads surely, so
    // that the reading is sure as a whole; the Ukrainian words are its unsure ones.
    const QImage log(QStringLiteral(MORVALE_TEST_FIXTURES "/ocr/uk_log_xterm_12px.png"));
    ASSERT_FALSE(log.isNull());
    TesseractRecognizer recognizer;
    const QString read = textOf(recognizer.perform(log, {}));
    EXPECT_TRUE(read.contains(QStringLiteral("21:00:19 INFO  Скопійовано звіт_2025.pdf")))
        << read.toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("Синхронізацію завершено"))) << read.toStdString();
}

TEST(OtherScripts, GreekWordsBesideLatinNamesAndFiguresAreReadInTheirScript) {
    // A Greek ferry timetable in Calc: the ships' names in Latin letters, times and fares make the
    // English reading sure as a whole; the Greek words, read as Latin lookalikes ("Neipaiac" for
    // "Πειραιάς"), are its unsure ones.
    const QImage table(QStringLiteral(MORVALE_TEST_FIXTURES "/ocr/el_timetable_calc_zebra_13px.png"));
    ASSERT_FALSE(table.isNull());
    TesseractRecognizer recognizer;
    const QString read = textOf(recognizer.perform(table, {}));
    // The dash between two ports is the English model's, surer than the Greek one's "--".
    EXPECT_TRUE(
        read.contains(QStringLiteral("Πειραιάς – Σαντορίνη Champion Jet 2 07:00 12:10 89,00 Ταχύπλοο")))
        << read.toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("Κέα Μαρίνα"))) << read.toStdString();
}

TEST(OtherScripts, UnsureWordsWhoseScriptIsNotDetectedAreTriedWithTheCjkModels) {
    // A Korean log in xterm, whose font draws each syllable apart in its two cells: the detection
    // cannot tell the script of the words the English model is unsure of. The terminal's grid,
    // where each syllable takes two cells, places the spaces: the blanks inside a word are nearly a
    // cell wide.
    const QImage log(QStringLiteral(MORVALE_TEST_FIXTURES "/ocr/ko_log_xterm_dark_12px.png"));
    ASSERT_FALSE(log.isNull());
    TesseractRecognizer recognizer;
    const QString read = textOf(recognizer.perform(log, {}));
    for (const char* line : {"minho@web01:~$ tail -n 8 /var/log/shop/settle-batch.log",
                             "2025-06-02 03:00:01 [INFO ] 정산 배치 시작",
                             "2025-06-02 03:05:40 [ERROR] 환불 실패: 카드사 점검 시간 (03:00~04:00)"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(line))) << line << "\n" << read.toStdString();
}

TEST(OtherScripts, AFileNameInARussianLogKeepsItsLatinExtension) {
    // The English model reads this log proportionally spaced; the Cyrillic model's reading shows it
    // monospaced, and so it is when the two readings are merged, cell by cell: ".pdf", not ".ра?".
    const QImage log(QStringLiteral(MORVALE_TEST_FIXTURES "/ocr/ru_log_xterm_dark_12px.png"));
    ASSERT_FALSE(log.isNull());
    TesseractRecognizer recognizer;
    const QString read = textOf(recognizer.perform(log, {}));
    EXPECT_TRUE(read.contains(QStringLiteral("Счёт-фактура Ж318.pd"))) << read.toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("сервер smtp.example.ru недоступен"))) << read.toStdString();
}

TEST(OtherScripts, AChineseMenuWithLatinShortcutsIsReadWithTheChineseModels) {
    // Half of the text is shortcuts in Latin letters, and the font is one the script detection
    // does not know: it calls the picture Latin script.
    const QStringList commands{QStringLiteral("新建标签页"), QStringLiteral("打开文件"),
                               QStringLiteral("保存文件"),   QStringLiteral("另存为"),
                               QStringLiteral("打印文档"),   QStringLiteral("撤销操作"),
                               QStringLiteral("查找和替换"), QStringLiteral("退出程序")};
    const QStringList shortcuts{QStringLiteral("Ctrl+T"), QStringLiteral("Ctrl+O"),
                                QStringLiteral("Ctrl+S"), QStringLiteral("Ctrl+Shift+S"),
                                QStringLiteral("Ctrl+P"), QStringLiteral("Ctrl+Z"),
                                QStringLiteral("Ctrl+H"), QStringLiteral("Ctrl+Q")};
    QStringList menu;
    for (qsizetype i = 0; i < commands.size(); ++i)
        menu << commands[i] + QLatin1Char('\t') + shortcuts[i];
    TesseractRecognizer recognizer;
    const QString read = textOf(recognizer.perform(
        drawn(menu, QStringLiteral("WenQuanYi Micro Hei"), 13, 24).copy(0, 0, 360, 208), {}));
    qsizetype found = 0;
    for (const QString& command : commands)
        found += read.contains(command);
    EXPECT_GE(found, 6) << read.toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("打开文件 Ctrl+O"))) << read.toStdString();
}

TEST(OtherScripts, CjkTheDetectionTakesForAnotherScriptIsTriedWithTheCjkModels) {
    // A Traditional Chinese sheet in Calc at 12 px, which the detection takes for Latin script
    // however unsure the English reading of most of its words; and a Korean table in Qt whose Hangul
    // the detection takes for Cyrillic, a model that reads its figures surely and the Hangul not.
    TesseractRecognizer recognizer;
    RecognitionRequest request;
    request.granularity = RecognitionRequest::Granularity::cells;
    const struct {
        const char* fixture;
        const char* cell;
    } cases[] = {{"zht_sheet_calc_12px.png", "陳志明"}, {"ko_table_qt_grid_16px.png", "승강기 유지비"}};
    for (const auto& c : cases) {
        const QImage table(QStringLiteral(MORVALE_TEST_FIXTURES "/ocr/") + QLatin1String(c.fixture));
        ASSERT_FALSE(table.isNull()) << c.fixture;
        const QStringList cells = textOf(recognizer.perform(table, request)).split(QLatin1Char('\n'));
        EXPECT_TRUE(cells.contains(QString::fromUtf8(c.cell))) << c.fixture << "\n"
                                                               << cells.join(QLatin1Char('|')).toStdString();
    }
}

TEST(OtherScripts, SimplifiedChineseKeepsTheSimplifiedModelsReadingThatIsSureOfMoreWords) {
    // A git log in Simplified Chinese: the Traditional model reads it as surely on average, writing
    // traditional characters it is unsure of ("修復", "亂碼").
    // Its Latin words show the terminal's grid, where each Chinese character takes two cells and
    // its punctuation is full width: the hashes are not cut, and no character is lost to the grid.
    const QImage log(QStringLiteral(MORVALE_TEST_FIXTURES "/ocr/zhs_git_log_xterm_dark_13px.png"));
    ASSERT_FALSE(log.isNull());
    TesseractRecognizer recognizer;
    const QString read = textOf(recognizer.perform(log, {}));
    for (const char* line :
         {"3f9c2a1 修复导出考勤表时中文文件名乱码的问题", "b81e4d7 请假审批增加抄送人，默认抄送部门主管",
          "e2c6f90 统计页面按月份分组，支持导出 Excel", "c5a2e18 初始化项目结构"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(line))) << line << "\n" << read.toStdString();
}

TEST(OtherScripts, JapaneseFileNamesInATerminalKeepTheirCharactersAndBrackets) {
    // `ls -l` in xterm (DejaVu Sans Mono, kanji and kana from fontconfig's fallback in two cells):
    // the Japanese model boxes a kanji up to a cell off its ink. Aligned to the grid's single
    // cells, kanji crowded each other out ("議事録" read "事録"), and the brackets stayed narrow.
    const QImage listing(QStringLiteral(MORVALE_TEST_FIXTURES "/ocr/ja_ls_xterm_light_14px.png"));
    ASSERT_FALSE(listing.isNull());
    TesseractRecognizer recognizer;
    const QString read = textOf(recognizer.perform(listing, {}));
    for (const char* name : {"2025-03-28 17:02 売上報告（第1四半期）.xlsx", "議事録"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(name))) << name << "\n" << read.toStdString();
}

TEST(OtherScripts, AScriptWithoutAModelOfItsOwnIsTriedWithTheCjkModels) {
    // A dark Korean table drawn by Qt, which the script detection takes for Arabic.
    const QImage table(QStringLiteral(MORVALE_TEST_FIXTURES "/ocr/ko_table_qt_dark_13px.png"));
    ASSERT_FALSE(table.isNull());
    TesseractRecognizer recognizer;
    const QString read = textOf(recognizer.perform(table, {}));
    qsizetype found = 0;
    for (const char* word :
         {"이름", "부서", "개발팀", "디자인팀", "영업팀", "판교", "본사", "부산", "대전", "센터"})
        found += read.contains(QString::fromUtf8(word));
    EXPECT_GE(found, 7) << read.toStdString();
}

TEST(OtherScripts, ShortcutsBothModelsWereUnsureOfAreReadAloneByTheEnglishModel) {
    // A Korean GTK menu: the Hangul model read "F9" as "59" and "F12" as "512", the English model,
    // reading each whole line, as "Fo" and "FZ".
    const QImage menu(QStringLiteral(MORVALE_TEST_FIXTURES "/ocr/ko_menu_gtk_13px.png"));
    ASSERT_FALSE(menu.isNull());
    TesseractRecognizer recognizer;
    const QString read = textOf(recognizer.perform(menu, {}));
    for (const char* shortcut : {"F9", "F12", "Ctrl+U"})
        EXPECT_TRUE(read.contains(QLatin1String(shortcut))) << shortcut << "\n" << read.toStdString();
}

TEST(OtherScripts, AMissingModelIsNamedOnceAndTheEnglishReadingStays) {
    // Tesseract's data folder with the English model only.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString source = QStringLiteral("/usr/share/tesseract-ocr/5/tessdata/eng.traineddata");
    ASSERT_TRUE(QFile::link(source, data.filePath(QStringLiteral("eng.traineddata"))));
    TesseractRecognizer recognizer({}, data.path() + QLatin1Char('/'));
    QStringList notices;
    recognizer.setNoticeHandler([&](const QString& notice) { notices << notice; });

    for (int i = 0; i < 2; ++i) {
        const QString read = textOf(recognizer.perform(drawn(kAccented), {}));
        EXPECT_TRUE(read.contains(QStringLiteral("Open the file report.txt"))) << read.toStdString();
    }
    ASSERT_EQ(notices.size(), 1) << notices.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(notices[0].contains(QStringLiteral("tesseract-ocr-script-latn"))) << notices[0].toStdString();

    // Another script needs the script detection's model first.
    const QString read =
        textOf(recognizer.perform(drawn({QStringLiteral("Сохранить изменения перед выходом?")}), {}));
    EXPECT_FALSE(read.isEmpty());
    ASSERT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices[1].contains(QStringLiteral("tesseract-ocr-osd"))) << notices[1].toStdString();
}

TEST(OtherScripts, AnotherScriptsModelIsFreedOnceUnused) {
    TesseractRecognizer recognizer;
    recognizer.setIdleModelTimeForTesting(std::chrono::milliseconds(200));
    ASSERT_TRUE(recognizer.warmUp());
    textOf(recognizer.perform(drawn(kAccented), {}));
    EXPECT_TRUE(recognizer.loadedModelsForTesting().contains(QStringLiteral("Latin")));
    // Freed by the recogniser's own thread, with no recognition to trigger it; the English engines
    // stay.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (recognizer.loadedModelsForTesting().contains(QStringLiteral("Latin")) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(recognizer.loadedModelsForTesting().contains(QStringLiteral("Latin")));
    EXPECT_TRUE(recognizer.loadedModelsForTesting().contains(QStringLiteral("eng")));
}

} // namespace
