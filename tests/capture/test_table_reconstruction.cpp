/*
 * Checks how text fragments with known positions become a Markdown table, first through
 * reconstructTable as a whole and then through its steps alone. Heights and centres are fractions,
 * and y grows upward, so a fragment at 0.9 comes before one at 0.8. The median height sets a row
 * threshold, fragments are grouped into rows by it, and the words of a row go into columns by
 * their horizontal centres. Input with only one column comes back as plain lines instead.
 */
#include "capture/table_reconstruction.h"

#include "support/observations.h"

#include <gtest/gtest.h>

using namespace morvale;
using namespace morvale::table;
using morvale::testing::centred;
using morvale::testing::withoutCandidates;
using morvale::testing::withWordCentres;

namespace {

QString lines(std::initializer_list<const char*> list) {
    QStringList result;
    for (const char* line : list)
        result << QString::fromUtf8(line);
    return result.join(QLatin1Char('\n'));
}

struct TableCase {
    const char* name;
    QList<TextObservation> observations;
    QString expected;
};

// Googletest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const TableCase& c, std::ostream* out) {
    *out << c.name;
}

class Reconstruction : public ::testing::TestWithParam<TableCase> {};

TEST_P(Reconstruction, ProducesTheExpectedText) {
    const QString result = reconstructTable(GetParam().observations);
    EXPECT_EQ(result, GetParam().expected) << GetParam().name;
    // Holds for the fallback and empty results too, not only for tables.
    EXPECT_FALSE(result.endsWith(QLatin1Char('\n')));
}

// The row with the most cells gives the header and the column centres, and each word goes to the
// nearest centre: with columns at 0.2 and 0.7, words at 0.15, 0.25 and 0.7 give "Green tea" and
// "4.50". In the joining case "lower" stands further left (0.55 against 0.65), so an order by x
// would give "lower upper"; the height decides.
const TableCase tableCases[] = {
    {"header, separator and body rows",
     {centred("Name", 0.2, 0.9), centred("Qty", 0.5, 0.9), centred("Price", 0.8, 0.9),
      centred("Apple", 0.2, 0.8), centred("3", 0.5, 0.8), centred("1.20", 0.8, 0.8)},
     lines({"| Name | Qty | Price |", "| --- | --- | --- |", "| Apple | 3 | 1.20 |"})},
    {"a title above the widest row is left out",
     {centred("Quarterly figures", 0.3, 0.95, 0.02, 0.4), centred("Q", 0.2, 0.85), centred("Sum", 0.7, 0.85),
      centred("Q1", 0.2, 0.75), centred("10", 0.7, 0.75)},
     lines({"| Q | Sum |", "| --- | --- |", "| Q1 | 10 |"})},
    {"of two widest rows the upper is the header, the lower a body row",
     {centred("a", 0.2, 0.9), centred("b", 0.7, 0.9), centred("c", 0.2, 0.8), centred("d", 0.7, 0.8)},
     lines({"| a | b |", "| --- | --- |", "| c | d |"})},
    {"missing cells stay empty between their bars",
     {centred("A", 0.2, 0.9), centred("B", 0.5, 0.9), centred("C", 0.8, 0.9), centred("x", 0.2, 0.8),
      centred("z", 0.8, 0.8), centred("only", 0.5, 0.7)},
     lines({"| A | B | C |", "| --- | --- | --- |", "| x |  | z |", "|  | only |  |"})},
    {"two fragments in one column of a row join with one space, upper first",
     {centred("K", 0.2, 0.9), centred("V", 0.6, 0.9), centred("W", 0.9, 0.9), centred("lower", 0.55, 0.795),
      centred("upper", 0.65, 0.805), centred("k", 0.2, 0.8)},
     lines({"| K | V | W |", "| --- | --- | --- |", "| k | upper lower |  |"})},
    {"a word halfway between two column centres goes left",
     {centred("L", 0.25, 0.9), centred("R", 0.75, 0.9), centred("mid", 0.5, 0.8)},
     lines({"| L | R |", "| --- | --- |", "| mid |  |"})},
    {"a fragment read across two columns is split by its words' boxes",
     {centred("Item", 0.2, 0.9), centred("Cost", 0.7, 0.9),
      withWordCentres(centred("Green tea 4.50", 0.45, 0.8, 0.02, 0.6), {0.15, 0.25, 0.7})},
     lines({"| Item | Cost |", "| --- | --- |", "| Green tea | 4.50 |"})},
    {"words without boxes go by their observation's centre",
     {centred("Item", 0.2, 0.9), centred("Cost", 0.7, 0.9), centred("Green tea 4.50", 0.3, 0.8, 0.02, 0.3)},
     lines({"| Item | Cost |", "| --- | --- |", "| Green tea 4.50 |  |"})},
    {"a vertical bar inside a cell is written unescaped",
     {centred("op", 0.2, 0.9), centred("means", 0.7, 0.9), centred("a|b", 0.2, 0.8), centred("or", 0.7, 0.8)},
     lines({"| op | means |", "| --- | --- |", "| a|b | or |"})},
    {"one column falls back to plain lines in reading order by centres",
     {centred("second", 0.5, 0.5), centred("first", 0.5, 0.9), centred("third", 0.5, 0.1)},
     lines({"first", "second", "third"})},
    {"observations without candidates are skipped", {withoutCandidates(0.1, 0.1)}, ""},
    {"no observations give an empty text", {}, ""},
};

