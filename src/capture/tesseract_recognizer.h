#pragma once

// Tesseract (LSTM engine) behind the TextRecognizer interface, prepared for screen text: small text
// is scaled up to the size the engine reads best, light-on-dark themes are turned dark-on-light,
// and engines stay loaded between captures.

#include "text_recognizer.h"

#include <QMutex>
#include <QString>

#include <memory>
#include <vector>

namespace tesseract {
class TessBaseAPI;
}

namespace morvale {

struct TesseractTuning {
    // Height in pixels that one text line (ascender to descender) is scaled to before recognition.
    double targetLineHeight = 40;
    // Never scale by more than this, whatever the text height.
    double maxScale = 4;
    // Tesseract page segmentation mode: 6 reads the region as one block of uniform text.
    int pageSegMode = 6;
    // Cells mode: a gap between words wider than this many line heights separates two fragments.
    double cellGapFactor = 0.9;
    // Monospaced lines keep runs of spaces (aligned columns in terminals and code).
    bool keepAlignedSpaces = true;
    // Horizontal bands of the image read at the same time, one engine and core each. Tesseract's own
    // threads (OpenMP) are kept to one: they slow it down on small machines.
    int bands = 2;
    // Images larger than this (in pixels, after scaling) are not scaled further.
    qint64 maxScaledPixels = 40'000'000;
    // The engine's trained models, as Tesseract names them ("eng", "Latin", "eng+deu").
    QString languages = QStringLiteral("eng");
};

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
    void release(std::unique_ptr<Engine> engine);

    TesseractTuning m_tuning;
    QByteArray m_dataPath;
    QMutex m_mutex;
    std::vector<std::unique_ptr<Engine>> m_idle; // loaded engines not in use, either mode
};

} // namespace morvale
