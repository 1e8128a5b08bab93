// morvale-bench: Morvale's recognition against the plain Tesseract command line on an evaluation set
// (screen images with exact truth texts, listed in a manifest.json), scored as the set's scorer does.

#include "cli_runner.h"
#include "scoring.h"

#include "capture/ocr_service.h"
#include "capture/openmp_limit.h"
#include "capture/tesseract_recognizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QStandardPaths>

#include <cstdio>
#include <map>
#include <optional>
#include <type_traits>
#include <variant>

#include <sys/resource.h>

using namespace morvale;
using namespace morvale::bench;

namespace {

// Goes to standard output for --help, and to standard error after the message when an argument is
// wrong.
const char* const kUsage =
    "Usage: morvale-bench [MANIFEST] [--no-cli] [--only ID,...] [--kind KIND,...]\n"
    "                     [--set FIELD=VALUE ...] [--json OUT]\n"
    "\n"
    "Recognises every image of an evaluation set with Morvale (text mode, and table mode for\n"
    "tables) and with `tesseract IMAGE - --psm 6`, and prints the scores of both.\n"
    "\n"
    "  MANIFEST          the set's manifest.json (default /work/shared/eval-dev/manifest.json)\n"
    "  --no-cli          leave the Tesseract command line out\n"
    "  --only ID,...     only these images\n"
    "  --kind KIND,...   only these kinds (code, prose, ui, table)\n"
    "  --set FIELD=VALUE change a recognition tuning field; several may follow one --set\n"
    "  --json OUT        write every output, per-image scores and the summary to OUT\n";

// ---------------------------------------------------------------- tuning

using TuningMember = std::variant<double TesseractTuning::*, int TesseractTuning::*, bool TesseractTuning::*,
                                  qint64 TesseractTuning::*, QString TesseractTuning::*>;

// Ties a command line name to a member of TesseractTuning. The variant's alternative carries the
// member's type, and that type picks the parser in setTuning().
struct TuningField {
    const char* name;
    TuningMember member;
};

// Serves --set, the list of known names in its error message, the printed tuning line and the JSON
// report. A field added here appears in all of them, provided its type is one of the variant's
// alternatives.
const TuningField kTuningFields[] = {
    {"targetLineHeight", &TesseractTuning::targetLineHeight},
    {"maxScale", &TesseractTuning::maxScale},
    {"pageSegMode", &TesseractTuning::pageSegMode},
    {"cellGapFactor", &TesseractTuning::cellGapFactor},
    {"keepAlignedSpaces", &TesseractTuning::keepAlignedSpaces},
    {"bands", &TesseractTuning::bands},
    {"maxScaledPixels", &TesseractTuning::maxScaledPixels},
    {"languages", &TesseractTuning::languages},
};

// Applies one FIELD=VALUE, split at the first equals sign, so "languages=a=b" would give the value
// "a=b". The caller has already checked that there is an equals sign. On false, *error holds the
// message and tuning is unchanged.
bool setTuning(TesseractTuning& tuning, const QString& assignment, QString* error) {
    const qsizetype eq = assignment.indexOf(u'=');
    const QString key = assignment.left(eq);
    const QString value = assignment.mid(eq + 1);
    for (const TuningField& field : kTuningFields) {
        if (key != QLatin1String(field.name))
            continue;
        bool ok = false;
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(tuning.*member)>;
                T parsed{};
                if constexpr (std::is_same_v<T, bool>) {
                    // Just these four spellings count, in lower case; "True" or "yes" is a bad
                    // value rather than a silent false.
                    ok = QStringList{"1", "true", "0", "false"}.contains(value);
                    parsed = value == QLatin1String("1") || value == QLatin1String("true");
                } else if constexpr (std::is_same_v<T, double>) {
                    parsed = value.toDouble(&ok);
                } else if constexpr (std::is_same_v<T, QString>) {
                    ok = !value.isEmpty();
                    parsed = value;
                } else if constexpr (std::is_same_v<T, int>) {
                    // The conversion must take the whole text and fit the type: "2.5" or a number
                    // too large for int leaves ok false.
                    parsed = value.toInt(&ok);
                } else {
                    parsed = value.toLongLong(&ok);
                }
                // Assigned only after a good parse, so a bad value cannot overwrite the field with
                // the empty T.
                if (ok)
                    tuning.*member = parsed;
            },
            field.member);
        if (!ok)
            *error = QStringLiteral("bad value for %1: %2").arg(key, value);
        return ok;
    }
    // Reached only when no name matched. The message lists the names from the table, so it cannot
    // fall behind it.
    QStringList names;
    for (const TuningField& field : kTuningFields)
        names << QLatin1String(field.name);
    *error = QStringLiteral("unknown tuning field %1 (known: %2)").arg(key, names.join(u' '));
    return false;
}

