// Recognition of real screen images through Tesseract, with a tolerance: the exact figures are the
// benchmark's business, these catch a recogniser that has stopped reading.

#include "capture/ocr_service.h"
#include "capture/tesseract_recognizer.h"

#include <QFile>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QSemaphore>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>

using namespace morvale;

namespace {

// The macro has to be a string literal, since it is joined to the folder name at compile time.
const QString kFixtures = QStringLiteral(MORVALE_TEST_FIXTURES "/ocr/");

// ASSERT macros return nothing and so can't be used in a function with a result; a file that won't
// open is recorded as a failure and reading goes on with an empty text.
QString readText(const QString& name) {
    QFile file(kFixtures + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Turns the callback interface into a blocking call. The completion has to run on another thread
// or before the call returns, because this thread handles no events while it waits.
CaptureResult recognize(const QImage& image, bool table) {
    QSemaphore done;
    std::optional<CaptureResult> outcome;
    auto completion = [&](CaptureResult result) {
        // The result is stored before the semaphore is released, so the waiting thread never reads
        // an empty optional. The captured locals outlive the callback because this function waits
        // for that release.
        outcome = std::move(result);
        done.release();
    };
    if (table)
        OCRService::recognizeTable(image, completion);
    else
        OCRService::recognizeText(image, false, completion);
    done.acquire();
    return *outcome;
}

// Counts the single-character insertions, deletions and replacements that turn a into b, keeping
// just one row of the usual table. For "ab" and "b" the row goes from 0 1 to 1 1 to 2 1, so the
// distance is 1.
int editDistance(const QString& a, const QString& b) {
    QList<int> row(b.size() + 1);
    // The starting row compares an empty a with each beginning of b, which takes j insertions.
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            // The old value has to be saved before it is overwritten, as it is the diagonal
            // neighbour for the next column.
            const int above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Drops blank lines and the space at both ends of each line, so the error rate counts characters
// read wrongly and not differences in layout.
QString withoutIndentation(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString stripped = line.trimmed();
        if (!stripped.isEmpty())
            lines << stripped;
    }
    return lines.join(QLatin1Char('\n'));
}

TEST(TesseractRecognition, ReadsCodeInLightAndDarkThemes) {
    for (const char* id : {"d04_ts_light_12px", "d03_cpp_dark_12px"}) {
        const QImage image(kFixtures + id + ".png");
        ASSERT_FALSE(image.isNull()) << id;
        const CaptureResult result = recognize(image, false);
        ASSERT_TRUE(result.ok()) << result.error().description.toStdString();
        const QString truth = withoutIndentation(readText(QString::fromLatin1(id) + ".noindent.txt"));
        const QString read = withoutIndentation(result.value());
        // Errors per expected character: the limit of 0.05 allows fewer than one in twenty.
        const double errorRate = double(editDistance(read, truth)) / truth.size();
        EXPECT_LT(errorRate, 0.05) << id << "\n" << read.toStdString();
    }
}

TEST(TesseractRecognition, ATerminalsPromptKeepsItsDollarSign) {
    // A Norwegian `ls -l` in an xterm, whose "$" the engine reads as an "s"; its "å" flags a file
    // name's line, which the Latin-script model cuts in two at an underscore. Its "ø", which the
    // English model reads surely as "o", the picture strikes through.
    const QImage image(kFixtures + "nb_listing_xterm_13px.png");
    ASSERT_FALSE(image.isNull());
    const CaptureResult result = recognize(image, false);
    ASSERT_TRUE(result.ok()) << result.error().description.toStdString();
    EXPECT_TRUE(result.value().contains(QStringLiteral("kari@hjemme:~/Dokumenter$ ls -l")))
        << result.value().toStdString();
    EXPECT_TRUE(result.value().contains(QStringLiteral("budsjett_hytta_p\u00e5_R\u00f8ros.ods")))
        << result.value().toStdString();
}

TEST(TesseractRecognition, ATerminalsRowOfTestDotsStaysOneRun) {
    // pytest's progress row ("........s.....F....x...........") in a dark terminal: the engine, unsure
    // of it, also read it turned over and kept that reading, marks that are not there and blanks
    // inside the run ("....-S.   -F.").
    const QImage image(kFixtures + "pytest_term_dark_11px.png");
    ASSERT_FALSE(image.isNull());
    const CaptureResult result = recognize(image, false);
    ASSERT_TRUE(result.ok()) << result.error().description.toStdString();
    const QStringList lines = result.value().split(QLatin1Char('\n'));
    const auto progress = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.endsWith(QLatin1String("[100%]"));
    });
    ASSERT_NE(progress, lines.end()) << result.value().toStdString();
    const QString run = progress->section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(run.size(), 31) << progress->toStdString();
    EXPECT_FALSE(run.contains(QLatin1Char('-'))) << progress->toStdString();
}

TEST(TesseractRecognition, AnEnglishReadingUnsureOfAFewRunsIsNotCheckedForAnotherScript) {
    // The same terminal: the engine reads its rows of dots and brackets badly, and the reading's mean
    // confidence is that of another script's, but most of its words are read surely. Detecting the
    // script would cost a tenth of a second for nothing.
    TesseractRecognizer recognizer;
    const QImage image(kFixtures + "pytest_term_dark_11px.png");
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(recognizer.perform(image, {}).ok());
    EXPECT_FALSE(recognizer.loadedModelsForTesting().contains(QStringLiteral("osd")))
        << recognizer.loadedModelsForTesting().join(QLatin1Char(' ')).toStdString();
}

TEST(TesseractRecognition, ReadsATableIntoMarkdownCells) {
    const QImage image(kFixtures + "d12_table_grid_13px.png");
    const CaptureResult result = recognize(image, true);
    ASSERT_TRUE(result.ok());
    const QJsonArray truthRows =
        QJsonDocument::fromJson(readText("d12_table_grid_13px.cells.json").toUtf8()).array();

    QList<QStringList> rows;
    for (const QString& line : result.value().split(QLatin1Char('\n'))) {
        // Keeps the header and body rows and passes over the separator and any line that is not a
        // table row.
        if (!line.startsWith(QLatin1String("| ")) || line.startsWith(QLatin1String("| ---")))
            continue;
        // Cuts the opening bar and space and the closing space and bar: "| a | b |" has 9
        // characters, and the 5 from position 2 are "a | b", which split into two cells.
        QStringList cells = line.mid(2, line.size() - 4).split(QStringLiteral(" | "));
        for (QString& cell : cells)
            cell = cell.trimmed();
        rows << cells;
    }
    int right = 0, total = 0;
    for (qsizetype r = 0; r < truthRows.size(); ++r) {
        const QJsonArray cells = truthRows[r].toArray();
        for (qsizetype c = 0; c < cells.size(); ++c) {
            ++total;
            // The bounds are tested first, so a missing row or cell counts as wrong. Cells are
            // compared by position, so a row lost near the top also costs the rows below it.
            right += r < rows.size() && c < rows[r].size() && rows[r][c] == cells[c].toString();
        }
    }
    EXPECT_GE(double(right) / total, 0.9) << result.value().toStdString();
    EXPECT_EQ(rows.size(), truthRows.size()) << result.value().toStdString();
}

TEST(TesseractRecognition, ACellTheTablesReadingGarbledIsReadAlone) {
    // A zebra table in a browser at 13 px: read with its row, the gate "C41" came back "cA"; read
    // alone it reads right. The other gates and times stay as they were read.
    const CaptureResult result = recognize(QImage(kFixtures + "flights_table_zebra_13px.png"), true);
    ASSERT_TRUE(result.ok());
    for (const char* row : {"| FR 8127 | Alicante | C41 | 14:35 | Delayed 40 min |",
                            "| LH 2471 | Munich | B12 | 14:05 | Boarding |",
                            "| BA 0791 | London Heathrow | A7 | 15:10 | Cancelled |"})
        EXPECT_TRUE(result.value().contains(QString::fromUtf8(row))) << row << "\n"
                                                                     << result.value().toStdString();
}

TEST(TesseractRecognition, BlankAndTinyImagesGiveAnEmptyTextNotAnError) {
    // Besides an ordinary blank page, a single pixel and a strip 3 pixels wide have to pass
    // through both modes without an error.
    for (const QSize size : {QSize(400, 200), QSize(1, 1), QSize(3, 2000)}) {
        QImage blank(size, QImage::Format_RGB32);
        blank.fill(Qt::white);
        for (bool table : {false, true}) {
            const CaptureResult result = recognize(blank, table);
            ASSERT_TRUE(result.ok()) << size.width() << "x" << size.height();
            EXPECT_TRUE(result.value().trimmed().isEmpty());
        }
    }
}

TEST(TesseractRecognition, BadImagesGiveAClearError) {
    // Corrupt PNG data yields no image; a huge region is refused rather than read for
    // minutes with gigabytes of working memory.
    const CaptureResult corrupt =
        recognize(QImage::fromData(QByteArray("\x89PNG\r\n\x1a\nnot really"), "PNG"), false);
    ASSERT_FALSE(corrupt.ok());
    EXPECT_EQ(corrupt.error(), makeError(OCRError::invalidImage));

    QImage huge(12000, 12000, QImage::Format_Grayscale8);
    // QImage is null when its memory can't be had, here 144 million bytes, and the refusal below
    // would then be for an invalid image and not for size.
    ASSERT_FALSE(huge.isNull());
    huge.fill(255);
    const CaptureResult tooLarge = recognize(huge, false);
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_FALSE(tooLarge.error().description.isEmpty());
}

TEST(TesseractRecognition, TwoRecognitionsAtOnceBothRead) {
    const QImage image(kFixtures + "d04_ts_light_12px.png");
    std::optional<CaptureResult> first, second;
    // Each thread writes only its own optional, and both are read after the join.
    std::thread other([&] { second = recognize(image, false); });
    first = recognize(image, false);
    other.join();
    ASSERT_TRUE(first->ok() && second->ok());
    EXPECT_EQ(first->value(), second->value());
    EXPECT_FALSE(first->value().isEmpty());
}

} // namespace

