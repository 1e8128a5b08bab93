/*
 * Turns one output and its truth into an edit distance, a count of matching lines and, for tables,
 * a count of matching cells. scoreOutput drives the rest: it normalises both texts, looks for a
 * table in the output, scores its cells and rewrites it as plain rows, so that the same text
 * figures apply to tables and prose. Normalising has to come first, because the table search and
 * the line counts split at line feeds alone. The functions share no state and hand their results
 * on by value.
 */
#include "scoring.h"

#include <vector>

namespace morvale::bench {

namespace {

// Python's str.isspace(), which strip(), split() and the regular expression \s all go by. It differs
// from QChar::isSpace() (the information separators U+001C..U+001F count here).
bool isPySpace(QChar ch) {
    // One UTF-16 unit is enough, since every character in the list lies below U+10000 and no
    // surrogate falls in these ranges.
    const char16_t c = ch.unicode();
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Leaves leading white space alone, so normalizedOutput keeps the indentation that
// withoutIndentation later drops.
QString rstripped(const QString& s) {
    qsizetype end = s.size();
    while (end > 0 && isPySpace(s[end - 1]))
        --end;
    return s.left(end);
}

QString stripped(const QString& s) {
    qsizetype begin = 0;
    while (begin < s.size() && isPySpace(s[begin]))
        ++begin;
    return rstripped(s.mid(begin));
}

// " ".join(s.split())
QString collapsedSpaces(const QString& s) {
    QStringList words;
    qsizetype i = 0;
    while (i < s.size()) {
        while (i < s.size() && isPySpace(s[i]))
            ++i;
        const qsizetype start = i;
        while (i < s.size() && !isPySpace(s[i]))
            ++i;
        // White space at the end of the text leaves start at the end too; without this test it
        // would add an empty word and so a trailing space.
        if (i > start)
            words << s.mid(start, i - start);
    }
    return words.join(u' ');
}

bool isBlank(const QString& line) {
    return stripped(line).isEmpty();
}

// Matches a stripped line against ^\|?\s*:?-+:?\s*(\|\s*:?-+:?\s*)*\|?$ (a "| --- | :-: |" line).
// Taking each part greedily finds a match whenever there is one: no part can start the next.
bool isSeparatorLine(const QString& s) {
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto skipSpace = [&] {
        while (i < n && isPySpace(s[i]))
            ++i;
    };
    // Reads one column's dashes with optional colons and white space around them. On failure i may
    // already have moved, so the caller has to give up or put it back.
    auto dashes = [&] {
        skipSpace();
        if (i < n && s[i] == u':')
            ++i;
        if (i >= n || s[i] != u'-')
            return false;
        while (i < n && s[i] == u'-')
            ++i;
        if (i < n && s[i] == u':')
            ++i;
        skipSpace();
        return true;
    };
    if (i < n && s[i] == u'|')
        ++i;
    if (!dashes())
        return false;
    while (i < n && s[i] == u'|') {
        const qsizetype pipe = i++;
        if (!dashes()) {
            // The pipe may be the closing one, with no dashes after it. In "| --- | :-: |" the
            // last pipe gets here, i returns to it, and the test after the loop consumes it.
            i = pipe;
            break;
        }
    }
    if (i < n && s[i] == u'|')
        ++i;
    // Anything left over means no match, so "--- x" is refused.
    return i == n;
}

// The cells of one table line: outer pipes dropped, split at pipes not escaped by a backslash.
QStringList splitRow(const QString& line) {
    QString s = stripped(line);
    if (s.startsWith(u'|'))
        s.remove(0, 1);
    // An escaped pipe at the end belongs to the last cell and stays.
    if (s.endsWith(u'|') && !s.endsWith(QLatin1String("\\|")))
        s.chop(1);
    QStringList cells;
    qsizetype start = 0;
    // Runs one step past the last character so that the final cell is stored as well. "| a | b\|c
    // |" gives "a" and "b|c"; an empty line gives one empty cell.
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i < s.size() && (s[i] != u'|' || (i > 0 && s[i - 1] == u'\\')))
            continue;
        cells << stripped(s.mid(start, i - start)).replace(QLatin1String("\\|"), QLatin1String("|"));
        start = i + 1;
    }
    return cells;
}

TableScore scoreCells(const QList<QStringList>& truth, const std::optional<MarkdownTable>& table) {
    TableScore score;
    // Counted before the early return, so an output without a table scores 0 of all the cells
    // instead of 0 of 0.
    for (const QStringList& row : truth)
        score.cellsTotal += row.size();
    if (!table)
        return score;
    score.markdown = true;
    const QList<QStringList>& rows = table->rows;
    // Rows are paired by position, so a row missing in the middle shifts all those after it.
    // Surplus rows and cells are not counted here and show only in shapeOk. With three truth rows
    // of two cells and only the first two rows present and correct, 4 of 6 match.
    for (qsizetype r = 0; r < truth.size() && r < rows.size(); ++r) {
        for (qsizetype c = 0; c < truth[r].size(); ++c) {
            // A short row counts as padded with empty cells, as GitHub's Markdown reads it.
            const QString got = c < rows[r].size() ? rows[r][c] : QString();
            if (collapsedSpaces(got) == collapsedSpaces(truth[r][c]))
                ++score.cellsMatched;
        }
    }
    const qsizetype columns = truth.isEmpty() ? 0 : truth.first().size();
    // Tests the rows as they were read, without the padding used above: a short row can match on
    // its empty cells and still spoil the shape.
    score.shapeOk =
        table->hasSeparator && rows.size() == truth.size() &&
        std::all_of(rows.begin(), rows.end(), [&](const QStringList& row) { return row.size() == columns; });
    return score;
}

// The output with its Markdown table written as the truth text has tables: each row's non-empty cells
// joined by one space.
QString tableAsText(const MarkdownTable& table) {
    QStringList lines = table.linesBefore;
    while (!lines.isEmpty() && isBlank(lines.last())) // the blank line that sets a table apart
        lines.removeLast();
    for (const QStringList& row : table.rows) {
        QStringList cells;
        for (const QString& cell : row) {
            if (!isBlank(cell))
                cells << cell;
        }
        lines << cells.join(u' ');
    }
    qsizetype after = 0;
    while (after < table.linesAfter.size() && isBlank(table.linesAfter[after]))
        ++after;
    lines << table.linesAfter.mid(after);
    // A table row with only empty cells becomes an empty line, so the ends need trimming again.
    return normalizedOutput(lines.join(u'\n'));
}

} // namespace