// The inverse of setTuning() for reporting: bools become JSON booleans, strings JSON strings and
// the numeric types JSON numbers. main() relies on that difference when it formats the values as
// text.
QJsonValue tuningValue(const TesseractTuning& tuning, const TuningField& field) {
    return std::visit([&](auto member) { return QJsonValue(tuning.*member); }, field.member);
}

// ---------------------------------------------------------------- options and manifest

struct Options {
    QString manifest = QStringLiteral("/work/shared/eval-dev/manifest.json");
    bool cli = true;
    // Empty lists mean no filter. When both this and kinds are given, an image must pass both.
    QStringList only;
    QStringList kinds;
    TesseractTuning tuning;
    // Empty means that no report is written.
    QString json;
};

// Returns the exit status when the program should stop here.
std::optional<int> parseOptions(int argc, char** argv, Options* options) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    bool manifestGiven = false;
    // Every usage error goes through here and ends the program with status 2, while --help returns
    // 0 and std::nullopt means carry on.
    auto fail = [](const QString& message) {
        std::fprintf(stderr, "morvale-bench: %s\n%s", qPrintable(message), kUsage);
        return 2;
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString arg = args[i];
        std::optional<QString> inlineValue; // --option=value
        if (arg.startsWith(QLatin1String("--")) && arg.contains(u'=')) {
            // Cuts at the first equals sign: "--set=maxScale=3" becomes the option "--set" with
            // the value "maxScale=3".
            inlineValue = arg.mid(arg.indexOf(u'=') + 1);
            arg = arg.left(arg.indexOf(u'='));
        }
        const bool takesValue = arg == QLatin1String("--only") || arg == QLatin1String("--kind") ||
                                arg == QLatin1String("--json") || arg == QLatin1String("--set");
        QString value;
        if (takesValue) {
            // A value after the equals sign wins. Otherwise the next argument is used up by ++i,
            // so the loop does not take it for a manifest.
            if (inlineValue)
                value = *inlineValue;
            else if (i + 1 < args.size())
                value = args[++i];
            else
                return fail(QStringLiteral("%1 needs a value").arg(arg));
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == QLatin1String("--no-cli")) {
            options->cli = false;
        } else if (arg == QLatin1String("--only")) {
            // Appends, so a repeated option adds to the earlier list. Empty parts are dropped:
            // "a,,b" selects a and b.
            options->only << value.split(u',', Qt::SkipEmptyParts);
        } else if (arg == QLatin1String("--kind")) {
            options->kinds << value.split(u',', Qt::SkipEmptyParts);
        } else if (arg == QLatin1String("--json")) {
            options->json = value;
        } else if (arg == QLatin1String("--set")) {
            // Further arguments belong to this --set as long as they hold an equals sign and do
            // not start with a dash. In "--set maxScale=3 bands=1 set.json" two assignments are
            // taken and set.json is left to be the manifest.
            QStringList assignments{value};
            while (i + 1 < args.size() && !args[i + 1].startsWith(u'-') && args[i + 1].contains(u'='))
                assignments << args[++i];
            for (const QString& assignment : assignments) {
                QString error;
                // The loop above checked the later assignments for an equals sign but not the
                // first one. In that case setTuning() is not called, error stays empty and the
                // general message is used.
                if (!assignment.contains(u'=') || !setTuning(options->tuning, assignment, &error))
                    return fail(error.isEmpty() ? QStringLiteral("--set needs FIELD=VALUE") : error);
            }
        } else if (arg.startsWith(u'-')) {
            return fail(QStringLiteral("unknown option %1").arg(arg));
        } else if (manifestGiven) {
            return fail(QStringLiteral("more than one manifest"));
        } else {
            options->manifest = arg;
            manifestGiven = true;
        }
    }
    return std::nullopt;
}

// One manifest entry with its truth already read from disk. truthCells is set for the kind "table"
// alone, and then holds at least one row; isTable() and everything about table mode rest on that.
struct Item {
    QString id;
    QString kind;
    QString group; // of the text-mode run, as the scorer groups: code by theme, the rest by kind
    QString image; // absolute path
    QString truthText;
    std::optional<QList<QStringList>> truthCells; // tables only

    bool isTable() const { return truthCells.has_value(); }
};

// An empty file is a success with an empty array; std::nullopt means it could not be opened, with
// the reason in *error.
std::optional<QByteArray> readFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return file.readAll();
}

