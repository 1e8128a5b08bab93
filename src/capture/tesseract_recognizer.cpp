#include "tesseract_recognizer.h"

#include "accent_marks.h"
#include "box_drawing.h"
#include "engine_reading.h"
#include "line_assembly.h"
#include "picture_preparation.h"
#include "script_detection.h"
#include "script_words.h"
#include "second_reading.h"
#include "symbol_runs.h"
#include "unread_rows.h"

#include <QDir>
#include <QFileInfo>

#include <tesseract/baseapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace morvale {

namespace {

constexpr qint64 kMaxInputPixels = 60'000'000; // a little more than two 8K screens
// The share of words on one grid of cells that makes a script model's even boxes monospaced text:
// 0.97 on Cyrillic terminals, 0.43-0.55 on Chinese and Japanese menus beside their shortcuts.
constexpr double kOnCellsShare = 0.8;
constexpr double kPitchWordConfidence = 50;

Error recognitionError(int code, const QString& description) {
    return {QStringLiteral("morvale.recognition"), code, description};
}

} // namespace

struct TesseractRecognizer::Engine {
    tesseract::TessBaseAPI api;
    QString model;
    bool languageCorrection = true;
    std::chrono::steady_clock::time_point idleSince;
};

TesseractRecognizer::TesseractRecognizer(TesseractTuning tuning, QString dataPath)
    : m_tuning(tuning), m_dataPath(dataPath.toLocal8Bit()) {}

TesseractRecognizer::~TesseractRecognizer() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_reaper.joinable())
        m_reaper.join();
}

std::shared_ptr<TesseractRecognizer> TesseractRecognizer::shared() {
    static const auto instance = std::make_shared<TesseractRecognizer>();
    return instance;
}

void TesseractRecognizer::setNoticeHandler(std::function<void(const QString&)> handler) {
    std::lock_guard lock(m_mutex);
    m_notice = std::move(handler);
}

