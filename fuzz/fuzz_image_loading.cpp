// A captured file's bytes through recognition: decoded as Morvale decodes a capture, then read as
// text or as a table. So that each input takes a bounded time, the engine gets at most 192 x 192
// pixels, and images over 128 pixels a side only go through the preparation for the engine (grey
// levels, light-on-dark blocks turned over, text rows, scaling, bands).
//
// Input: an image file in any format Qt reads. Bytes that decode to nothing are taken as raw pixels
// instead (see rawImage), so that the preparation sees every format and size without a file format's
// checksums in the way. PNG inputs keep their chunk checksums, and the zlib checksum of a stream of
// stored blocks, right through mutation (LLVMFuzzerCustomMutator).

#include "capture/ocr_service.h"
#include "capture/openmp_limit.h"
#include "capture/tesseract_recognizer.h"

#include "fuzz_support.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QSemaphore>
#include <QTemporaryDir>

#include <tesseract/baseapi.h>

#include <array>
#include <memory>
#include <optional>

using namespace morvale;
using morvale::fuzz::Bytes;

namespace {

// Images up to this size are recognised; larger ones only prepared.
constexpr int kRecognisedSide = 128;
// What the engine is given at most: small text in a small image is scaled up less than in Morvale.
constexpr qint64 kRecognisedPixels = 192 * 192;

// Raw pixels: width and height (two bytes each, little endian, modulo 512, plus 1), a format, and
// pixel bytes repeated over the whole image (zero when there are none).
QImage rawImage(const uint8_t* data, size_t size) {
    static constexpr QImage::Format formats[] = {
        QImage::Format_Grayscale8, QImage::Format_RGB32,
        QImage::Format_ARGB32,     QImage::Format_ARGB32_Premultiplied,
        QImage::Format_RGB888,     QImage::Format_Grayscale16,
        QImage::Format_Mono,       QImage::Format_Indexed8,
        QImage::Format_RGBA64,     QImage::Format_Alpha8,
        QImage::Format_RGB16,      QImage::Format_BGR30};
    Bytes input(data, size);
    const int width = input.u16() % 512 + 1;
    const int height = input.u16() % 512 + 1;
    QImage image(width, height, formats[input.byte() % std::size(formats)]);
    if (image.isNull())
        return image;
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono) {
        QList<QRgb> colours;
        for (int i = 0; i < (image.format() == QImage::Format_Mono ? 2 : 256); ++i)
            colours << qRgb(i * 89 % 256, i * 157 % 256, i * 37 % 256);
        image.setColorTable(colours);
    }
    const size_t header = size - input.remaining();
    if (header == size) {
        image.fill(0);
        return image;
    }
    uchar* bits = image.bits();
    const size_t bytes = size_t(image.sizeInBytes());
    for (size_t at = 0; at < bytes; at += size - header)
        std::memcpy(bits + at, data + header, std::min(size - header, bytes - at));
    return image;
}

// A recogniser whose engine cannot load: it prepares the image, then gives up.
TextRecognizer& preparationOnly() {
    static QTemporaryDir noData;
    static TesseractRecognizer recognizer({}, noData.path());
    return recognizer;
}

void recognize(const QImage& image) {
    if (image.width() > kRecognisedSide || image.height() > kRecognisedSide) {
        preparationOnly().perform(image, {});
        return;
    }
    QSemaphore done;
    std::optional<CaptureResult> outcome;
    auto completion = [&](CaptureResult result) {
        outcome = std::move(result);
        done.release();
    };
    // As a capture of text with and without language correction, or of a table.
    switch ((image.width() + image.height()) % 3) {
    case 0:
        OCRService::recognizeText(image, false, completion);
        break;
    case 1:
        OCRService::recognizeText(image, true, completion);
        break;
    default:
        OCRService::recognizeTable(image, completion);
    }
    done.acquire();
    if (outcome->ok())
        trimmedCapture(outcome->value());
}

// ---------------------------------------------------------------- PNG checksums

const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

uint32_t crc32(const uint8_t* data, size_t size) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < size; ++i)
        c = crcTable()[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

uint32_t bigEndian(const uint8_t* at) {
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

void putBigEndian(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (24 - 8 * i));
}

// A zlib stream in one chunk made only of stored blocks gets the Adler-32 of its data.
void fixStoredAdler(uint8_t* stream, size_t size) {
    if (size < 2 + 4 || (stream[0] & 0x0f) != 8)
        return;
    uint32_t a = 1, b = 0;
    size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > size || (stream[at] & 0x06) != 0)
            return; // not a stored block
        last = stream[at] & 1;
        const size_t length = stream[at + 1] | stream[at + 2] << 8;
        at += 5;
        if (at + length > size)
            return;
        for (size_t i = 0; i < length; ++i) {
            a = (a + stream[at + i]) % 65521;
            b = (b + a) % 65521;
        }
        at += length;
    }
    if (at + 4 <= size)
        putBigEndian(stream + at, b << 16 | a);
}

void fixPngChecksums(uint8_t* data, size_t size) {
    static constexpr uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < sizeof signature || std::memcmp(data, signature, sizeof signature) != 0)
        return;
    for (size_t at = sizeof signature; at + 12 <= size;) {
        const uint32_t length = bigEndian(data + at);
        if (length > size - at - 12)
            return;
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0)
            fixStoredAdler(data + at + 8, length);
        putBigEndian(data + at + 8 + length, crc32(data + at + 4, length + 4));
        at += 12 + length;
    }
}

} // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    fixPngChecksums(data, size);
    return size;
}

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    // Tesseract's threads are kept to one, as in Morvale; this starts the fuzzer again if need be.
    ensureSingleThreadedRecognition(*argv);
    fuzz::quietQtWarnings();
    // Tesseract's messages (a page without text, the engine without data above) go nowhere.
    tesseract::TessBaseAPI().SetVariable("debug_file", "/dev/null");
    // Bounds what a small file can make the decoder allocate (1M pixels of 32 bits), and so the time
    // an input takes.
    QImageReader::setAllocationLimit(4);
    static int argc = 1;
    static char* args[] = {(*argv)[0], nullptr};
    static QCoreApplication app(argc, args);
    TesseractTuning tuning;
    tuning.maxScaledPixels = kRecognisedPixels;
    static const auto recognizer = std::make_shared<TesseractRecognizer>(tuning);
    OCRService::setRecognizer(recognizer);
    // Its engines have to go before Tesseract's word list cache does, which comes into being with the
    // first engine loaded and goes at exit: loaded first, unloaded at exit before the cache.
    recognizer->warmUp(true);
    recognizer->warmUp(false);
    std::atexit([] { recognizer->unloadIdleEngines(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QImage image = QImage::fromData(bytes);
    if (image.isNull())
        image = rawImage(data, size);
    if (!image.isNull())
        recognize(image);
    return 0;
}