// Reads the manifest and the truth files of the selected entries, and gives up on the first file
// that cannot be read, since scores against a partial set would not compare. An empty list is not
// an error here; main() reports it as nothing selected.
std::optional<QList<Item>> loadManifest(const Options& options, QString* setName, QString* error) {
    const std::optional<QByteArray> data = readFile(options.manifest, error);
    if (!data)
        return std::nullopt;
    QJsonParseError parseError;
    const QJsonObject manifest = QJsonDocument::fromJson(*data, &parseError).object();
    if (parseError.error != QJsonParseError::NoError || !manifest.value(QLatin1String("items")).isArray()) {
        *error = QStringLiteral("%1 is not a manifest: %2").arg(options.manifest, parseError.errorString());
        return std::nullopt;
    }
    *setName = manifest.value(QLatin1String("set")).toString();
    // Paths in the manifest are relative to its own folder, not to the working folder. An absolute
    // path passes through absoluteFilePath() unchanged.
    const QDir base = QFileInfo(options.manifest).absoluteDir();

    QList<Item> items;
    for (const QJsonValue& value : manifest.value(QLatin1String("items")).toArray()) {
        const QJsonObject entry = value.toObject();
        Item item;
        item.id = entry.value(QLatin1String("id")).toString();
        item.kind = entry.value(QLatin1String("kind")).toString();
        // Filtered before any truth file is opened, so a missing file of an entry that is not
        // selected does no harm.
        if ((!options.only.isEmpty() && !options.only.contains(item.id)) ||
            (!options.kinds.isEmpty() && !options.kinds.contains(item.kind)))
            continue;
        // A code image with the theme "dark" lands in "code/dark", one of the names groupOrder()
        // knows. Tables get "table text" here because "table" is the group of their table-mode
        // run.
        item.group = item.kind == QLatin1String("code")
                         ? QStringLiteral("code/") + entry.value(QLatin1String("theme")).toString()
                     : item.kind == QLatin1String("table") ? QStringLiteral("table text")
                                                           : item.kind;
        item.image = base.absoluteFilePath(entry.value(QLatin1String("image")).toString());
        const std::optional<QByteArray> truth =
            readFile(base.absoluteFilePath(entry.value(QLatin1String("truth_text")).toString()), error);
        if (!truth)
            return std::nullopt;
        item.truthText = QString::fromUtf8(*truth);
        if (item.kind == QLatin1String("table")) {
            const std::optional<QByteArray> cells =
                readFile(base.absoluteFilePath(entry.value(QLatin1String("truth_cells")).toString()), error);
            if (!cells)
                return std::nullopt;
            QList<QStringList> rows;
            for (const QJsonValue& row : QJsonDocument::fromJson(*cells).array()) {
                QStringList texts;
                for (const QJsonValue& cell : row.toArray())
                    texts << cell.toString();
                rows << texts;
            }
            // Broken JSON, or JSON that is not an array, also ends here, because it yields an
            // empty array above.
            if (rows.isEmpty()) {
                *error = QStringLiteral("%1: no truth cells").arg(item.id);
                return std::nullopt;
            }
            item.truthCells = rows;
        }
        items << item;
    }
    return items;
}

// ---------------------------------------------------------------- runs

struct Run {
    QString output;
    double seconds = 0;
    Score score;
    // Empty when the run went through. A failed run keeps its time and score and is still counted
    // in the pools, so failures lower the figures instead of vanishing from them.
    QString error;
    qint64 maxRssKb = 0; // command line runs only
    int exitCode = 0;    // command line runs only
};

// item points into the list main() loaded, so that list must outlive the results and must not
// change. table is empty for images that are no tables, cli when the command line is left out.
struct ItemResult {
    const Item* item = nullptr;
    Run text;
    std::optional<Run> table;
    std::optional<Run> cli;
};

// Points into the item, so it is valid only as long as the item is. Null stands for an image
// without table truth. Text-mode and command line runs pass it too, which is why Pool::add() and
// imageLine() decide for themselves whether a table score counts.
const QList<QStringList>* cellsOf(const Item& item) {
    return item.truthCells ? &*item.truthCells : nullptr;
}

// One recognition through OCRService, as a capture makes it, timed from the call to the completion.
Run recognize(const Item& item, const QImage& image, bool table) {
    QSemaphore done;
    std::optional<CaptureResult> outcome;
    auto completion = [&](CaptureResult result) {
        // The result is stored before the release and read only after the acquire, so the
        // completion may run on another thread. Because this function waits for it, the locals
        // captured by reference still exist at that time.
        outcome = std::move(result);
        done.release();
    };
    QElapsedTimer timer;
    timer.start();
    if (table)
        OCRService::recognizeTable(image, completion);
    else
        OCRService::recognizeText(image, false, completion);
    done.acquire();
    Run run;
    // Taken before trimming and scoring, which are not part of the recognition time.
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    if (outcome->ok())
        run.output = trimmedCapture(outcome->value());
    else
        run.error = outcome->error().description;
    // After an error the output is empty, so the run is scored as if nothing had been read.
    run.score = scoreOutput(run.output, item.truthText, cellsOf(item));
    return run;
}

