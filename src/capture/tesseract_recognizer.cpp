#include "tesseract_recognizer.h"

#include "engine_reading.h"
#include "line_assembly.h"
#include "picture_preparation.h"

#include <QMutexLocker>

#include <tesseract/baseapi.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace morvale {

namespace {

constexpr qint64 kMaxInputPixels = 60'000'000; // a little more than two 8K screens

Error recognitionError(int code, const QString& description) {
    return {QStringLiteral("morvale.recognition"), code, description};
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
    const QByteArray languages = m_tuning.languages.toUtf8();
    if (engine->api.Init(dataPath, languages.constData(), tesseract::OEM_LSTM_ONLY, nullptr, 0, &names,
                         &values, false) != 0) {
        *error =
            QStringLiteral("The text recognition data could not be loaded (is tesseract-ocr-eng installed?)");
        return nullptr;
    }
    // Screens show code and identifiers far more often than typeset quotation marks, and the engine
    // reads straight quotes in code as curly ones: keep to the straight forms.
    engine->api.SetVariable("tessedit_char_blacklist", "\u201C\u201D\u2018\u2019");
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
    // One engine per band, as a recognition takes them.
    std::vector<std::unique_ptr<Engine>> engines;
    QString error;
    for (int i = 0; i < std::max(1, m_tuning.bands); ++i) {
        engines.push_back(acquire(languageCorrection, &error));
        if (!engines.back()) {
            engines.pop_back();
            break;
        }
    }
    const bool loaded = !engines.empty();
    for (auto& engine : engines)
        release(std::move(engine));
    return loaded;
}

std::vector<std::unique_ptr<TesseractRecognizer::Engine>>
TesseractRecognizer::acquireAll(qsizetype count, bool languageCorrection, QString* error) {
    std::vector<std::unique_ptr<Engine>> engines;
    for (qsizetype i = 0; i < count; ++i) {
        engines.push_back(acquire(languageCorrection, error));
        if (!engines.back()) {
            for (auto& engine : engines)
                if (engine)
                    release(std::move(engine));
            return {};
        }
    }
    return engines;
}

Result<QList<TextObservation>> TesseractRecognizer::perform(const QImage& image,
                                                            const RecognitionRequest& request) {
    if (image.isNull())
        return recognitionError(1, QStringLiteral("Could not read the captured image."));
    if (qint64(image.width()) * image.height() > kMaxInputPixels)
        return recognitionError(4, QStringLiteral("The captured region is too large to read."));

    // 1. The picture as the engine reads best: dark text on a light ground, scaled, cut into bands.
    const PreparedPicture picture =
        preparePicture(image, m_tuning, request.granularity == RecognitionRequest::Granularity::cells);

    // 2. Each band read by an engine of its own, all at the same time: lines of words with the boxes
    // of their characters.
    QString error;
    std::vector<std::unique_ptr<Engine>> engines =
        acquireAll(picture.bands(), request.usesLanguageCorrection, &error);
    if (engines.empty())
        return recognitionError(2, error);
    std::vector<tesseract::TessBaseAPI*> apis;
    for (const auto& engine : engines)
        apis.push_back(&engine->api);
    const std::optional<QList<Line>> read = readBands(picture, apis, m_tuning.pageSegMode);
    for (auto& engine : engines)
        release(std::move(engine));
    if (!read)
        return recognitionError(3, QStringLiteral("Text recognition failed."));

    // 3. The lines put right from the unscaled picture. Whether the text is monospaced is decided once,
    // over all of it, and steers the corrections, the spaces between words and the indentation.
    const double pitch = m_tuning.keepAlignedSpaces ? monospacePitch(*read) : 0;
    const QList<Line> lines = correctedLines(*read, picture.unscaled, pitch, request.usesLanguageCorrection);

    // 4. Lines, or the cells of table rows, as observations, with the spaces between words written out.
    return observationsOf(lines, pitch, picture.unscaled.size(), request, m_tuning);
}

} // namespace morvale
