#include "script_detection.h"

#include "script_words.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace morvale {

double meanConfidence(const QList<Line>& lines) {
    double sum = 0;
    double weight = 0;
    for (const Line& line : lines)
        for (const Word& word : line) {
            // Weighing by length keeps stray marks from dragging the mean down: nine characters at
            // 90 and one at 40 give 850 / 10 = 85.
            sum += word.confidence * double(word.text.size());
            weight += double(word.text.size());
        }
    // Words with empty text weigh nothing, so the weight can be zero even when there are words.
    return weight > 0 ? sum / weight : 100;
}

double middleWordConfidence(const QList<Line>& lines) {
    std::vector<double> confidences;
    for (const Line& line : lines)
        for (const Word& word : line)
            confidences.push_back(word.confidence);
    if (confidences.empty())
        return 100;
    const auto middle = confidences.begin() + std::ptrdiff_t(confidences.size() / 2);
    std::nth_element(confidences.begin(), middle, confidences.end());
    return *middle;
}

QString detectScript(tesseract::TessBaseAPI& detector, const PreparedPicture& picture) {
    detector.SetPageSegMode(tesseract::PSM_OSD_ONLY);
    // The detection classifies up to five times this many glyphs, each in four orientations, and
    // stops after this many once it is sure. Tesseract's 50 made it the slowest step of reading
    // another script (80 to 190 ms); 20 named the same scripts on our pictures in half the time.
    detector.SetVariable("min_characters_to_try", "20");
    // The detection takes the resolution from the image itself (and warns when it has none), so the
    // picture goes in as a Leptonica image that carries it.
    const QImage& gray = picture.gray;
    Pix* pix = pixCreate(gray.width(), gray.height(), 8);
    if (!pix)
        return {};
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* from = gray.constScanLine(y);
        l_uint32* to = pixGetData(pix) + qsizetype(y) * pixGetWpl(pix);
        for (int x = 0; x < gray.width(); ++x)
            SET_DATA_BYTE(to, x, from[x]);
    }
    const int dpi = int(std::lround(96 * picture.scale));
    pixSetResolution(pix, dpi, dpi);
    detector.SetImage(pix);
    pixDestroy(&pix); // the engine keeps a copy
    int degrees = 0;
    float orientationConfidence = 0;
    const char* script = nullptr;
    float scriptConfidence = 0;
    // The detection also finds the orientation; screen text is upright, and the script it names goes
    // with the orientation it found, so only upright findings are taken.
    if (!detector.DetectOrientationScript(&degrees, &orientationConfidence, &script, &scriptConfidence) ||
        !script)
        return {};
    if (degrees != 0 && orientationConfidence > 1)
        return {};
    return QString::fromLatin1(script);
}

QString detectWordsScript(tesseract::TessBaseAPI& detector, const PreparedPicture& picture,
                          const QList<Line>& lines, const QList<std::pair<qsizetype, qsizetype>>& words) {
    if (words.isEmpty())
        return {};
    const PreparedPicture shown = pictureOfWords(picture, lines, words);
    return detectScript(detector, shown);
}

QString detectUnsureWordsScript(tesseract::TessBaseAPI& detector, const PreparedPicture& picture,
                                const QList<Line>& lines) {
    QList<std::pair<qsizetype, qsizetype>> unsure;
    for (qsizetype l = 0; l < lines.size(); ++l)
        for (qsizetype w = 0; w < lines[l].size(); ++w)
            if (lines[l][w].confidence < kMixedScriptConfidence)
                unsure.append({l, w});
    return detectWordsScript(detector, picture, lines, unsure);
}