// The seconds come from the helper and span spawn to reap, so they include tesseract's start and
// the loading of its data. recognize() is timed with engines that main() has already loaded; keep
// that in mind when reading the time ratio.
Run runCli(CliRunner& cli, const Item& item) {
    const CliRunner::Run cliRun = cli.run(item.image);
    Run run;
    run.output = QString::fromUtf8(cliRun.output);
    run.seconds = cliRun.seconds;
    run.error = cliRun.error;
    run.maxRssKb = cliRun.maxRssKb;
    run.exitCode = cliRun.exitCode;
    // An error from the runner, such as a failed spawn, is kept as it is; there the exit code is
    // merely the default -1. A non-zero exit still has its output scored.
    if (run.error.isEmpty() && run.exitCode != 0)
        run.error = QStringLiteral("exit code %1").arg(run.exitCode);
    run.score = scoreOutput(run.output, item.truthText, cellsOf(item));
    return run;
}

// ---------------------------------------------------------------- pooled figures

// Figures over a group of runs: distances and lines summed before dividing, the median time.
struct Pool {
    qsizetype distance = 0;
    qsizetype truthLength = 0;
    qsizetype linesMatched = 0;
    qsizetype linesTotal = 0;
    QList<double> seconds;
    qsizetype tables = 0;
    qsizetype withMarkdown = 0;
    qsizetype cellsMatched = 0;
    qsizetype cellsTotal = 0;
    qsizetype shapeOk = 0;

    // withCells is true only for table-mode runs. Without it a table image's text run would count
    // as a table as well.
    void add(const Run& run, bool withCells) {
        distance += run.score.text.distance;
        truthLength += run.score.text.truthLength;
        linesMatched += run.score.text.linesMatched;
        linesTotal += run.score.text.linesTotal;
        seconds << run.seconds;
        if (withCells && run.score.table) {
            const TableScore& t = *run.score.table;
            ++tables;
            withMarkdown += t.markdown ? 1 : 0;
            cellsMatched += t.cellsMatched;
            cellsTotal += t.cellsTotal;
            shapeOk += t.shapeOk ? 1 : 0;
        }
    }
    bool isEmpty() const { return seconds.isEmpty(); }
    // With distances 1 of 10 and 0 of 90 characters this gives 1/100, or 1%, where the mean of the
    // two rates would give 5%. The lower bound of 1 keeps an empty pool at 0 instead of dividing
    // by zero.
    double cer() const { return double(distance) / double(std::max<qsizetype>(1, truthLength)); }
    double lineExact() const { return double(linesMatched) / double(std::max<qsizetype>(1, linesTotal)); }
    // Sorts a copy, so the pool keeps the order of the runs. The times 1, 2, 4 give 2; the times
    // 1, 2, 4, 9 give (2 + 4) / 2 = 3; an empty pool gives 0.
    double medianSeconds() const {
        QList<double> s = seconds;
        std::sort(s.begin(), s.end());
        const qsizetype n = s.size();
        return n == 0 ? 0 : n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
    }
    // As the scorer: no figure when no output held a Markdown table, else images without one count 0.
    std::optional<double> cells() const {
        // Two tables of 10 cells, one with 8 matched and one without a Markdown table and so 0
        // matched, give 8/20, or 40%. If neither held a Markdown table there is no figure at all.
        if (withMarkdown == 0)
            return std::nullopt;
        return double(cellsMatched) / double(std::max<qsizetype>(1, cellsTotal));
    }
};

// The figures of one printed summary line. cli stays an empty pool when the command line is left
// out.
struct Group {
    qsizetype images = 0;
    Pool morvale;
    Pool cli;
};

// Below 1 means that Morvale's figure is the lower one, which is better for both error rate and
// time: 0.02 against 0.04 gives 0.5. There is no ratio against zero, for example when the command
// line made no errors.
std::optional<double> ratio(double ours, double theirs) {
    if (theirs == 0)
        return std::nullopt;
    return ours / theirs;
}

// The groups in the order they are printed: the known ones first, others by name, "all" last.
QStringList groupOrder(const std::map<QString, Group>& groups) {
    const QStringList known{QStringLiteral("code/light"), QStringLiteral("code/dark"),
                            QStringLiteral("prose"),      QStringLiteral("ui"),
                            QStringLiteral("table text"), QStringLiteral("table")};
    QStringList order;
    for (const QString& name : known) {
        // Looked up with count(), so groups that had no image are left out of the tables.
        if (groups.count(name))
            order << name;
    }
    for (const auto& [name, group] : groups) {
        // The map iterates by key, which is what puts the remaining groups in name order.
        if (!known.contains(name) && name != QLatin1String("all"))
            order << name;
    }
    // Added without a check: main() stops when no item is selected, so summarize() has made this
    // group, and the later groups.at() calls depend on that.
    order << QStringLiteral("all");
    return order;
}