QString normalizedOutput(const QString& text) {
    QString s = text;
    // The pair has to be replaced first, or each "\r\n" would become two line feeds. A form feed
    // is removed without breaking the line: "a\fb" becomes "ab".
    s.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n').remove(u'\f');
    QStringList lines = s.split(u'\n');
    // Done before the ends are trimmed, so that lines of white space alone count as empty there.
    // Blank lines inside the text stay.
    for (QString& line : lines)
        line = rstripped(line);
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

QString withoutIndentation(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        const QString s = stripped(line);
        if (!s.isEmpty())
            lines << s;
    }
    return lines.join(u'\n');
}

// Works on code points, so a character outside the basic plane counts as one edit, not two. A
// single row is kept: after step i, row[j] is the distance between the first i characters of a and
// the first j of b. For "ab" and "b" the row goes from 0 1 to 1 1 to 2 1, so the distance is 1.
qsizetype levenshtein(const QString& a, const QString& b) {
    const QList<uint> s = a.toUcs4();
    const QList<uint> t = b.toUcs4();
    std::vector<qsizetype> row(t.size() + 1);
    for (qsizetype j = 0; j <= t.size(); ++j)
        row[j] = j;
    for (qsizetype i = 1; i <= s.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= t.size(); ++j) {
            const qsizetype substitute = diagonal + (s[i - 1] == t[j - 1] ? 0 : 1);
            // Saves the previous step's value before it is overwritten; the next column needs it
            // as its diagonal.
            diagonal = row[j];
            row[j] = std::min({substitute, row[j] + 1, row[j - 1] + 1});
        }
    }
    return row[t.size()];
}

