#include "tesseract_recognizer.h"

#include <QMutexLocker>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace morvale {

namespace {

constexpr qint64 kMaxInputPixels = 60'000'000; // a little more than two 8K screens

Error recognitionError(int code, const QString& description) {
    return {QStringLiteral("morvale.recognition"), code, description};
}

struct Prepared {
    QImage gray; // dark text on a light ground, Format_Grayscale8
    double scale = 1;
};

// Dark text on a light ground whatever the theme. Coloured text keeps its contrast by taking the
// channel furthest from the background rather than the luminance (red on black would otherwise
// come out as dark grey on black).
QImage normalizedGray(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width();
    const int h = rgb.height();

    std::array<qint64, 256> histogram{};
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x)
            ++histogram[qGray(line[x])];
    }
    qint64 seen = 0;
    int median = 0;
    for (; median < 255; ++median) {
        seen += histogram[median];
        if (seen * 2 >= qint64(w) * h)
            break;
    }
    const bool darkTheme = median < 128;

    QImage gray(w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = gray.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const int r = qRed(in[x]), g = qGreen(in[x]), b = qBlue(in[x]);
            out[x] = darkTheme ? uchar(255 - std::max({r, g, b})) : uchar(std::min({r, g, b}));
        }
    }
    return gray;
}

int otsuThreshold(const QImage& gray) {
    std::array<qint64, 256> histogram{};
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            ++histogram[line[x]];
    }
    const double total = double(gray.width()) * gray.height();
    double sumAll = 0;
    for (int i = 0; i < 256; ++i)
        sumAll += double(i) * histogram[i];
    double sumBelow = 0, weightBelow = 0, best = -1;
    int threshold = 128;
    for (int i = 0; i < 256; ++i) {
        weightBelow += histogram[i];
        if (weightBelow == 0)
            continue;
        const double weightAbove = total - weightBelow;
        if (weightAbove == 0)
            break;
        sumBelow += double(i) * histogram[i];
        const double meanBelow = sumBelow / weightBelow;
        const double meanAbove = (sumAll - sumBelow) / weightAbove;
        const double between = weightBelow * weightAbove * (meanBelow - meanAbove) * (meanBelow - meanAbove);
        if (between > best) {
            best = between;
            threshold = i;
        }
    }
    return threshold;
}

// Typical height of a text line in pixels, from the rows that hold ink. Rows that are almost all ink
// are rules, borders or filled bars, not text, and split runs like blank rows do.
double typicalLineHeight(const QImage& gray) {
    const int threshold = otsuThreshold(gray);
    const int w = gray.width();
    QList<int> runs;
    int run = 0;
    for (int y = 0; y <= gray.height(); ++y) {
        int ink = 0;
        if (y < gray.height()) {
            const uchar* line = gray.constScanLine(y);
            for (int x = 0; x < w; ++x)
                ink += line[x] <= threshold;
        }
        const bool textRow = ink > 0 && ink < w * 0.8;
        if (textRow) {
            ++run;
        } else {
            if (run >= 3)
                runs << run;
            run = 0;
        }
    }
    if (runs.isEmpty())
        return 0;
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

Prepared prepare(const QImage& image, const TesseractTuning& tuning) {
    Prepared prepared;
    prepared.gray = normalizedGray(image);
    const double lineHeight = typicalLineHeight(prepared.gray);
    double scale = lineHeight > 0 ? tuning.targetLineHeight / lineHeight : 1;
    scale = std::clamp(scale, 1.0, tuning.maxScale);
    const double pixels = double(image.width()) * image.height();
    if (pixels * scale * scale > double(tuning.maxScaledPixels))
        scale = std::max(1.0, std::sqrt(double(tuning.maxScaledPixels) / pixels));
    if (scale > 1.01) {
        prepared.gray = prepared.gray.scaled(qRound(image.width() * scale), qRound(image.height() * scale),
                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        prepared.scale = double(prepared.gray.width()) / image.width();
    }
    return prepared;
}

struct Word {
    QString text;
    QRect box; // in the original image's pixels
};

using Line = QList<Word>;

QList<Line> readLines(tesseract::TessBaseAPI& api, double scale) {
    QList<Line> lines;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it)
        return lines;
    it->Begin();
    do {
        if (it->Empty(tesseract::RIL_WORD))
            continue;
        const bool startsLine = lines.isEmpty() || it->IsAtBeginningOf(tesseract::RIL_TEXTLINE);
        std::unique_ptr<char[]> utf8(it->GetUTF8Text(tesseract::RIL_WORD));
        const QString text = QString::fromUtf8(utf8.get()).trimmed();
        int left = 0, top = 0, right = 0, bottom = 0;
        if (text.isEmpty() || !it->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom))
            continue;
        const QRect box(QPoint(int(std::floor(left / scale)), int(std::floor(top / scale))),
                        QPoint(int(std::ceil(right / scale)) - 1, int(std::ceil(bottom / scale)) - 1));
        if (startsLine || lines.isEmpty())
            lines.append(Line{});
        lines.last().append({text, box});
    } while (it->Next(tesseract::RIL_WORD));
    lines.removeIf([](const Line& line) { return line.isEmpty(); });
    return lines;
}