// Puts each text run into its own group and into "all". A table image counts once in "table text",
// once in "all" and once in "table"; the table-mode run goes to "table" alone, so "all" stays a
// figure of text mode.
std::map<QString, Group> summarize(const QList<ItemResult>& results) {
    std::map<QString, Group> groups;
    for (const ItemResult& r : results) {
        for (const QString& name : {r.item->group, QStringLiteral("all")}) {
            Group& g = groups[name];
            ++g.images;
            g.morvale.add(r.text, false);
            if (r.cli)
                g.cli.add(*r.cli, false);
        }
        if (r.table) {
            // The command line has no table mode: its text run on the same images stands beside it.
            Group& g = groups[QStringLiteral("table")];
            ++g.images;
            g.morvale.add(*r.table, true);
            if (r.cli)
                g.cli.add(*r.cli, false);
        }
    }
    return groups;
}

// ---------------------------------------------------------------- printing

QString percent(double value) {
    return QString::asprintf("%.2f%%", value * 100);
}
QString percent(std::optional<double> value) {
    return value ? percent(*value) : QStringLiteral("n/a");
}
QString secs(double value) {
    return QString::asprintf("%.3f", value);
}
QString times(std::optional<double> value) {
    return value ? QString::asprintf("%.2f", *value) : QStringLiteral("-");
}
// Takes kilobytes of 1024 bytes, the unit Linux uses for ru_maxrss: 1536 prints as 1.5 MB.
QString megabytes(qint64 kb) {
    return QString::asprintf("%.1f MB", double(kb) / 1024);
}

