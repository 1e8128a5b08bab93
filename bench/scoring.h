#pragma once

// The figures of the evaluation set's scorer (tools/score.py next to its manifest), computed the same
// way so that the benchmark and the scorer agree to the character: Python's idea of white space,
// Levenshtein distance over code points, and its reading of the first Markdown table in an output.

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace morvale::bench {

// Blank lines and the indentation of every line left out (text mode does not reproduce indentation).
struct TextScore {
    qsizetype distance = 0;     // Levenshtein distance between output and truth
    qsizetype truthLength = 0;  // code points of the truth
    qsizetype linesMatched = 0; // truth lines found verbatim, in order, in the output
    qsizetype linesTotal = 0;

    double cer() const { return double(distance) / double(std::max<qsizetype>(1, truthLength)); }
    double lineExact() const { return double(linesMatched) / double(std::max<qsizetype>(1, linesTotal)); }
};

struct TableScore {
    bool markdown = false; // the output holds a Markdown table; without one nothing matches
    qsizetype cellsMatched = 0;
    qsizetype cellsTotal = 0;
    bool shapeOk = false; // truth's row count, its column count on every row, separator after the header
};

struct Score {
    TextScore text;
    std::optional<TableScore> table; // for table images only
};

struct MarkdownTable {
    QList<QStringList> rows; // header first, without the separator line
    bool hasSeparator = false;
    QStringList linesBefore;
    QStringList linesAfter;
};

// Line feeds only, no form feeds, no trailing white space, no blank lines at either end.
QString normalizedOutput(const QString& text);

// Every line stripped, blank lines dropped.
QString withoutIndentation(const QString& text);

qsizetype levenshtein(const QString& a, const QString& b);

// Length of the longest common subsequence of two lists of lines.
qsizetype commonLines(const QStringList& a, const QStringList& b);

std::optional<MarkdownTable> firstMarkdownTable(const QString& text);

// Scores one output against the truth text. With the truth cells (header row first) the image is a
// table: the cells are scored and a Markdown table in the output is read as its rows' text.
Score scoreOutput(const QString& output, const QString& truthText, const QList<QStringList>* truthCells);

} // namespace morvale::bench
