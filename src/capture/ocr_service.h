#pragma once

// Text and table recognition of a captured image. Each call delivers exactly one outcome to its
// completion: synchronously, before returning, when the image has no pixels; otherwise on a worker
// thread (never posted to the main thread: callers move there themselves).

#include "core/result.h"
#include "text_observation.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace morvale {

class TextRecognizer;

enum class OCRError { invalidImage };

// The error value of an OCRError, with its user-facing description.
Error makeError(OCRError error);

// Either the recognised text (possibly empty) or an error.
using CaptureResult = Result<QString>;

namespace OCRService {

using Completion = std::function<void(CaptureResult)>;

// Lines in reading order joined by line feeds. literal = true switches language correction off.
void recognizeText(const QImage& in, bool literal, Completion completion);

// As recognizeText, and monospaced text keeps its layout: each line is indented by the character
// cells that lie between it and the least indented line (for the command-line tool; captures keep
// no indentation).
void recognizeTextKeepingLayout(const QImage& in, bool literal, Completion completion);

// A Markdown table, plain lines when there is no table, or an empty text. Language correction off.
void recognizeTable(const QImage& in, Completion completion);

QString reconstructTable(const QList<TextObservation>& observations);

// The recogniser used by later calls (by default Tesseract). For tests and tools.
void setRecognizer(std::shared_ptr<TextRecognizer> recognizer);
std::shared_ptr<TextRecognizer> recognizer();

} // namespace OCRService

// Trims white space and line breaks (Unicode White_Space: the space separators, tab, line feed,
// vertical tab, form feed, carriage return, next line, line and paragraph separators) from both ends.
QString trimmedCapture(const QString& text);

} // namespace morvale