// Flushed line by line, so progress shows during a long run even when the output goes to a pipe or
// a file.
void print(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A negative width aligns left and a positive one right, with a space after each field: {"ui", -4}
// gives "ui" and three spaces. Text longer than its width is not cut. trimmed() strips both ends
// of the line, so the first column must be aligned left or its rows would shift.
QString row(const QList<std::pair<QString, int>>& fields) {
    QString line;
    for (const auto& [text, width] : fields)
        line += width < 0 ? text.leftJustified(-width) + u' ' : text.rightJustified(width) + u' ';
    return line.trimmed();
}

QString imageLine(int idWidth, const QString& id, const QString& mode, const Run& run, const Run* cli,
                  bool cliColumns) {
    QString cells = QStringLiteral("-"), shape = QStringLiteral("-");
    // Only the table-mode line shows cells and shape. The mode of a text run is its group, and for
    // tables that is "table text", so its line keeps the dashes.
    if (mode == QLatin1String("table") && run.score.table) {
        const TableScore& t = *run.score.table;
        cells = t.markdown ? percent(double(t.cellsMatched) / double(std::max<qsizetype>(1, t.cellsTotal)))
                           : QStringLiteral("n/a");
        shape = t.shapeOk ? QStringLiteral("ok") : QStringLiteral("no");
    }
    QList<std::pair<QString, int>> fields{{id, -idWidth},
                                          {mode, -10},
                                          {percent(run.score.text.cer()), 8},
                                          {percent(run.score.text.lineExact()), 8},
                                          {cells, 8},
                                          {shape, 5},
                                          {secs(run.seconds), 7}};
    // cliColumns says whether the table has these columns, cli whether this line has figures for
    // them. The table-mode line passes null and gets dashes.
    if (cliColumns) {
        fields << std::pair{QStringLiteral("|"), 1};
        if (cli)
            fields << std::pair{percent(cli->score.text.cer()), 11}
                   << std::pair{percent(cli->score.text.lineExact()), 8} << std::pair{secs(cli->seconds), 7};
        else
            fields << std::pair{QStringLiteral("-"), 11} << std::pair{QStringLiteral("-"), 8}
                   << std::pair{QStringLiteral("-"), 7};
    }
    return row(fields);
}

QString summaryLine(const QString& name, const Group& g, bool cliColumns) {
    const Pool& m = g.morvale;
    // True only for the "table" group, since no other pool is filled with cells. There, "n/a"
    // under cells means that no output held a Markdown table, while a dash in the other groups
    // means that the figure does not apply.
    const bool withTables = m.tables > 0;
    QList<std::pair<QString, int>> fields{
        {name, -10},
        {QString::number(g.images), 3},
        {percent(m.cer()), 8},
        {percent(m.lineExact()), 8},
        {withTables ? percent(m.cells()) : QStringLiteral("-"), 8},
        {withTables ? QStringLiteral("%1/%2").arg(m.shapeOk).arg(m.tables) : QStringLiteral("-"), 5},
        {secs(m.medianSeconds()), 7}};
    if (cliColumns) {
        // The last two columns are Morvale's pooled error rate and median time divided by those of
        // the command line; a dash stands for a division by zero.
        const Pool& c = g.cli;
        fields << std::pair{QStringLiteral("|"), 1} << std::pair{percent(c.cer()), 11}
               << std::pair{percent(c.lineExact()), 8} << std::pair{secs(c.medianSeconds()), 7}
               << std::pair{QStringLiteral("|"), 1} << std::pair{times(ratio(m.cer(), c.cer())), 9}
               << std::pair{times(ratio(m.medianSeconds(), c.medianSeconds())), 10};
    }
    return row(fields);
}

// ---------------------------------------------------------------- JSON

QJsonObject runJson(const Run& run, bool cli) {
    const TextScore& t = run.score.text;
    QJsonObject o{{"output", run.output},        {"seconds", run.seconds},
                  {"dist_noindent", t.distance}, {"len_noindent", t.truthLength},
                  {"cer_noindent", t.cer()},     {"lines_matched", t.linesMatched},
                  {"lines_total", t.linesTotal}, {"line_exact", t.lineExact()}};
    if (const std::optional<TableScore>& table = run.score.table) {
        // Cells and shape are written as null when the output held no Markdown table, so a reader
        // can tell that case from a table whose cells were all wrong.
        o.insert("markdown", table->markdown);
        o.insert("cells_matched", table->cellsMatched);
        o.insert("cells_total", table->cellsTotal);
        o.insert("cells", table->markdown
                              ? QJsonValue(double(table->cellsMatched) / double(table->cellsTotal))
                              : QJsonValue());
        o.insert("shape_ok", table->markdown ? QJsonValue(table->shapeOk) : QJsonValue());
    }
    if (cli) {
        o.insert("exit_code", run.exitCode);
        o.insert("maxrss_kb", run.maxRssKb);
    }
    // The key is present only for a failed run, so its presence is the sign of failure.
    if (!run.error.isEmpty())
        o.insert("error", run.error);
    return o;
}

// A missing figure becomes null, not 0, which would read as a perfect score.
QJsonValue optionalJson(std::optional<double> value) {
    return value ? QJsonValue(*value) : QJsonValue();
}

// The table keys appear only when table-mode runs were pooled. Command line pools never have them,
// because summarize() adds those runs without cells.
QJsonObject poolJson(const Pool& pool) {
    QJsonObject o{
        {"cer_noindent", pool.cer()}, {"line_exact", pool.lineExact()}, {"median_s", pool.medianSeconds()}};
    if (pool.tables > 0) {
        o.insert("tables", pool.tables);
        o.insert("markdown_found", pool.withMarkdown);
        o.insert("cells", optionalJson(pool.cells()));
        o.insert("shape_ok", pool.shapeOk);
    }
    return o;
}

} // namespace