void TesseractRecognizer::notice(const QString& text) {
    std::function<void(const QString&)> handler;
    {
        std::lock_guard lock(m_mutex);
        handler = m_notice;
    }
    if (handler)
        handler(text);
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

std::unique_ptr<TesseractRecognizer::Engine>
TesseractRecognizer::acquire(const QString& model, bool languageCorrection, QString* error) {
    {
        std::lock_guard lock(m_mutex);
        if (const auto it = idleEngine(model, languageCorrection); it != m_idle.end()) {
            std::unique_ptr<Engine> engine = std::move(*it);
            m_idle.erase(it);
            return engine;
        }
    }
    auto engine = std::make_unique<Engine>();
    engine->model = model;
    engine->languageCorrection = languageCorrection;
    // The dictionaries are read while the engine loads; switching them off later has no effect.
    const std::vector<std::string> names{"load_system_dawg", "load_freq_dawg"};
    const std::vector<std::string> values(2, languageCorrection ? "1" : "0");
    const char* dataPath = m_dataPath.isEmpty() ? nullptr : m_dataPath.constData();
    const QByteArray languages = model.toUtf8();
    // Script detection exists for the older engine only.
    const auto mode =
        model == kScriptDetectionModel ? tesseract::OEM_TESSERACT_ONLY : tesseract::OEM_LSTM_ONLY;
    if (engine->api.Init(dataPath, languages.constData(), mode, nullptr, 0, &names, &values, false) != 0) {
        *error = QStringLiteral("The text recognition data could not be loaded (is %1 installed?)")
                     .arg(packageOfModel(model));
        return nullptr;
    }
    // The engine reads a line it is unsure of a second time turned over, as light text on a dark
    // ground, and keeps the surer reading. The prepared picture is always dark text on a light
    // ground, so that reading is of nothing: it wrote "-S.   -F." into a terminal's row of test
    // dots and brackets around a figure in a table.
    engine->api.SetVariable("tessedit_do_invert", "0");
    // Tesseract keeps the loaded word lists in a cache of its own that is torn down at exit. Engines
    // still holding them by then make it complain, so idle engines go first.
    static std::once_flag unloadAtExit;
    std::call_once(unloadAtExit, [] { std::atexit([] { shared()->unloadIdleEngines(); }); });
    std::lock_guard lock(m_mutex);
    m_loadedModels << model;
    if (m_modelFolder.isEmpty() && engine->api.GetDatapath())
        m_modelFolder = QString::fromLocal8Bit(engine->api.GetDatapath());
    return engine;
}

bool TesseractRecognizer::mayBeInstalled(const QString& model) {
    std::lock_guard lock(m_mutex);
    if (m_missingModels.contains(model))
        return false;
    // Looked for in the folder the first engine loaded its model from, so that a missing one is not
    // loaded (and complained about on standard error by Tesseract) at every capture.
    return m_modelFolder.isEmpty() ||
           QFileInfo::exists(QDir(m_modelFolder).filePath(model + QStringLiteral(".traineddata")));
}

std::unique_ptr<TesseractRecognizer::Engine> TesseractRecognizer::acquireOptional(const QString& model,
                                                                                  bool languageCorrection) {
    if (!mayBeInstalled(model)) {
        noteMissing(model);
        return nullptr;
    }
    QString error;
    std::unique_ptr<Engine> engine = acquire(model, languageCorrection, &error);
    if (!engine)
        noteMissing(model);
    return engine;
}

std::vector<std::unique_ptr<TesseractRecognizer::Engine>>::iterator
TesseractRecognizer::idleEngine(const QString& model, bool languageCorrection) {
    return std::find_if(m_idle.begin(), m_idle.end(), [&](const std::unique_ptr<Engine>& engine) {
        return engine->model == model && engine->languageCorrection == languageCorrection;
    });
}

bool TesseractRecognizer::hasIdleEngine(const QString& model, bool languageCorrection) {
    std::lock_guard lock(m_mutex);
    return idleEngine(model, languageCorrection) != m_idle.end();
}

void TesseractRecognizer::noteMissing(const QString& model) {
    {
        std::lock_guard lock(m_mutex);
        if (m_missingModels.contains(model))
            return;
        m_missingModels.insert(model);
    }
    notice(QStringLiteral("Recognition: the %1 model could not be loaded (install %2); text that needs it is "
                          "read with the %3 model only.")
               .arg(model, packageOfModel(model), m_tuning.languages));
}

void TesseractRecognizer::release(std::unique_ptr<Engine> engine) {
    engine->api.Clear();
    engine->idleSince = std::chrono::steady_clock::now();
    const bool otherModel = engine->model != m_tuning.languages;
    {
        std::lock_guard lock(m_mutex);
        m_idle.push_back(std::move(engine));
        if (otherModel && !m_reaper.joinable())
            m_reaper = std::thread([this] { freeIdleModels(); });
    }
    if (otherModel)
        m_wake.notify_all();
}

void TesseractRecognizer::freeIdleModels() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        // The engines of other models that have been idle long enough go; the reaper then sleeps
        // until the next one is due.
        const auto now = std::chrono::steady_clock::now();
        std::optional<std::chrono::steady_clock::time_point> due;
        std::vector<std::unique_ptr<Engine>> expired;
        for (auto it = m_idle.begin(); it != m_idle.end();) {
            if ((*it)->model == m_tuning.languages) {
                ++it;
                continue;
            }
            const auto deadline = (*it)->idleSince + m_idleModelTime;
            if (deadline <= now) {
                m_loadedModels.removeOne((*it)->model);
                expired.push_back(std::move(*it));
                it = m_idle.erase(it);
            } else {
                due = due ? std::min(*due, deadline) : deadline;
                ++it;
            }
        }
        if (!expired.empty()) {
            // Unloading takes a while: not under the lock.
            lock.unlock();
            expired.clear();
            lock.lock();
            continue;
        }
        if (due)
            m_wake.wait_until(lock, *due);
        else
            m_wake.wait(lock);
    }
}