namespace {

// Lines drawn one under another at 13 px, 17 px apart, as an editor shows them.
QImage drawnLines(const QStringList& lines, const char* family) {
    QFont font(QString::fromLatin1(family));
    // A size in pixels keeps the glyphs the same whatever the screen's resolution in dots per
    // inch.
    font.setPixelSize(13);
    QImage image(460, 20 + 17 * int(lines.size()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(QPointF(10, 24 + 17 * double(i)), lines[i]);
    return image;
}

// Waits as recognize does, but a failed recognition is recorded here and becomes an empty string.
QString readKeepingLayout(const QImage& image) {
    QSemaphore done;
    std::optional<CaptureResult> outcome;
    OCRService::recognizeTextKeepingLayout(image, true, [&](CaptureResult result) {
        outcome = std::move(result);
        done.release();
    });
    done.acquire();
    EXPECT_TRUE(outcome->ok());
    return outcome->ok() ? outcome->value() : QString();
}

TEST(TesseractRecognition, MonospacedTextKeepsItsIndentationInCharacterCellsWhenAsked) {
    // Python whose meaning is its indentation, drawn with its least indented line not first.
    const QStringList python{
        "    return 1",         "def total(items):",          "    result = 0",    "    for item in items:",
        "        if item > 0:", "            result += item", "    return result",
    };
    const QString read = readKeepingLayout(drawnLines(python, "DejaVu Sans Mono"));
    // The difference in length is the number of leading spaces, provided a line has none at its
    // end: "            result += item" gives 12.
    QStringList indents;
    for (const QString& line : read.split(QLatin1Char('\n')))
        indents << QString::number(line.size() - line.trimmed().size());
    EXPECT_EQ(indents, QStringList({"4", "0", "4", "4", "8", "12", "4"})) << read.toStdString();

    // Captures keep none.
    const CaptureResult capture = recognize(drawnLines(python, "DejaVu Sans Mono"), false);
    ASSERT_TRUE(capture.ok());
    // A space right after a line break is an indented line; the first line is not covered by this
    // search.
    EXPECT_FALSE(capture.value().contains(QStringLiteral("\n "))) << capture.value().toStdString();

    // Proportional text has no cells to count: no indentation, however its lines start.
    const QString prose =
        readKeepingLayout(drawnLines({"A first line of prose", "   and a second one"}, "DejaVu Sans"));
    EXPECT_FALSE(prose.contains(QStringLiteral("\n "))) << prose.toStdString();
}

} // namespace