// Googletest refuses duplicate parameter names, so each case needs a name that stays distinct
// after caseName.
INSTANTIATE_TEST_SUITE_P(Cases, Reconstruction, ::testing::ValuesIn(tableCases),
                         [](const auto& info) { return caseName(info); });

TEST(Reconstruction, FallbackReadsFragmentsWithinTheLineToleranceLeftToRight) {
    // Tiny heights make every fragment a row of its own (threshold 0.0007), yet centres 0.005 apart
    // are one line for the reading order.
    const QList<TextObservation> observations{centred("right", 0.8, 0.505, 0.0005),
                                              centred("top", 0.5, 0.9, 0.0005),
                                              centred("left", 0.2, 0.5, 0.0005)};
    // The gap of 0.005 exceeds 0.0007, so no row has two cells and no table is made. In the
    // fallback "left" precedes "right" although it lies slightly lower, because 0.500 and 0.505
    // count as one line and x then decides.
    EXPECT_EQ(reconstructTable(observations), QStringLiteral("top\nleft\nright"));
}

TEST(Reconstruction, SeparatorHasOneCellPerColumn) {
    const QString result =
        reconstructTable({centred("a", 0.1, 0.9), centred("b", 0.5, 0.9), centred("c", 0.9, 0.9)});
    // A header without body rows still gets its separator. value(1) yields an empty string if that
    // line is absent, so the test fails rather than stopping on a bad index.
    EXPECT_EQ(result.split(QLatin1Char('\n')).value(1), QStringLiteral("| --- | --- | --- |"));
}

TEST(Median, OddTakesTheMiddleEvenTheMeanOfTheTwoMiddle) {
    EXPECT_DOUBLE_EQ(medianHeight({0.3, 0.1, 0.2}), 0.2);
    // The input is unsorted on purpose: in order it is 0.1, 0.2, 0.3, 0.4, and the middle pair
    // averages 0.25.
    EXPECT_DOUBLE_EQ(medianHeight({0.4, 0.1, 0.3, 0.2}), 0.25);
    EXPECT_DOUBLE_EQ(medianHeight({0.5}), 0.5);
}

TEST(RowThreshold, IsSeventyPercentOfTheMedianWithAFloor) {
    EXPECT_DOUBLE_EQ(rowThreshold(0.02), 0.02 * 0.7);
    // Seventy percent of 0.0005 is 0.00035, which the floor raises to 0.0007.
    EXPECT_DOUBLE_EQ(rowThreshold(0.0005), 0.0007);
    EXPECT_DOUBLE_EQ(rowThreshold(0.0), 0.0007);
}

// Every fragment shares one horizontal centre, so only cy and the input order can affect the rows.
Obs obsAt(const char* text, double cy) {
    return {QString::fromUtf8(text), 0.5, cy, 0.02, {}};
}

