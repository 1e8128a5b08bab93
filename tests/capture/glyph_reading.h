#pragma once

// A word drawn glyph by glyph, with each character's box where its glyph's ink is, as the engine
// reports a reading: for the stages that look at single characters in the picture.

#include "capture/recognized_words.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace morvale::testing {

// The ink box of what is darker than the ground in `gray` between columns `left` and `right`.
inline QRect inkBetween(const QImage& gray, int left, int right) {
    QRect box;
    for (int y = 0; y < gray.height(); ++y)
        for (int x = std::max(0, left); x < std::min(gray.width(), right); ++x)
            if (gray.constScanLine(y)[x] < 200)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// `drawn` in `family` at `pixels` px, dark on light, read by the engine as `read` (as many
// characters): one word.
inline std::pair<QImage, Line> glyphReading(const QString& family, int pixels, const QString& drawn,
                                            const QString& read) {
    QFont font(family);
    font.setPixelSize(pixels);
    QImage gray(400, 50, QImage::Format_Grayscale8);
    gray.fill(245);
    QPainter painter(&gray);
    painter.setFont(font);
    painter.setPen(QColor(25, 25, 25));
    const QFontMetricsF metrics(font);
    Word word;
    word.text = read;
    double x = 20;
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        painter.drawText(QPointF(x, 35), drawn.mid(i, 1));
        const double advance = metrics.horizontalAdvance(drawn.mid(i, 1));
        word.symbols << inkBetween(gray, int(x), int(x + advance));
        word.starts << i;
        word.centres << word.symbols.last().center().x();
        word.box = word.box.united(word.symbols.last());
        x += advance;
    }
    return {gray, Line{word}};
}

} // namespace morvale::testing