void TesseractRecognizer::setIdleModelTimeForTesting(std::chrono::milliseconds time) {
    {
        std::lock_guard lock(m_mutex);
        m_idleModelTime = time;
    }
    m_wake.notify_all();
}

QStringList TesseractRecognizer::loadedModelsForTesting() {
    std::lock_guard lock(m_mutex);
    return m_loadedModels;
}

void TesseractRecognizer::unloadIdleEngines() {
    std::vector<std::unique_ptr<Engine>> idle;
    {
        std::lock_guard lock(m_mutex);
        idle.swap(m_idle);
        for (const auto& engine : idle)
            m_loadedModels.removeOne(engine->model);
    }
}

bool TesseractRecognizer::warmUp(bool languageCorrection) {
    // One engine per band, as a recognition takes them.
    std::vector<std::unique_ptr<Engine>> engines;
    QString error;
    for (int i = 0; i < std::max(1, m_tuning.bands); ++i) {
        engines.push_back(acquire(m_tuning.languages, languageCorrection, &error));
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
TesseractRecognizer::acquireAll(const QString& model, qsizetype count, bool languageCorrection,
                                QString* error) {
    std::vector<std::unique_ptr<Engine>> engines;
    for (qsizetype i = 0; i < count; ++i) {
        engines.push_back(acquire(model, languageCorrection, error));
        if (!engines.back()) {
            for (auto& engine : engines)
                if (engine)
                    release(std::move(engine));
            return {};
        }
    }
    return engines;
}

std::optional<QList<Line>> TesseractRecognizer::readWith(const QString& model, const PreparedPicture& picture,
                                                         bool languageCorrection, Error* failure) {
    QString error;
    std::vector<std::unique_ptr<Engine>> engines =
        acquireAll(model, picture.bands(), languageCorrection, &error);
    if (engines.empty()) {
        *failure = recognitionError(2, error);
        return std::nullopt;
    }
    std::vector<tesseract::TessBaseAPI*> apis;
    for (const auto& engine : engines)
        apis.push_back(&engine->api);
    std::optional<QList<Line>> read = readBands(picture, apis, m_tuning.pageSegMode);
    for (auto& engine : engines)
        release(std::move(engine));
    if (!read)
        *failure = recognitionError(3, QStringLiteral("Text recognition failed."));
    return read;
}

std::optional<QList<Line>> TesseractRecognizer::readWithOptional(const QString& model,
                                                                 const PreparedPicture& picture,
                                                                 bool languageCorrection) {
    if (!mayBeInstalled(model)) {
        noteMissing(model);
        return std::nullopt;
    }
    Error failure;
    std::optional<QList<Line>> read = readWith(model, picture, languageCorrection, &failure);
    if (!read && failure.code == 2)
        noteMissing(model);
    return read;
}

QList<Line> TesseractRecognizer::linesReadAgain(const QString& model, const QList<Line>& lines,
                                                const QList<qsizetype>& which, const PreparedPicture& picture,
                                                bool languageCorrection) {
    std::unique_ptr<Engine> first = acquireOptional(model, languageCorrection);
    if (!first)
        return {};
    // Taken one by one from a queue, each line written to its own element.
    std::vector<Line> readings(size_t(which.size()));
    std::atomic<qsizetype> next{0};
    const auto readLines = [&](tesseract::TessBaseAPI& api) {
        for (qsizetype k = next++; k < which.size(); k = next++)
            readings[size_t(k)] = lineReadAgain(lines, which[k], picture, api);
    };
    // A second engine of the model shares them where one is loaded already. A model not used for a
    // minute has been freed, and loading a second engine (190 ms for the Latin-script one, while the
    // first reads) pays only where there are many lines: with three, a capture took longer.
    std::thread helper;
    if (m_tuning.bands > 1 && ((which.size() >= 2 && hasIdleEngine(model, languageCorrection)) ||
                               which.size() >= kLinesForSecondEngine))
        helper = std::thread([&] {
            QString error;
            if (std::unique_ptr<Engine> second = acquire(model, languageCorrection, &error)) {
                readLines(second->api);
                release(std::move(second));
            }
        });
    readLines(first->api);
    if (helper.joinable())
        helper.join();
    release(std::move(first));
    return QList<Line>(readings.begin(), readings.end());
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
    const bool correction = request.usesLanguageCorrection;
    Error failure;
    std::optional<QList<Line>> read = readWith(m_tuning.languages, picture, correction, &failure);
    if (!read)
        return failure;
    // Whether the text is monospaced is decided from this reading, and for another script from its
    // model's reading only where its words keep to one grid of cells too: a script model's character
    // boxes can look evenly spaced in a proportional font (seen: a Russian dialog in DejaVu Sans read
    // as monospaced, its spaces lost).
    double pitch = m_tuning.keepAlignedSpaces ? monospacePitch(*read) : 0;
    // The engine's guesses at words it cannot read (a coloured "[INFO", Korean syllables: "[I1N『Fr0",
    // confidence 0 to 40) are boxed as it likes, and may hide a terminal's grid. Without them the
    // grid must show in where the words start too: the words left of a menu's shortcuts are much
    // alike ("Ctrl+Shift+R", "Ctrl+Shift+X"), and so are their pitches.
    if (pitch == 0 && m_tuning.keepAlignedSpaces) {
        const double sure = monospacePitch(*read, kPitchWordConfidence);
        if (shareOfColumnsOnCells(*read, sure, kPitchWordConfidence) >= kOnCellsShare)
            pitch = sure;
    }

    // 3. Other scripts and accents. A reading this unsure may be of another script: if the picture
    // is written in one, it is read again with that script's model, and the surer reading is kept.
    // Otherwise the lines that show accents the reading left out are read again, one by one, with
    // the Latin-script model.
    bool otherScript = false;
    QString readModel = m_tuning.languages; // the model whose reading is kept
    QList<Line> first;
    // Words of another script among Latin ones: a Ukrainian log in a terminal, where the English model
    // is sure of the dates, times and log levels and reads the words as Latin lookalikes. The words of
    // letters it is unsure of are looked at on their own, and where they are of another script its
    // model reads the picture too; word by word the surer reading stays.
    // So is a Greek timetable whose ships' names are in Latin letters, and a Japanese `ls -l`.
    // Accented Latin prose has as many unsure words (Vietnamese: 8 to 11): they are detected as Latin.
    // A listing of Cyrillic file names is read as surely as English ("3ameTKu.txt", few unsure
    // words), but shows many words whose capitals after a small letter are drawn small ("goroBop"):
    // then those words' script is detected.
    // A reading whose middle word is sure is of English text whatever its mean: code in a terminal
    // whose runs of signs the engine garbles. Its script is not detected (a tenth of a second).
    const bool sure = meanConfidence(*read) >= kOtherScriptConfidence ||
                      middleWordConfidence(*read) >= kSureMiddleWordConfidence;
    const bool unsureWords = sure && unsureLetterWords(*read) >= kUnsureLetterWords;
    const QList<std::pair<qsizetype, qsizetype>> smallCapitals =
        sure && !unsureWords ? wordsWithSmallCapitals(*read, picture.unscaled)
                             : QList<std::pair<qsizetype, qsizetype>>();
    if (unsureWords || smallCapitals.size() >= kSmallCapitalWords) {
        QString script;
        if (std::unique_ptr<Engine> detector = acquireOptional(kScriptDetectionModel, correction)) {
            script = unsureWords ? detectUnsureWordsScript(detector->api, picture, *read)
                                 : detectWordsScript(detector->api, picture, *read, smallCapitals);
            release(std::move(detector));
        }
        // Unsure words the detection cannot place at all (a Korean log in xterm, whose font draws
        // each syllable apart in its two cells) are read by each model of ideographs, syllables and
        // kana: the surest reading on average is merged with the first.
        const QStringList models = !script.isEmpty() ? modelsForScript(script).mid(0, 1)
                                   : unsureWords     ? ideographModels()
                                                     : QStringList();
        std::optional<QList<Line>> chosen;
        QString chosenModel;
        for (const QString& model : models) {
            std::optional<QList<Line>> again = readWithOptional(model, picture, correction);
            if (again && (!chosen || meanConfidence(*again) > meanConfidence(*chosen))) {
                chosen = std::move(again);
                chosenModel = model;
            }
        }
        if (chosen) {
            first = *read;
            read = std::move(chosen);
            otherScript = true;
            readModel = chosenModel;
        }
    } else if (!sure) {
        QString script;
        // A script found only in the unsure words is a weaker guess: the detection took a Korean
        // table's Hangul for Cyrillic, whose model read its figures and names surely (mean 67) and
        // left the Hangul out. The other models are tried unless the reading is sure.
        bool fromUnsure = false;
        if (std::unique_ptr<Engine> detector = acquireOptional(kScriptDetectionModel, correction)) {
            script = detectScript(detector->api, picture);
            // Chinese, Japanese or Korean beside Latin shortcuts and names may be taken for Latin
            // script: the words the reading is unsure of are looked at on their own.
            if (script == QLatin1String("Latin")) {
                const QString unsure = detectUnsureWordsScript(detector->api, picture, *read);
                if (!unsure.isEmpty() && unsure != QLatin1String("Latin")) {
                    script = unsure;
                    fromUnsure = true;
                }
            }
            release(std::move(detector));
        }
        double best = meanConfidence(*read);
        QStringList models = modelsForScript(script);
        // Still taken for Latin script, and far less sure than English text reads, as a whole or in
        // its middle word: Chinese, Japanese or Korean in a font the detection does not know (a
        // Traditional Chinese sheet in Calc at 12 px: mean 53, middle word 45, where English
        // terminals in bitmap fonts read 50 to 55 with a middle word of 60 and more). So is a script
        // Morvale has no model for: the detection took a dark Korean table in Qt for Arabic.
        bool fellBack = false;
        if ((script == QLatin1String("Latin") &&
             (best < kMixedScriptConfidence || middleWordConfidence(*read) < kMixedScriptConfidence)) ||
            (!script.isEmpty() && models.isEmpty() && script != QLatin1String("Latin"))) {
            models = fallbackModels(script);
            fellBack = true;
        }
        for (qsizetype i = 0; i < models.size(); ++i) {
            const QString model = models[i];
            std::optional<QList<Line>> again = readWithOptional(model, picture, correction);
            // Of two script models' readings, the surer on average takes over only with no more words
            // it is unsure of: the Traditional Chinese model read a Simplified Chinese git log as surely
            // on average (81 against 80), with twelve words unsure against four, its guesses at the
            // simplified characters.
            if (again && meanConfidence(*again) > best &&
                !(otherScript && unsureWordCount(*again) > unsureWordCount(*read))) {
                best = meanConfidence(*again);
                if (!otherScript)
                    first = *read;
                read = std::move(again);
                otherScript = true;
                readModel = model;
            }
            if (best >= kSureScriptConfidence)
                break;
            if (i + 1 == models.size() &&
                best < (fromUnsure ? kSureScriptConfidence : kOtherScriptConfidence) && !fellBack) {
                models << fallbackModels(script);
                fellBack = true;
            }
        }
    }
    // Words in Latin script within text of another (shortcuts, file names) keep the default model's
    // reading where it is the surer one.
    // The English model's reading of another script has as many characters as it likes in a word, so
    // its boxes do not show monospaced text; the script model's do, but may look evenly spaced in a
    // proportional font too. Its pitch counts where its words also start on one grid of cells. It is
    // taken before the two readings are merged, which looks at a monospaced word's cells.
    if (otherScript && pitch == 0 && m_tuning.keepAlignedSpaces) {
        const double cells = monospacePitch(*read);
        if (shareOnCells(*read, cells) >= kOnCellsShare)
            pitch = cells;
    }
    if (otherScript) {
        read = withSurerWords(first, *read, picture.unscaled, pitch > 0);
        // Latin words both models were unsure of (a Korean menu's "F9", which the Hangul model read
        // "59" and the English one, reading the whole line, "Fo") are read on their own by the English
        // model, which reads such a word alone far better.
        if (std::unique_ptr<Engine> english = acquireOptional(m_tuning.languages, correction)) {
            read = withUnsureLatinWordsReadAlone(*read, picture, english->api);
            release(std::move(english));
        }
    }
    // Where the English reading drew capitals small, before the accents' second reading changes it
    // (found above already where the reading was sure and its unsure words too few to detect).
    QList<QRect> smallCapitalBoxes;
    if (!otherScript)
        for (const auto& [l, w] :
             sure && !unsureWords ? smallCapitals : wordsWithSmallCapitals(*read, picture.unscaled))
            smallCapitalBoxes << (*read)[l][w].box;
    // In monospaced text (code, terminals) only words of letters are looked at, and only their
    // accented letters are taken from the second reading: taken whole, the Latin-script model's
    // readings of lines with quotes, sigils and bitmap glyphs lost more than the accents they found
    // (measured on three code sets: 0.61 % to 0.75 %, 2.87 % to 3.28 % wrong).
    const bool monospaced = pitch > 0;
    if (!otherScript && m_tuning.languages != kLatinScriptModel) {
        const QList<qsizetype> marked = linesWithUnreadMarks(*read, picture.unscaled, monospaced);
        if (!marked.isEmpty()) {
            QList<Line> again = linesReadAgain(kLatinScriptModel, *read, marked, picture, correction);
            // Vietnamese, or a language that shares some of its letters: its own model is far surer
            // of Vietnamese than the Latin-script one (mean confidence 78-96 against 63-82 on our
            // pictures) and far less sure of other languages (40-87 against 62-94).
            // Its marks are small, stacked and drawn in light greys, which a table's flattened ground
            // takes away ("Nhãn" for "Nhân" in a spreadsheet at 13 px): its model reads the picture
            // as text mode prepares it. Taken for the Latin-script reading too, it lost as many
            // characters as it found.
            if (hasVietnameseLetters(again)) {
                std::optional<PreparedPicture> unflattened;
                if (request.granularity == RecognitionRequest::Granularity::cells)
                    unflattened = preparePicture(image, m_tuning, false);
                if (QList<Line> vietnameseReading = linesReadAgain(
                        kVietnameseModel, *read, marked, unflattened ? *unflattened : picture, correction);
                    meanConfidence(vietnameseReading) > meanConfidence(again))
                    again = std::move(vietnameseReading);
            }
            read = withLinesReadAgain(*read, marked, again, picture.unscaled, monospaced);
        }
    }

    // Words of other scripts among English ones (a column of cities' local names in a table): each
    // script's model reads them, alone on the picture, and a word takes a reading far surer than the
    // English one in its script.
    if (!otherScript && m_tuning.languages != kLatinScriptModel) {
        const ScriptWordCandidates candidates =
            scriptWordCandidates(*read, smallCapitalBoxes, picture.unscaled, monospaced);
        if (!candidates.words.isEmpty()) {
            const PreparedPicture shown = pictureOfWords(picture, *read, candidates.words);
            const QRect area = areaOfWords(picture, *read, candidates.words);
            QList<Line> found;
            for (const QString& model : modelsForScriptWords(candidates)) {
                if (model == QLatin1String("HanT") && !needsTraditionalHan(candidates, found))
                    continue;
                // A guess at the words' script: a model that is not installed is no missing one
                // (German words the English model was unsure of are no call for the Cyrillic one).
                if (!mayBeInstalled(model))
                    continue;
                if (std::unique_ptr<Engine> engine = acquireOptional(model, correction)) {
                    if (std::optional<QList<Line>> again =
                            readArea(shown, area, engine->api, m_tuning.pageSegMode))
                        takeScriptWordsRead(*read, candidates.words, *again, found);
                    release(std::move(engine));
                }
            }
            read = withScriptWordsRead(*read, candidates.words, found);
        }
    }

    // In a table, a cell's word the English model was unsure of is read again alone, as a line of
    // its own ("/dev/sda1", whose last figure the reading of the whole table dropped).
    if (!otherScript && request.granularity == RecognitionRequest::Granularity::cells)
        if (std::unique_ptr<Engine> english = acquireOptional(m_tuning.languages, correction)) {
            read = withUnsureLatinWordsReadAlone(*read, picture, english->api, true);
            release(std::move(english));
        }

    // 4. Rules and markers drawn with characters in monospaced text ("=====", "^^^^"), and the strokes
    // of box drawing ("├──", "│"), which the engine garbles or leaves out, read from the picture. Not
    // in a table, where such a line is a rule between rows.
    if (pitch > 0 && request.granularity != RecognitionRequest::Granularity::cells) {
        SymbolRuns runs = withSymbolRunsRead(*read, picture.unscaled, pitch, !otherScript);
        // The words on those lines between the runs ("===== FAILURES =====") are read on their own,
        // as a block: read as a single line, their boxes spread over the margin around the area, up
        // to the rules, and the spaces beside them were lost ("=====FAILURES=====" at 11 px).
        if (!runs.unread.isEmpty()) {
            QString error;
            if (std::unique_ptr<Engine> engine = acquire(m_tuning.languages, correction, &error)) {
                for (const auto& [line, area] : runs.unread) {
                    if (auto words = readLineAt(picture, area, engine->api, tesseract::PSM_SINGLE_BLOCK))
                        for (const Line& piece : *words)
                            runs.lines = withWordsAdded(runs.lines, line, piece, area);
                }
                release(std::move(engine));
            }
        }
        read = withBoxDrawingRead(runs.lines, picture.unscaled, pitch);
    }

    // Lines the engine's layout dropped whole (a short line between two long ones) are read on
    // their own by the model that read the rest, as a raw line: its layout analysis, asked for a
    // single line, drops such a line again.
    if (const QList<QRect> unread = rowsLeftUnread(*read, picture, pitch); !unread.isEmpty())
        if (std::unique_ptr<Engine> engine = acquireOptional(readModel, correction)) {
            for (const QRect& area : unread)
                if (std::optional<QList<Line>> row =
                        readLineAt(picture, area, engine->api, tesseract::PSM_RAW_LINE))
                    read = withRowRead(*read, *row, pitch > 0);
            release(std::move(engine));
        }

    // Words the engine left out of a line of monospaced text, read on their own as a line.
    if (pitch > 0 && request.granularity != RecognitionRequest::Granularity::cells)
        if (const auto unread = spansLeftUnread(*read, picture, pitch); !unread.isEmpty())
            if (std::unique_ptr<Engine> engine = acquireOptional(readModel, correction)) {
                for (const auto& [line, area] : unread)
                    if (std::optional<QList<Line>> words =
                            readLineAt(picture, area, engine->api, tesseract::PSM_SINGLE_LINE))
                        *read = withWordsAdded(*read, line, legibleWords(*words), area);
                release(std::move(engine));
            }

    // 5. The lines put right from the unscaled picture. The pitch (monospaced or not) steers the
    // corrections, the spaces between words and the indentation.
    const QList<Line> lines =
        correctedLines(*read, picture.unscaled, pitch, request.usesLanguageCorrection, picture.frames);

    // 6. Lines, or the cells of table rows, as observations, with the spaces between words written out.
    return observationsOf(lines, pitch, picture.unscaled, request, m_tuning, picture.columnRules,
                          picture.textHeight);
}

} // namespace morvale
