#pragma once

// The recogniser behind OCRService: given an image, the text observations in it, or an error.

#include "core/result.h"
#include "text_observation.h"

#include <QImage>
#include <QList>

namespace morvale {

struct RecognitionRequest {
    // Language correction: dictionaries and word lists help prose, and hurt code and identifiers.
    bool usesLanguageCorrection = true;

    // What one observation is. Text: a whole line as it reads. Cells: a line is cut at wide gaps,
    // so that the pieces of a table row come back as separate observations.
    enum class Granularity { lines, cells };
    Granularity granularity = Granularity::lines;

    // Monospaced text keeps its layout: each line starts with as many spaces as character cells lie
    // between it and the least indented line (lines only; proportional text has no cells to count).
    bool keepsIndentation = false;
};

class TextRecognizer {
public:
    virtual ~TextRecognizer() = default;

    // Called on a worker thread; may be called from several threads at once.
    virtual Result<QList<TextObservation>> perform(const QImage& image,
                                                   const RecognitionRequest& request) = 0;
};

} // namespace morvale
