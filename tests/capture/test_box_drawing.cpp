// Box-drawing characters in monospaced text: a tree, systemd's branches and a rule drawn in a
// monospaced font, "read" by hand as the engine reads them ("---" for "├──", the uprights left out),
// and the picture must give back the strokes and leave hyphens, bars and letters alone.

#include "capture/box_drawing.h"

#include "line_text.h"
#include "monospace_reading.h"
#include "support/printers.h"

#include <QPainter>

#include <gtest/gtest.h>

using morvale::Line;
using morvale::withBoxDrawingRead;
using morvale::testing::draw;
using morvale::testing::Drawn;
using morvale::testing::reading;
using morvale::testing::textOf;

namespace {

// `drawn` lines read as `read` (one character per cell, spaces part words), through the stage.
QStringList readBack(const QStringList& drawn, const QStringList& read, int pixels, bool smooth = true) {
    const Drawn picture = draw(drawn, pixels, smooth);
    QList<Line> lines;
    for (qsizetype i = 0; i < read.size(); ++i)
        lines << reading(picture, i, read[i]);
    QStringList result;
    for (const Line& line : withBoxDrawingRead(lines, picture.gray, picture.pitch))
        result << textOf(line);
    return result;
}

} // namespace

TEST(BoxDrawing, TheBranchesOfATreeAreReadFromTheirStrokes) {
    const QStringList drawn{
        QStringLiteral("api"),          QStringLiteral("├── cmd"),      QStringLiteral("│   └── server"),
        QStringLiteral("├── internal"), QStringLiteral("│   ├── auth"), QStringLiteral("│   └── store"),
        QStringLiteral("└── go.mod"),
    };
    const QStringList read{
        QStringLiteral("api"),          QStringLiteral("--- cmd"),      QStringLiteral("    --- server"),
        QStringLiteral("--- internal"), QStringLiteral("|   --- auth"), QStringLiteral("    L-- store"),
        QStringLiteral("--- go.mod"),
    };
    const QStringList expected{
        QStringLiteral("api"),          QStringLiteral("├── cmd"),    QStringLiteral("│ └── server"),
        QStringLiteral("├── internal"), QStringLiteral("│ ├── auth"), QStringLiteral("│ └── store"),
        QStringLiteral("└── go.mod"),
    };
    for (const int pixels : {13, 16, 20})
        for (const bool smooth : {true, false})
            EXPECT_EQ(readBack(drawn, read, pixels, smooth), expected) << pixels << " px, smooth " << smooth;
}

TEST(BoxDrawing, ShortBranchesAndRulesAreReadToo) {
    // systemd's process tree: one horizontal cell after the branch, figures against it.
    const QStringList drawn{QStringLiteral("CGroup: /system.slice/nginx.service"),
                            QStringLiteral("        ├─1042 nginx: master process"),
                            QStringLiteral("        └─1043 nginx: worker process"),
                            QStringLiteral("──────────"), QStringLiteral("total 2")};
    const QStringList read{QStringLiteral("CGroup: /system.slice/nginx.service"),
                           QStringLiteral("        F-1042 nginx: master process"),
                           QStringLiteral("        L-1043 nginx: worker process"),
                           QStringLiteral("----------"), QStringLiteral("total 2")};
    const QStringList expected{QStringLiteral("CGroup: /system.slice/nginx.service"),
                               QStringLiteral("├─ 1042 nginx: master process"),
                               QStringLiteral("└─ 1043 nginx: worker process"), QStringLiteral("──────────"),
                               QStringLiteral("total 2")};
    EXPECT_EQ(readBack(drawn, read, 13), expected);
}

TEST(BoxDrawing, HyphensBarsAndLettersStayAsRead) {
    // Hyphens stop short of their cells' edges; a bar alone is no branch without one beside it;
    // letters with uprights and bars ("t", "F", "L", "+") are no junctions.
    const QStringList lines{
        QStringLiteral("--- a/src/main.c"),
        QStringLiteral("ls -la | grep tF+L"),
        QStringLiteral("+-----+----+"),
        QStringLiteral("| key | id |"),
        QStringLiteral("x == y && z != w"),
        QStringLiteral("__init__ = 1"),
        QStringLiteral("========== FAILURES =========="),
    };
    for (const int pixels : {13, 16})
        for (const bool smooth : {true, false})
            EXPECT_EQ(readBack(lines, lines, pixels, smooth), lines) << pixels << " px, smooth " << smooth;
}

TEST(BoxDrawing, TheTwoBarsOfARuleOfEqualsSignsAreNoBoxDrawing) {
    // Some terminals draw "=" across its whole cell, so that a row of them is two unbroken bars, each
    // as long as a rule drawn with "─".
    const QStringList lines{QStringLiteral("def test_convert():"), QStringLiteral("=========="),
                            QStringLiteral("    assert x == y")};
    Drawn picture = draw({lines[0], QString(), lines[2]}, 13, true);
    QPainter painter(&picture.gray);
    const double middle = picture.baselines[1] - 4;
    for (const double y : {middle - 2, middle + 1})
        painter.fillRect(QRectF(picture.left, y, picture.pitch * 10, 1), Qt::black);
    painter.end();
    QList<Line> read;
    for (qsizetype i = 0; i < lines.size(); ++i)
        read << reading(picture, i, lines[i]);
    QStringList result;
    for (const Line& line : withBoxDrawingRead(read, picture.gray, picture.pitch))
        result << textOf(line);
    EXPECT_EQ(result, (QStringList{lines[0], lines[1], lines[2].trimmed()}));
}