int unsureLetterWords(const QList<Line>& lines) {
    // One letter over and over ("eee", "sss") is a row of dots or a rule the engine took for letters
    // (pytest's progress and separator lines).
    const auto oneLetterRepeated = [](const QString& text) {
        const QString lower = text.toLower();
        return std::all_of(lower.begin(), lower.end(), [&](QChar c) { return c == lower.front(); });
    };
    int unsure = 0;
    for (const Line& line : lines)
        for (const Word& word : line)
            if (word.confidence < kMixedScriptConfidence &&
                std::count_if(word.text.begin(), word.text.end(), [](QChar c) { return c.isLetter(); }) >=
                    3 &&
                std::all_of(word.text.begin(), word.text.end(),
                            [](QChar c) { return c.isLetter() || c == u'_' || c == u'.' || c == u'-'; }) &&
                !oneLetterRepeated(word.text))
                ++unsure;
    return unsure;
}

int unsureWordCount(const QList<Line>& lines) {
    int unsure = 0;
    for (const Line& line : lines)
        unsure += int(std::count_if(line.begin(), line.end(), [](const Word& word) {
            return word.confidence < kMixedScriptConfidence;
        }));
    return unsure;
}

QStringList modelsForScript(const QString& script) {
    if (script == QLatin1String("Cyrillic"))
        return {QStringLiteral("Cyrillic")};
    if (script == QLatin1String("Greek"))
        return {QStringLiteral("Greek")};
    // Simplified characters are the more common on screens; Traditional ones are read too, and the
    // surer reading is kept.
    if (script == QLatin1String("Han"))
        return {QStringLiteral("HanS"), QStringLiteral("HanT")};
    if (script == QLatin1String("Japanese") || script == QLatin1String("Hiragana") ||
        script == QLatin1String("Katakana"))
        return {QStringLiteral("Japanese")};
    if (script == QLatin1String("Hangul") || script == QLatin1String("Korean"))
        return {QStringLiteral("Hangul")};
    return {};
}

QStringList ideographModels() {
    return {QStringLiteral("HanS"), QStringLiteral("HanT"), QStringLiteral("Japanese"),
            QStringLiteral("Hangul")};
}

QStringList fallbackModels(const QString& script) {
    if (script.isEmpty())
        return {};
    QStringList models;
    for (const QString& model : ideographModels())
        if (!modelsForScript(script).contains(model))
            models << model;
    return models;
}

bool hasVietnameseLetters(const QList<Line>& lines) {
    for (const Line& line : lines)
        for (const Word& word : line)
            for (const QChar c : word.text) {
                // Lower-casing first lets the single code points stand for their capitals too.
                const char16_t u = c.toLower().unicode();
                if (u == 0x0103 || u == 0x0111 || u == 0x01A1 || u == 0x01B0 || (u >= 0x1EA0 && u <= 0x1EF9))
                    return true;
            }
    return false;
}

bool cyrillicGuessAtLatin(QChar c) {
    static const QString foreign = QStringLiteral("ѕЅһҺԁғҒөӨӣӢҡҠӏѓЃќЌ");
    return foreign.contains(c);
}

QString packageOfModel(const QString& model) {
    static const QList<std::pair<QString, QString>> packages{
        {QStringLiteral("eng"), QStringLiteral("tesseract-ocr-eng")},
        {QStringLiteral("osd"), QStringLiteral("tesseract-ocr-osd")},
        {QStringLiteral("Latin"), QStringLiteral("tesseract-ocr-script-latn")},
        {QStringLiteral("Vietnamese"), QStringLiteral("tesseract-ocr-script-viet")},
        {QStringLiteral("Cyrillic"), QStringLiteral("tesseract-ocr-script-cyrl")},
        {QStringLiteral("Greek"), QStringLiteral("tesseract-ocr-script-grek")},
        {QStringLiteral("HanS"), QStringLiteral("tesseract-ocr-script-hans")},
        {QStringLiteral("HanT"), QStringLiteral("tesseract-ocr-script-hant")},
        {QStringLiteral("Japanese"), QStringLiteral("tesseract-ocr-script-jpan")},
        {QStringLiteral("Hangul"), QStringLiteral("tesseract-ocr-script-hang")},
    };
    for (const auto& [name, package] : packages)
        if (name == model)
            return package;
    // A model not listed is taken for a plain language code: "deu" gives "tesseract-ocr-deu".
    return QStringLiteral("tesseract-ocr-") + model.toLower();
}

} // namespace morvale