QList<QStringList> rowTexts(const QList<QList<Obs>>& rows) {
    QList<QStringList> result;
    for (const auto& row : rows) {
        QStringList texts;
        for (const Obs& obs : row)
            texts << obs.text;
        result << texts;
    }
    return result;
}

TEST(Rows, AGapEqualToTheThresholdStaysInTheRowALargerOneStartsANewRow) {
    const double threshold = rowThreshold(0.02);
    // From a level of `threshold` down to 0 the difference is exactly the threshold.
    EXPECT_EQ(rowTexts(groupRows({obsAt("a", threshold), obsAt("b", 0.0)}, threshold)),
              (QList<QStringList>{{"a", "b"}}));
    // A billionth beyond the threshold already splits the row.
    EXPECT_EQ(rowTexts(groupRows({obsAt("a", threshold), obsAt("b", -1e-9)}, threshold)),
              (QList<QStringList>{{"a"}, {"b"}}));
}

TEST(Rows, TheRowLevelFollowsTheMeanSoASlantedRowStaysTogether) {
    const double t = 0.01;
    // Each fragment is within t of the running mean, though the last is 0.013 below the first.
    const auto rows = groupRows({obsAt("a", 0.500), obsAt("b", 0.492), obsAt("c", 0.487)}, t);
    // After a and b the mean is 0.496, and c lies 0.009 below it, inside the 0.01 allowed.
    EXPECT_EQ(rowTexts(rows), (QList<QStringList>{{"a", "b", "c"}}));
    // Against the first fragment's level alone, c would have started a new row.
    const auto split = groupRows({obsAt("a", 0.500), obsAt("c", 0.487)}, t);
    EXPECT_EQ(split.size(), 2);
}

// Sorting from top to bottom has to be stable; otherwise two fragments at 0.5 could swap and
// change the joined cell text.
TEST(Rows, EqualCentresKeepTheRecognisersOrder) {
    const auto rows = groupRows({obsAt("first", 0.5), obsAt("second", 0.5), obsAt("top", 0.9)}, 0.01);
    EXPECT_EQ(rowTexts(rows), (QList<QStringList>{{"top"}, {"first", "second"}}));
}

TEST(Tokens, SplitAtEveryKindOfWhiteSpace) {
    // Besides the plain spaces at both ends, which must give no empty tokens, the separators are a
    // tab, a no-break space, an em space and a line separator.
    Obs obs{QStringLiteral(" a\tb\u00A0c\u2003d\u2028e  "), 0.4, 0.5, 0.02, {}};
    obs.cand.string = obs.text;
    QStringList words;
    for (const Tok& tok : tokens(obs)) {
        words << tok.text;
        EXPECT_DOUBLE_EQ(tok.cx, 0.4); // no word boxes: the observation's centre
    }
    EXPECT_EQ(words, (QStringList{"a", "b", "c", "d", "e"}));
}

// Splitting on white space alone would give no tokens here.
TEST(Tokens, BlankTextIsOneTokenWithTheWholeText) {
    const Obs obs{QStringLiteral("  "), 0.3, 0.5, 0.02, {}};
    EXPECT_EQ(tokens(obs), (QList<Tok>{{QStringLiteral("  "), 0.3}}));
}

TEST(Assemble, HasOneCellPerColumnAndPlacesWordsByTheirOwnBoxes) {
    const TextObservation spanning = withWordCentres(centred("x y z", 0.5, 0.5, 0.02, 0.8), {0.1, 0.52, 0.9});
    // By the observation's own centre, 0.5, all three words would land in the middle column.
    const QList<Obs> row = usableObservations({spanning});
    EXPECT_EQ(assemble(row, {0.1, 0.5, 0.9}), (QStringList{"x", "y", "z"}));
    // No word is nearest to 1.5, yet that column still gets an empty cell, which keeps every row
    // as long as the header.
    EXPECT_EQ(assemble(row, {0.1, 0.5, 0.9, 1.5}), (QStringList{"x", "y", "z", ""}));
}

} // namespace
