// Table reconstruction and line order over whatever a recogniser might hand back: boxes anywhere,
// of any size or none, NaN and infinite coordinates, candidates with bars, line breaks and any
// Unicode, word boxes that overlap, lie outside their string or have no length.

#include "capture/reading_order.h"
#include "capture/table_reconstruction.h"

#include "fuzz_support.h"

#include <QStringList>

#include <algorithm>

using namespace morvale;
using morvale::fuzz::Bytes;
using morvale::fuzz::fail;

namespace {

// Input: observations one after another until the bytes run out, each
//   box: x, y, width, height (Bytes::coordinate)
//   one byte: number of candidates (modulo 4), then each candidate:
//     its string (Bytes::text)
//     one byte: number of word boxes (modulo 7), then each: a byte for its start and one for its
//     length (modulo the string's length + 5, less 2: a little outside the string too), and its box.
NormalizedRect anyRect(Bytes& input) {
    NormalizedRect rect;
    rect.x = input.coordinate();
    rect.y = input.coordinate();
    rect.width = input.coordinate();
    rect.height = input.coordinate();
    return rect;
}

RecognizedText anyCandidate(Bytes& input) {
    RecognizedText candidate;
    candidate.string = input.text();
    const qsizetype span = candidate.string.size() + 5;
    const int words = input.byte() % 7;
    for (int i = 0; i < words && input.remaining() > 0; ++i) {
        RecognizedText::WordBox word;
        word.start = input.byte() % span - 2;
        word.length = input.byte() % span - 2;
        word.box = anyRect(input);
        candidate.wordBoxes.append(word);
    }
    return candidate;
}

QList<TextObservation> anyObservations(Bytes& input) {
    QList<TextObservation> observations;
    while (input.remaining() > 0 && observations.size() < 128) {
        TextObservation observation;
        observation.boundingBox = anyRect(input);
        const int candidates = input.byte() % 4;
        for (int i = 0; i < candidates; ++i)
            observation.candidates.append(anyCandidate(input));
        observations.append(observation);
    }
    return observations;
}

bool breaksLinesOrCells(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('|'));
}

// The best candidates, sorted: what the text must be made of, in some order.
QStringList bestStrings(const QList<TextObservation>& observations) {
    QStringList strings;
    for (const TextObservation& observation : observations)
        if (!observation.candidates.isEmpty())
            strings << observation.candidates.first().string;
    strings.sort();
    return strings;
}

void checkLineOrder(const QList<TextObservation>& observations, const QStringList& best, bool plain) {
    QList<TextObservation> sorted = observations;
    sortInLineOrder(sorted);
    if (sorted.size() != observations.size())
        fail("sortInLineOrder changed the number of observations");

    const QString joined = joinedLines(observations);
    if (!plain)
        return;
    // Without line feeds in the candidates, the lines are the best candidates, each once.
    QStringList lines = best.isEmpty() ? QStringList() : joined.split(QLatin1Char('\n'));
    lines.sort();
    if (lines != best)
        fail("joinedLines lost, added or changed a line");
}

void checkTable(const QString& table, const QStringList& best, bool plain) {
    if (best.isEmpty()) {
        if (!table.isEmpty())
            fail("a table out of no text");
        return;
    }
    if (!plain)
        return;
    const QStringList lines = table.split(QLatin1Char('\n'));
    if (!table.startsWith(QLatin1Char('|'))) {
        // The fallback: the fragments as lines, each once.
        QStringList sorted = lines;
        sorted.sort();
        if (sorted != best)
            fail("the fallback lost, added or changed a line");
        return;
    }
    // A table: a header, the separator and body rows, all with one cell per column.
    if (lines.size() < 2)
        fail("a table without a separator");
    const qsizetype bars = lines.first().count(QLatin1Char('|'));
    if (bars < 3)
        fail("a table of fewer than two columns");
    QStringList separator(bars - 1, QStringLiteral("---"));
    if (lines[1] != QStringLiteral("| ") + separator.join(QStringLiteral(" | ")) + QStringLiteral(" |"))
        fail("a malformed separator");
    for (const QString& line : lines) {
        if (line.count(QLatin1Char('|')) != bars)
            fail("rows with different numbers of cells");
        if (!line.startsWith(QStringLiteral("| ")) || !line.endsWith(QStringLiteral(" |")))
            fail("a row not enclosed in bars");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes input(data, size);
    const QList<TextObservation> observations = anyObservations(input);
    const QStringList best = bestStrings(observations);
    const bool plain = std::none_of(best.begin(), best.end(), breaksLinesOrCells);

    checkLineOrder(observations, best, plain);
    checkTable(table::reconstructTable(observations), best, plain);
    return 0;
}
