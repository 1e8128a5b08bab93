// The second look at monospaced text: a line is drawn in a monospaced font, read "wrongly" by hand
// (as the engine misreads code), and the picture must correct exactly the misreadings.

#include "capture/monospace_cells.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using morvale::Line;
using morvale::Word;

namespace {

struct Drawn {
    QImage gray;
    double pitch = 0;
    double left = 0;
    double baseline = 0;
};

// `below`: a second line drawn `step` pixels under the first, in a hard-edged rendering as bitmap
// terminal fonts are (the first line is what is read).
Drawn draw(const QString& text, int pixelSize, const QString& below = {}, int step = 0) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::Monospace);
    const QFontMetricsF metrics(font);
    Drawn drawn;
    drawn.pitch = metrics.horizontalAdvance(QLatin1Char('M'));
    drawn.left = 6;
    drawn.baseline = std::round(pixelSize * 1.5);
    drawn.gray =
        QImage(int(drawn.left * 2 + drawn.pitch * text.size()), pixelSize * 3, QImage::Format_Grayscale8);
    drawn.gray.fill(255);
    QPainter painter(&drawn.gray);
    if (!below.isEmpty())
        font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(drawn.left, drawn.baseline), text);
    painter.drawText(QPointF(drawn.left, drawn.baseline + step), below);
    return drawn;
}

// The words as the engine would report them: `read` is what it read, `cells` the cell each of its
// characters was seen in (with the engine's usual error of a fraction of a cell), words split at
// spaces.
Line reading(const Drawn& drawn, const QString& read, const QList<double>& cells) {
    Line line;
    Word word;
    for (qsizetype i = 0; i < read.size(); ++i) {
        if (read.at(i) == QLatin1Char(' ')) {
            if (!word.text.isEmpty())
                line << word;
            word = Word{};
            continue;
        }
        const double centre = drawn.left + (cells[i] + 0.5) * drawn.pitch;
        const QRect box(int(centre - drawn.pitch / 2), int(drawn.baseline - drawn.pitch * 1.3),
                        int(drawn.pitch), int(drawn.pitch * 1.8));
        word.starts << word.text.size();
        word.text += read.at(i);
        word.centres << centre;
        word.symbols << box;
        word.box = word.box.isNull() ? box : word.box.united(box);
        word.baseline = drawn.baseline;
    }
    if (!word.text.isEmpty())
        line << word;
    return line;
}

// Cells 0, 1, 2... for every character of `read`, spaces included, nudged a little as the engine's are.
QList<double> inOrder(const QString& read) {
    QList<double> cells;
    for (qsizetype i = 0; i < read.size(); ++i)
        cells << i + (i % 3 - 1) * 0.15;
    return cells;
}

QString joined(const Line& line) {
    QStringList words;
    for (const Word& word : line)
        words << word.text;
    return words.join(QLatin1Char(' '));
}

} // namespace

