// morvale-ocr: prints what a capture of each image would copy to the clipboard.

#include "capture/ocr_service.h"
#include "capture/openmp_limit.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QSemaphore>
#include <QStringList>

#include <cstdio>

namespace {

// Goes to stdout for --help and to stderr after a wrong command line. The exit statuses listed are
// chosen at the end of main, so the two must be changed together.
const char* const kUsage =
    "Usage: morvale-ocr [--table | --layout] [--literal] IMAGE...\n"
    "\n"
    "Recognises the text in each image and prints what a Morvale capture would copy:\n"
    "the text, trimmed, or with --table the table as Markdown.\n"
    "\n"
    "  --table     read a table and print it as a Markdown table\n"
    "  --layout    keep the layout of monospaced text (code, terminals): each line is\n"
    "              indented by the character cells between it and the least indented\n"
    "              line, so that Python or YAML copied this way still runs\n"
    "  --literal   switch language correction off (as when code cleanup follows)\n"
    "  --help      show this help\n"
    "  --version   show the version\n"
    "\n"
    "IMAGE is a file in any format Qt reads (PNG, JPEG, BMP, ...), or - for one picture\n"
    "on standard input, e.g.  grim -g \"$(slurp)\" - | morvale-ocr -\n"
    "\n"
    "Several images give one result after another, separated by a blank line.\n"
    "Exit status: 0 text printed, 1 no text found, 2 an image could not be read,\n"
    "3 recognition failed.\n";

// The message is passed as an argument, not as the format, so a percent sign in it prints as it
// is.
void printErr(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// The text without blank lines at either end and without spaces at the ends of lines, indentation
// kept.
QString trimmedKeepingIndentation(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        qsizetype end = line.size();
        // Strips carriage returns and tabs too, and turns a line of blanks into an empty one,
        // which the loops below rely on to drop it at either end.
        while (end > 0 && line.at(end - 1).isSpace())
            --end;
        line.truncate(end);
    }
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

int main(int argc, char** argv) {
    morvale::ensureSingleThreadedRecognition(argv);
    QCoreApplication app(argc, argv);

    bool table = false;
    bool layout = false;
    bool literal = false;
    QStringList images;
    const QStringList args = app.arguments().mid(1);
    for (const QString& arg : args) {
        // Options are handled in order, so --help after an unknown option is not reached: that run
        // has already ended with status 2.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == QLatin1String("--version")) {
            std::fputs("morvale-ocr " MORVALE_VERSION "\n", stdout);
            return 0;
        }
        if (arg == QLatin1String("--table"))
            table = true;
        else if (arg == QLatin1String("--layout"))
            layout = true;
        else if (arg == QLatin1String("--literal"))
            literal = true;
        else if (arg.startsWith(QLatin1String("--"))) {
            printErr(QStringLiteral("morvale-ocr: unknown option %1").arg(arg));
            std::fputs(kUsage, stderr);
            return 2;
        } else
            images << arg;
    }
    if (images.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    // A bad image does not stop the others, so what went wrong is noted here and turned into an
    // exit status after the loop.
    bool unreadable = false, failed = false, printed = false;
    for (const QString& path : images) {
        // "-": one picture on standard input, read whole before Qt guesses its format.
        QBuffer input;
        if (path == QLatin1String("-")) {
            QFile in;
            if (in.open(stdin, QIODevice::ReadOnly))
                input.setData(in.readAll());
            // Opened even when stdin could not be: the buffer is then empty, no image can be read
            // from it, and it is reported like any unreadable picture.
            input.open(QIODevice::ReadOnly);
        }
        QImageReader reader;
        if (path == QLatin1String("-"))
            reader.setDevice(&input);
        else
            reader.setFileName(path);
        const QImage image = reader.read();
        if (image.isNull()) {
            printErr(morvale::makeError(morvale::OCRError::invalidImage).description);
            unreadable = true;
            continue;
        }
        // Starts at zero, so acquire below blocks until the completion has stored the outcome and
        // released it. No event loop runs here, so the completion has to be called from another
        // thread or before the recognise call returns; one queued to this thread would never run.
        QSemaphore done;
        std::optional<morvale::CaptureResult> outcome;
        auto completion = [&](morvale::CaptureResult result) {
            outcome = std::move(result);
            done.release();
        };
        // --table wins over --layout, and --literal has no effect with it.
        if (table)
            morvale::OCRService::recognizeTable(image, completion);
        else if (layout)
            morvale::OCRService::recognizeTextKeepingLayout(image, literal, completion);
        else
            morvale::OCRService::recognizeText(image, literal, completion);
        done.acquire();

        if (!outcome->ok()) {
            printErr(outcome->error().description);
            failed = true;
            continue;
        }
        const QString text = layout && !table ? trimmedKeepingIndentation(outcome->value())
                                              : morvale::trimmedCapture(outcome->value());
        if (text.isEmpty())
            continue;
        // The separator goes before each result except the first, so images without text leave no
        // stray blank line.
        std::fputs(printed ? "\n" : "", stdout);
        std::fputs(text.toUtf8().constData(), stdout);
        std::fputs("\n", stdout);
        printed = true;
    }
    // An unreadable image outranks a failed recognition, and both outrank success, so a run can
    // print text and still end with 2 or 3.
    if (unreadable)
        return 2;
    if (failed)
        return 3;
    return printed ? 0 : 1;
}
