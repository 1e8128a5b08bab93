/*
 * Turns a captured image into text or a table. The three recognition calls differ only in the
 * request they fill in and in the function that turns the engine's observations into a string; one
 * shared helper does the rest, running the engine on a worker thread and passing its text or its
 * error to the completion. The engine is a shared pointer behind a mutex, picked when a call is
 * made, so replacing it affects later calls only.
 */
#include "ocr_service.h"

#include "core/dispatch.h"
#include "reading_order.h"
#include "table_reconstruction.h"
#include "tesseract_recognizer.h"

#include <QMutex>
#include <QMutexLocker>

namespace morvale {

Error makeError(OCRError error) {
    switch (error) {
    case OCRError::invalidImage:
        break;
    }
    return {QStringLiteral("OCRError"), int(error), QStringLiteral("Could not read the captured image.")};
}

QString trimmedCapture(const QString& text) {
    // QChar::isSpace is the Unicode White_Space property, which is exactly the set above.
    return text.trimmed();
}

namespace OCRService {

namespace {

// Guards the pointer below, not the engine's work: perform runs after the lock is released.
QMutex recognizerMutex;
std::shared_ptr<TextRecognizer> currentRecognizer;

// toText runs on the worker thread as well, so it must not rely on the main thread.
void recognize(const QImage& in, const RecognitionRequest& request, Completion completion,
               QString (*toText)(const QList<TextObservation>&)) {
    if (in.isNull()) {
        completion(makeError(OCRError::invalidImage));
        return;
    }
    // The engine is fetched here, on the caller's thread, and the lambda's copy keeps it alive if
    // setRecognizer replaces it meanwhile.
    dispatch::globalAsync(dispatch::Priority::userInitiated, [image = in, request, engine = recognizer(),
                                                              completion = std::move(completion), toText] {
        const Result<QList<TextObservation>> outcome = engine->perform(image, request);
        if (!outcome.ok()) {
            completion(outcome.error());
            return;
        }
        completion(toText(outcome.value()));
    });
}

} // namespace

void recognizeText(const QImage& in, bool literal, Completion completion) {
    RecognitionRequest request;
    request.usesLanguageCorrection = !literal;
    request.granularity = RecognitionRequest::Granularity::lines;
    recognize(in, request, std::move(completion), &joinedLines);
}

void recognizeTextKeepingLayout(const QImage& in, bool literal, Completion completion) {
    RecognitionRequest request;
    request.usesLanguageCorrection = !literal;
    request.granularity = RecognitionRequest::Granularity::lines;
    request.keepsIndentation = true;
    recognize(in, request, std::move(completion), &joinedLines);
}

void recognizeTable(const QImage& in, Completion completion) {
    RecognitionRequest request;
    request.usesLanguageCorrection = false;
    request.granularity = RecognitionRequest::Granularity::cells;
    recognize(in, request, std::move(completion), &reconstructTable);
}

QString reconstructTable(const QList<TextObservation>& observations) {
    return table::reconstructTable(observations);
}

// Null brings back the default, because the next recognizer() call finds the pointer empty and
// fills it.
void setRecognizer(std::shared_ptr<TextRecognizer> recognizer) {
    QMutexLocker lock(&recognizerMutex);
    currentRecognizer = std::move(recognizer);
}

std::shared_ptr<TextRecognizer> recognizer() {
    QMutexLocker lock(&recognizerMutex);
    // Created on first use under the lock, so simultaneous first calls get the same engine.
    if (!currentRecognizer)
        currentRecognizer = TesseractRecognizer::shared();
    return currentRecognizer;
}

} // namespace OCRService
} // namespace morvale