TEST(MonospaceCells, ThePictureCorrectsWhatTheEngineMisreadAndNothingElse) {
    const struct {
        const char* name;
        const char* drawn;
        const char* read;
        const char* expected;
    } cases[] = {
        {"a glyph like the picture's other l's", "lambda = all(line, 1)", "Lambda = all(line, 1)",
         "lambda = all(line, 1)"},
        {"a real capital stays", "List = all(line, 1)", "List = all(line, 1)", "List = all(line, 1)"},
        {"every l read as a capital, none left to compare with: the flag atop the stem tells",
         "Limit(l.last)", "Limit(L.Last)", "Limit(l.last)"},
        {"zero among zeros, not a six", "x = 1000 + 6 + 60", "x = 1060 + 6 + 60", "x = 1000 + 6 + 60"},
        {"a zero read as a six with no other zero to compare with: it is its own half turn", "slice(0, 16)",
         "slice(6, 16)", "slice(0, 16)"},
        {"a zero read as an eight: as wide across its middle as anywhere", "x = 0.5 + 8", "x = 8.5 + 8",
         "x = 0.5 + 8"},
        {"a zero read as a capital O, every zero so: its dot inside the ring", "nvme0n1p2 OK", "nvmeOn1p2 OK",
         "nvme0n1p2 OK"},
        {"underscores left out within a word and between words", "raise_for_status(x_1)",
         "raisefor status(x 1)", "raise_for_status(x_1)"},
        {"a real space is no underscore", "total cents", "total cents", "total cents"},
        {"ones in a hash and a hex literal, zeros read as circled letters", "9e1f0a2 0x100u (0)",
         "9eif0a2 0xi00u (®)", "9e1f0a2 0x100u (0)"},
        {"words with a figure or two are no hashes", "file01 = fill(1)", "file01 = fill(1)",
         "file01 = fill(1)"},
        {"a bracket read as a parenthesis, like the picture's other brackets", "a[0] = f(b[1], c[2])",
         "a(0] = f(b[1], c[2))", "a[0] = f(b[1], c[2])"},
        {"a closing brace read as a three, like the picture's other braces", "f({x}, {y}); }; 3;",
         "f({x}, {y}); 3; 3;", "f({x}, {y}); }; 3;"},
        {"backticks read as an apostrophe and a star, by the stroke falling to the right; real quotes and "
         "stars stay",
         "x = `ls`; it's 'a' \"b\" *p", "x = 'ls*; it's 'a' \"b\" *p", "x = `ls`; it's 'a' \"b\" *p"},
        {"a tilde read as a double quote: one wave, where a quote has two strokes", "cd ~/src \"a\"",
         "cd \"/src \"a\"", "cd ~/src \"a\""},
    };
    for (const auto& c : cases) {
        const QString read = QString::fromUtf8(c.read);
        const QString shown = QString::fromUtf8(c.drawn);
        for (int size : {13, 26}) {
            const Drawn drawn = draw(shown, size);
            // The engine's reading keeps the characters where the drawing has them: left-out characters
            // shift the rest of the reading by a cell.
            QList<double> cells;
            qsizetype at = 0;
            const QList<double> nudged = inOrder(shown);
            for (qsizetype i = 0; i < read.size(); ++i, ++at) {
                while (at < shown.size() && shown.at(at) == QLatin1Char('_') &&
                       read.at(i) != QLatin1Char('_') && read.at(i) != QLatin1Char(' '))
                    ++at;
                cells << nudged[at];
            }
            const QList<Line> result =
                morvale::withMonospaceCellsChecked({reading(drawn, read, cells)}, drawn.gray, drawn.pitch);
            ASSERT_EQ(result.size(), 1) << c.name;
            EXPECT_EQ(joined(result.first()).toStdString(), c.expected) << c.name << " at " << size << " px";
        }
    }
}

TEST(MonospaceCells, TheNextLinesCapitalsUnderABlankAreNoUnderscore) {
    // Lines set as close as xterm sets its bitmap fonts: the tops of the "T"s below come 0.6 pitches
    // under the first line's baseline, across the blank between its words.
    const QString text = QStringLiteral("FROM orders");
    const Drawn drawn = draw(text, 12, QStringLiteral("TTTTTTTTTTT"), 13);
    const QList<Line> result =
        morvale::withMonospaceCellsChecked({reading(drawn, text, inOrder(text))}, drawn.gray, drawn.pitch);
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(joined(result.first()), text);
}

TEST(MonospaceCells, ACharacterReadTwiceInOneCellGoesOnce) {
    const Drawn drawn = draw(QStringLiteral("lambda(l, l)"), 14);
    // "lLambda": the engine put two characters where the picture has the first l.
    const QString read = QStringLiteral("lLambda(l, l)");
    QList<double> cells{-0.2, 0.25};
    for (int i = 1; i < 12; ++i)
        cells << i;
    const QList<Line> result =
        morvale::withMonospaceCellsChecked({reading(drawn, read, cells)}, drawn.gray, drawn.pitch);
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(joined(result.first()).toStdString(), "lambda(l, l)");
}

TEST(MonospaceCells, WithoutAPictureOrABaselineTheWordsStay) {
    const Drawn drawn = draw(QStringLiteral("Lambda all"), 14);
    Line line = reading(drawn, QStringLiteral("Lambda all"), inOrder(QStringLiteral("Lambda all")));
    EXPECT_EQ(joined(morvale::withMonospaceCellsChecked({line}, QImage(), drawn.pitch).first()).toStdString(),
              "Lambda all");
    for (Word& word : line)
        word.baseline = 0;
    EXPECT_EQ(
        joined(morvale::withMonospaceCellsChecked({line}, drawn.gray, drawn.pitch).first()).toStdString(),
        "Lambda all");
}

TEST(MonospaceCells, ACharacterPlacedPastTheNextWordsFirstLetterKeepsItsCell) {
    const Drawn drawn = draw(QStringLiteral("x.Encode(inv)"), 14);
    // The engine split the line before "inv" and put the "(" of the first word after the "i".
    Line line =
        reading(drawn, QStringLiteral("x.Encode( inv)"), {0, 1, 2, 3, 4, 5, 6, 7, 10.1, 0, 9, 10, 11, 12});
    const QList<Line> result = morvale::withMonospaceCellsChecked({line}, drawn.gray, drawn.pitch);
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(joined(result.first()).toStdString(), "x.Encode( inv)");
    EXPECT_NEAR(result.first().first().centres.last(), drawn.left + 8.5 * drawn.pitch, drawn.pitch / 4);
}