// Runs in a fixed order: options, forking the helper, manifest, loading the engines, one pass over
// the images, then the summary and the optional report. Returns 0 when done, 2 for wrong
// arguments, an unusable or empty selection or a report that cannot be written, and 3 when the
// engine does not load. A single failed recognition only gives a warning.
int main(int argc, char** argv) {
    ensureSingleThreadedRecognition(argv);

    Options options;
    if (const std::optional<int> status = parseOptions(argc, argv, &options))
        return *status;

    // The helper that runs the command line is forked now, while this process is small and has one thread.
    CliRunner cli;
    // Holds the reason why the command line is left out, and doubles as the flag: empty means the
    // helper is running. The tests stand in this order so that no helper is forked when it is not
    // wanted or tesseract is not there to run.
    QString cliSkipped;
    if (!options.cli)
        cliSkipped = QStringLiteral("left out (--no-cli)");
    else if (QStandardPaths::findExecutable(QStringLiteral("tesseract")).isEmpty())
        cliSkipped = QStringLiteral("left out (tesseract is not on PATH)");
    else if (!cli.start())
        cliSkipped = QStringLiteral("left out (could not fork its helper)");
    const bool withCli = cliSkipped.isEmpty();

    QCoreApplication app(argc, argv);

    QString setName, error;
    const std::optional<QList<Item>> items = loadManifest(options, &setName, &error);
    if (!items) {
        std::fprintf(stderr, "morvale-bench: %s\n", qPrintable(error));
        return 2;
    }
    if (items->isEmpty()) {
        std::fprintf(stderr, "morvale-bench: no items selected\n");
        return 2;
    }

    // Kept here as well as handed to OCRService, because warming up and unloading are done on the
    // recognizer itself.
    auto recognizer = std::make_shared<TesseractRecognizer>(options.tuning);
    OCRService::setRecognizer(recognizer);
    const bool anyTable =
        std::any_of(items->begin(), items->end(), [](const Item& item) { return item.isTable(); });
    // Both engines are loaded before the first timed run: text mode corrects with the dictionaries,
    // table mode reads without them.
    if (!recognizer->warmUp(true) || (anyTable && !recognizer->warmUp(false))) {
        std::fprintf(stderr, "morvale-bench: the recognition engine could not be loaded\n");
        return 3;
    }

    QStringList tuningText;
    QJsonObject tuningJson;
    // Read back from the tuning after the options were applied, so both the printed line and the
    // report show the values in force, defaults included.
    for (const TuningField& field : kTuningFields) {
        const QJsonValue value = tuningValue(options.tuning, field);
        tuningJson.insert(QLatin1String(field.name), value);
        // Fifteen significant digits print 0.1 as 0.1 and keep large whole numbers, such as a
        // pixel count of 40000000, free of an exponent.
        tuningText << QStringLiteral("%1=%2").arg(
            QLatin1String(field.name), value.isBool() ? QString::fromLatin1(value.toBool() ? "true" : "false")
                                       : value.isString() ? value.toString()
                                                          : QString::number(value.toDouble(), 'g', 15));
    }
    const QString cliCommand = QStringLiteral("OMP_THREAD_LIMIT=1 tesseract IMAGE - --psm 6");
    print(QStringLiteral("set: %1, %2 image%3 (%4)")
              .arg(setName)
              .arg(items->size())
              .arg(QLatin1String(items->size() == 1 ? "" : "s"), options.manifest));
    print(QStringLiteral("Morvale tuning: %1").arg(tuningText.join(u' ')));
    print(QStringLiteral("CLI: %1").arg(withCli ? cliCommand : cliSkipped));
    print(QString());

    // Starts at the length of the heading "image", so that short ids do not push the heading out
    // of line.
    int idWidth = 5;
    for (const Item& item : *items)
        idWidth = std::max(idWidth, int(item.id.size()));
    // The widths must match those in imageLine(), or headings and figures drift apart.
    QList<std::pair<QString, int>> header{{QStringLiteral("image"), -idWidth}, {QStringLiteral("run"), -10},
                                          {QStringLiteral("CER-noi"), 8},      {QStringLiteral("lines"), 8},
                                          {QStringLiteral("cells"), 8},        {QStringLiteral("shape"), 5},
                                          {QStringLiteral("sec"), 7}};
    if (withCli)
        header << std::pair{QStringLiteral("|"), 1} << std::pair{QStringLiteral("CLI CER-noi"), 11}
               << std::pair{QStringLiteral("lines"), 8} << std::pair{QStringLiteral("sec"), 7};
    print(row(header));

    QList<ItemResult> results;
    for (const Item& item : *items) {
        // Decoded once and outside the timed calls. The command line gets the path instead and
        // decodes the file within its own timed run.
        const QImage image = QImageReader(item.image).read();
        ItemResult result;
        result.item = &item;
        result.text = recognize(item, image, false);
        if (item.isTable())
            result.table = recognize(item, image, true);
        if (withCli)
            result.cli = runCli(cli, item);

        // Runs that were not made stand in the list as null pointers and are skipped. Warnings go
        // to standard error, so the table on standard output stays whole.
        for (const auto& [run, what] :
             {std::pair{&result.text, "text"}, std::pair{result.table ? &*result.table : nullptr, "table"},
              std::pair{result.cli ? &*result.cli : nullptr, "CLI"}}) {
            if (run && !run->error.isEmpty())
                std::fprintf(stderr, "warning: %s (%s): %s\n", qPrintable(item.id), what,
                             qPrintable(run->error));
        }
        // The command line's figures stand on this line only; the table-mode line below passes
        // null, as there is just one command line run for each image.
        print(imageLine(idWidth, item.id, item.group, result.text, result.cli ? &*result.cli : nullptr,
                        withCli));
        if (result.table)
            print(imageLine(idWidth, item.id, QStringLiteral("table"), *result.table, nullptr, withCli));
        results << result;
    }
    // All runs are done, so the helper can go. Its peak memory was stored with each answer and can
    // still be read further down.
    cli.stop();
    // Engines go before the process's statics do: Tesseract's shared dictionary cache is one of them.
    recognizer->unloadIdleEngines();

    rusage self{};
    // ru_maxrss is the highest value over the life of the process, so unloading the engines
    // beforehand does not lower it. Memory of the helper and of tesseract is not in it.
    getrusage(RUSAGE_SELF, &self);
    const qint64 morvaleRssKb = self.ru_maxrss;
    qint64 cliRssKb = 0;
    // The largest single run, not a sum, since the tesseract runs follow one another and never
    // share memory.
    for (const ItemResult& r : results) {
        if (r.cli)
            cliRssKb = std::max(cliRssKb, r.cli->maxRssKb);
    }

    const std::map<QString, Group> groups = summarize(results);
    const QStringList order = groupOrder(groups);
    print(QString());
    // The widths must match those in summaryLine().
    QList<std::pair<QString, int>> summaryHeader{{QStringLiteral("group"), -10}, {QStringLiteral("n"), 3},
                                                 {QStringLiteral("CER-noi"), 8}, {QStringLiteral("lines"), 8},
                                                 {QStringLiteral("cells"), 8},   {QStringLiteral("shape"), 5},
                                                 {QStringLiteral("med s"), 7}};
    if (withCli)
        summaryHeader << std::pair{QStringLiteral("|"), 1} << std::pair{QStringLiteral("CLI CER-noi"), 11}
                      << std::pair{QStringLiteral("lines"), 8} << std::pair{QStringLiteral("med s"), 7}
                      << std::pair{QStringLiteral("|"), 1} << std::pair{QStringLiteral("CER ratio"), 9}
                      << std::pair{QStringLiteral("time ratio"), 10};
    print(row(summaryHeader));
    for (const QString& name : order)
        print(summaryLine(name, groups.at(name), withCli));
    print(QString());
    print(QStringLiteral("peak RSS: Morvale %1 (this process: engines, images, all runs)")
              .arg(megabytes(morvaleRssKb)));
    // The helper's peak is printed beside it because it is the floor under the command line
    // figure.
    if (withCli)
        print(QStringLiteral("          CLI %1 (largest tesseract run; its helper: %2)")
                  .arg(megabytes(cliRssKb), megabytes(cli.helperMaxRssKb())));

    if (!options.json.isEmpty()) {
        QJsonArray itemsJson;
        for (const ItemResult& r : results) {
            // "text" is there for every image, "table" only for tables, whereas "cli" below is
            // always present and null when it was left out.
            QJsonObject morvale{{"text", runJson(r.text, false)}};
            if (r.table)
                morvale.insert("table", runJson(*r.table, false));
            itemsJson.append(QJsonObject{{"id", r.item->id},
                                         {"kind", r.item->kind},
                                         {"group", r.item->group},
                                         {"image", r.item->image},
                                         {"morvale", morvale},
                                         {"cli", r.cli ? QJsonValue(runJson(*r.cli, true)) : QJsonValue()}});
        }
        QJsonObject summaryJson;
        // QJsonObject sorts its keys, so the order here only decides which groups are written, not
        // where they stand in the file.
        for (const QString& name : order) {
            const Group& g = groups.at(name);
            summaryJson.insert(
                name,
                QJsonObject{
                    {"n", g.images},
                    {"morvale", poolJson(g.morvale)},
                    {"cli", withCli ? QJsonValue(poolJson(g.cli)) : QJsonValue()},
                    {"cer_ratio", withCli ? optionalJson(ratio(g.morvale.cer(), g.cli.cer())) : QJsonValue()},
                    {"time_ratio", withCli
                                       ? optionalJson(ratio(g.morvale.medianSeconds(), g.cli.medianSeconds()))
                                       : QJsonValue()},
                });
        }
        // Holds what is needed to compare two reports: the manifest as an absolute path, the
        // tuning in force and the command line used. The command line fields are null, not
        // missing, when it was left out.
        const QJsonObject doc{
            {"set", setName},
            {"manifest", QFileInfo(options.manifest).absoluteFilePath()},
            {"tuning", tuningJson},
            {"cli", withCli ? QJsonValue(cliCommand) : QJsonValue()},
            {"peak_rss_kb",
             QJsonObject{{"morvale", morvaleRssKb},
                         {"cli", withCli ? QJsonValue(cliRssKb) : QJsonValue()},
                         {"cli_helper", withCli ? QJsonValue(cli.helperMaxRssKb()) : QJsonValue()}}},
            {"summary", summaryJson},
            {"items", itemsJson},
        };
        QFile file(options.json);
        // By now everything has been printed, so a failure here costs only the report, but the
        // status still tells a calling script about it.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(QJsonDocument(doc).toJson(QJsonDocument::Indented)) < 0) {
            std::fprintf(stderr, "morvale-bench: cannot write %s: %s\n", qPrintable(options.json),
                         qPrintable(file.errorString()));
            return 2;
        }
    }
    return 0;
}
