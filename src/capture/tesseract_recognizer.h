#pragma once

// Tesseract (LSTM engine) behind the TextRecognizer interface, prepared for screen text: small text
// is scaled up to the size the engine reads best, light-on-dark themes are turned dark-on-light,
// and engines stay loaded between captures. perform() runs the stages in turn, each in a file of its
// own: picture_preparation.h, engine_reading.h, script_detection.h, accent_marks.h, second_reading.h,
// line_assembly.h.

#include "picture_preparation.h"
#include "recognized_words.h"
#include "tesseract_tuning.h"
#include "text_recognizer.h"

#include <QSet>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tesseract {
class TessBaseAPI;
}

namespace morvale {

class TesseractRecognizer final : public TextRecognizer {
public:
    explicit TesseractRecognizer(TesseractTuning tuning = {}, QString dataPath = {});
    ~TesseractRecognizer() override;

    // The instance shared by the whole process.
    static std::shared_ptr<TesseractRecognizer> shared();

    Result<QList<TextObservation>> perform(const QImage& image, const RecognitionRequest& request) override;

    // Loads an engine ahead of the first capture so that it does not pay for the model load.
    bool warmUp(bool languageCorrection = true);

    // Frees the engines that are not in use; later recognitions load new ones.
    void unloadIdleEngines();

    // Where notices go, such as a model that is not installed (each named once). Standard error
    // until replaced; called on the recognizing thread.
    void setNoticeHandler(std::function<void(const QString&)> handler);

    // Engines of models other than the default one are freed after this long unused.
    static constexpr std::chrono::seconds kIdleModelTime{60};
    void setIdleModelTimeForTesting(std::chrono::milliseconds time);
    // The models of the engines loaded now, in use or idle, one entry per engine.
    QStringList loadedModelsForTesting();

private:
    struct Engine;
    std::unique_ptr<Engine> acquire(const QString& model, bool languageCorrection, QString* error);
    // `count` engines, or none (and `error` set) when one could not be loaded.
    std::vector<std::unique_ptr<Engine>> acquireAll(const QString& model, qsizetype count,
                                                    bool languageCorrection, QString* error);
    void release(std::unique_ptr<Engine> engine);
    // An engine of another model, or none after saying (once per model) that it is not installed.
    std::unique_ptr<Engine> acquireOptional(const QString& model, bool languageCorrection);
    // Whether an engine of `model` is loaded and not in use.
    bool hasIdleEngine(const QString& model, bool languageCorrection);
    // The idle engine of `model`, or m_idle's end; m_mutex held.
    std::vector<std::unique_ptr<Engine>>::iterator idleEngine(const QString& model, bool languageCorrection);
    void notice(const QString& text);
    // Says once that `model` is not installed; later requests for it are not tried again.
    void noteMissing(const QString& model);
    // False when `model` is known to be missing: noted before, or not in the models' folder.
    bool mayBeInstalled(const QString& model);
    void freeIdleModels();

    // The whole picture read in bands by engines of `model`; nothing, with `failure` set, when an
    // engine could not be loaded or failed.
    std::optional<QList<Line>> readWith(const QString& model, const PreparedPicture& picture,
                                        bool languageCorrection, Error* failure);
    // The same with a model that may not be installed, which is then noted once.
    std::optional<QList<Line>> readWithOptional(const QString& model, const PreparedPicture& picture,
                                                bool languageCorrection);
    // The lines `which` of `lines` read again one by one by engines of `model`, which may not be
    // installed (nothing then), in the same order (lineReadAgain).
    QList<Line> linesReadAgain(const QString& model, const QList<Line>& lines, const QList<qsizetype>& which,
                               const PreparedPicture& picture, bool languageCorrection);
    static constexpr qsizetype kLinesForSecondEngine = 6;

    TesseractTuning m_tuning;
    QByteArray m_dataPath;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::unique_ptr<Engine>> m_idle; // loaded engines not in use, every model and mode
    QStringList m_loadedModels;                  // one entry per loaded engine
    std::chrono::milliseconds m_idleModelTime = kIdleModelTime;
    std::function<void(const QString&)> m_notice;
    QSet<QString> m_missingModels;
    QString m_modelFolder; // where the first engine found its model
    bool m_stopping = false;
    std::thread m_reaper; // frees idle engines of other models; started with the first of them
};

} // namespace morvale