// Width of one character cell when the words look monospaced (every word about as wide per character
// as the others), otherwise 0. Decided over the whole image: one monospaced-looking line among
// proportional ones is a coincidence.
double monospaceCellWidth(const QList<Line>& lines) {
    QList<double> perChar;
    for (const Line& line : lines)
        for (const Word& word : line)
            if (word.text.size() >= 3)
                perChar << double(word.box.width()) / word.text.size();
    if (perChar.size() < 4)
        return 0;
    std::sort(perChar.begin(), perChar.end());
    const double median = perChar[perChar.size() / 2];
    int close = 0;
    for (double width : perChar)
        close += std::abs(width - median) <= median * 0.12;
    return close >= perChar.size() * 0.8 ? median : 0;
}

TextObservation observationOf(const QList<Word>& words, const int* spaces, const QSize& imageSize) {
    TextObservation observation;
    RecognizedText candidate;
    QRect bounds;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0)
            candidate.string += QString(spaces[i], QLatin1Char(' '));
        candidate.wordBoxes.append(
            {candidate.string.size(), words[i].text.size(), normalizedFromPixels(words[i].box, imageSize)});
        candidate.string += words[i].text;
        bounds = bounds.isNull() ? words[i].box : bounds.united(words[i].box);
    }
    observation.boundingBox = normalizedFromPixels(bounds, imageSize);
    observation.candidates.append(candidate);
    return observation;
}

QList<TextObservation> observationsOf(const QList<Line>& lines, const QSize& imageSize,
                                      const RecognitionRequest& request, const TesseractTuning& tuning) {
    const double cell = tuning.keepAlignedSpaces ? monospaceCellWidth(lines) : 0;
    QList<TextObservation> observations;
    for (const Line& line : lines) {
        QList<int> heights;
        for (const Word& word : line)
            heights << word.box.height();
        std::sort(heights.begin(), heights.end());
        const double lineHeight = heights[heights.size() / 2];

        QList<int> spaces(line.size(), 1);
        qsizetype fragmentStart = 0;
        for (qsizetype i = 0; i <= line.size(); ++i) {
            const bool end = i == line.size();
            const int gap = end || i == 0 ? 0 : line[i].box.left() - line[i - 1].box.right() - 1;
            if (!end && i > 0 && cell > 0)
                spaces[i] = std::max(1, int(std::lround(gap / cell)));
            const bool split = request.granularity == RecognitionRequest::Granularity::cells && i > 0 && !end &&
                               gap > tuning.cellGapFactor * lineHeight;
            if (end || split) {
                observations.append(
                    observationOf(line.mid(fragmentStart, i - fragmentStart), spaces.data() + fragmentStart, imageSize));
                fragmentStart = i;
            }
        }
    }
    return observations;
}

} // namespace

