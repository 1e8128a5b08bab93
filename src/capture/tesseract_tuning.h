#pragma once

// The settings of recognition with Tesseract: how the picture is scaled and cut into bands, how the
// engine is asked to read it, and how its words are put together into lines and cells.

#include <QString>
#include <QtGlobal>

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

} // namespace morvale
