#pragma once

// Tesseract (LSTM engine) behind the TextRecognizer interface, prepared for screen text: small text
// is scaled up to the size the engine reads best, light-on-dark themes are turned dark-on-light,
// and engines stay loaded between captures. perform() runs the stages in turn, each in a file of its
// own: picture_preparation.h, engine_reading.h, line_assembly.h.

#include "tesseract_tuning.h"
#include "text_recognizer.h"

#include <QMutex>

#include <memory>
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

private:
    struct Engine;
    std::unique_ptr<Engine> acquire(bool languageCorrection, QString* error);
    // `count` engines, or none (and `error` set) when one could not be loaded.
    std::vector<std::unique_ptr<Engine>> acquireAll(qsizetype count, bool languageCorrection, QString* error);
    void release(std::unique_ptr<Engine> engine);

    TesseractTuning m_tuning;
    QByteArray m_dataPath;
    QMutex m_mutex;
    std::vector<std::unique_ptr<Engine>> m_idle; // loaded engines not in use, either mode
};

} // namespace morvale