struct TesseractRecognizer::Engine {
    tesseract::TessBaseAPI api;
    bool languageCorrection = true;
};

TesseractRecognizer::TesseractRecognizer(TesseractTuning tuning, QString dataPath)
    : m_tuning(tuning), m_dataPath(dataPath.toLocal8Bit()) {}

TesseractRecognizer::~TesseractRecognizer() = default;

std::shared_ptr<TesseractRecognizer> TesseractRecognizer::shared() {
    static const auto instance = std::make_shared<TesseractRecognizer>();
    return instance;
}

std::unique_ptr<TesseractRecognizer::Engine> TesseractRecognizer::acquire(bool languageCorrection,
                                                                          QString* error) {
    {
        QMutexLocker lock(&m_mutex);
        for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
            if ((*it)->languageCorrection == languageCorrection) {
                std::unique_ptr<Engine> engine = std::move(*it);
                m_idle.erase(it);
                return engine;
            }
        }
    }
    auto engine = std::make_unique<Engine>();
    engine->languageCorrection = languageCorrection;
    // The dictionaries are read while the engine loads; switching them off later has no effect.
    const std::vector<std::string> names{"load_system_dawg", "load_freq_dawg"};
    const std::vector<std::string> values(2, languageCorrection ? "1" : "0");
    const char* dataPath = m_dataPath.isEmpty() ? nullptr : m_dataPath.constData();
    if (engine->api.Init(dataPath, "eng", tesseract::OEM_LSTM_ONLY, nullptr, 0, &names, &values, false) != 0) {
        *error = QStringLiteral("The text recognition data could not be loaded (is tesseract-ocr-eng installed?)");
        return nullptr;
    }
    // Tesseract keeps the loaded word lists in a cache of its own that is torn down at exit. Engines
    // still holding them by then make it complain, so idle engines go first.
    static std::once_flag unloadAtExit;
    std::call_once(unloadAtExit, [] { std::atexit([] { shared()->unloadIdleEngines(); }); });
    return engine;
}

void TesseractRecognizer::release(std::unique_ptr<Engine> engine) {
    engine->api.Clear();
    QMutexLocker lock(&m_mutex);
    m_idle.push_back(std::move(engine));
}

void TesseractRecognizer::unloadIdleEngines() {
    QMutexLocker lock(&m_mutex);
    m_idle.clear();
}

bool TesseractRecognizer::warmUp(bool languageCorrection) {
    QString error;
    auto engine = acquire(languageCorrection, &error);
    if (!engine)
        return false;
    release(std::move(engine));
    return true;
}

Result<QList<TextObservation>> TesseractRecognizer::perform(const QImage& image, const RecognitionRequest& request) {
    if (image.isNull())
        return recognitionError(1, QStringLiteral("Could not read the captured image."));
    if (qint64(image.width()) * image.height() > kMaxInputPixels)
        return recognitionError(4, QStringLiteral("The captured region is too large to read."));

    QString error;
    std::unique_ptr<Engine> engine = acquire(request.usesLanguageCorrection, &error);
    if (!engine)
        return recognitionError(2, error);

    const Prepared prepared = prepare(image, m_tuning);
    tesseract::TessBaseAPI& api = engine->api;
    api.SetPageSegMode(tesseract::PageSegMode(m_tuning.pageSegMode));
    api.SetImage(prepared.gray.constBits(), prepared.gray.width(), prepared.gray.height(), 1,
                 int(prepared.gray.bytesPerLine()));
    api.SetSourceResolution(int(std::lround(96 * prepared.scale)));
    if (api.Recognize(nullptr) != 0) {
        release(std::move(engine));
        return recognitionError(3, QStringLiteral("Text recognition failed."));
    }
    const QList<Line> lines = readLines(api, prepared.scale);
    release(std::move(engine));
    return observationsOf(lines, image.size(), request, m_tuning);
}

} // namespace morvale