// Keeps one row like levenshtein. A line pairs at most once, so one "x" against two counts 1, and
// lines in swapped order do not both count.
qsizetype commonLines(const QStringList& a, const QStringList& b) {
    std::vector<qsizetype> row(b.size() + 1, 0);
    for (const QString& x : a) {
        qsizetype diagonal = 0;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype above = row[j];
            row[j] = x == b[j - 1] ? diagonal + 1 : std::max(above, row[j - 1]);
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::optional<MarkdownTable> firstMarkdownTable(const QString& text) {
    const QStringList lines = text.split(u'\n');
    const qsizetype n = lines.size();
    // Starts at 1 because the header is the line above the separator. Both lines need a pipe,
    // which keeps a plain "---" rule from passing as a table.
    for (qsizetype i = 1; i < n; ++i) {
        const QString& line = lines[i];
        if (!line.contains(u'|') || !line.contains(u'-') || !isSeparatorLine(stripped(line)) ||
            !lines[i - 1].contains(u'|'))
            continue;
        // The body may be empty; the table then has its header as the only row.
        qsizetype end = i + 1;
        while (end < n && lines[end].contains(u'|') && !isBlank(lines[end]))
            ++end;
        MarkdownTable table;
        table.rows << splitRow(lines[i - 1]);
        for (qsizetype r = i + 1; r < end; ++r)
            table.rows << splitRow(lines[r]);
        table.hasSeparator = true;
        table.linesBefore = lines.mid(0, i - 1);
        table.linesAfter = lines.mid(end);
        return table;
    }

    // No separator line: the first run of lines that start with a pipe, when another line starts with one.
    const auto startsWithPipe = [](const QString& line) { return stripped(line).startsWith(u'|'); };
    const qsizetype start = std::find_if(lines.begin(), lines.end(), startsWithPipe) - lines.begin();
    // Counts over the whole text, not just the first run, so a table of one row is possible. With
    // no such line start equals n, and this return comes before it is used.
    if (std::count_if(lines.begin(), lines.end(), startsWithPipe) < 2)
        return std::nullopt;
    qsizetype end = start;
    while (end < n && startsWithPipe(lines[end]))
        ++end;
    MarkdownTable table;
    for (qsizetype r = start; r < end; ++r) {
        // A separator can turn up here when the line above it has no pipe. It is dropped, and
        // hasSeparator stays false, so shapeOk will be false too.
        if (!isSeparatorLine(stripped(lines[r])))
            table.rows << splitRow(lines[r]);
    }
    table.linesBefore = lines.mid(0, start);
    table.linesAfter = lines.mid(end);
    return table;
}

Score scoreOutput(const QString& output, const QString& truthText, const QList<QStringList>* truthCells) {
    Score score;
    const QString truth = normalizedOutput(truthText);
    QString out = normalizedOutput(output);
    if (truthCells) {
        const std::optional<MarkdownTable> table = firstMarkdownTable(out);
        score.table = scoreCells(*truthCells, table);
        // Without a table the output is compared as it stands, and only the cell figures show the
        // miss.
        if (table)
            out = tableAsText(*table);
    }
    const QString truthLines = withoutIndentation(truth);
    const QString outLines = withoutIndentation(out);
    // Splitting an empty string gives one empty line, which would count as a line of truth; an
    // empty list keeps linesTotal at 0.
    const QStringList t = truthLines.isEmpty() ? QStringList() : truthLines.split(u'\n');
    const QStringList o = outLines.isEmpty() ? QStringList() : outLines.split(u'\n');
    // The line feeds between lines count as characters, both here and in truthLength.
    score.text.distance = levenshtein(outLines, truthLines);
    score.text.truthLength = truthLines.toUcs4().size();
    score.text.linesMatched = commonLines(t, o);
    score.text.linesTotal = t.size();
    return score;
}

} // namespace morvale::bench
