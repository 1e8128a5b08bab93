#pragma once

// A line of six letters drawn as solid blocks, for the stages that count the marks above and below
// letters: each letter 5 pixels wide, 7 apart, over rows 18 to 25 (the x-height band), black on a
// white 60x40 picture. Callers draw their marks on it.

#include <QImage>

namespace morvale::testing {

inline QImage blockLetters() {
    QImage gray(60, 40, QImage::Format_Grayscale8);
    gray.fill(255);
    for (int letter = 0; letter < 6; ++letter)
        for (int y = 18; y <= 25; ++y)
            for (int x = letter * 7; x < letter * 7 + 5; ++x)
                gray.scanLine(y)[x] = 0;
    return gray;
}

// `gray` with the pixels of `area` set to `shade`.
inline void fill(QImage& gray, const QRect& area, int shade = 0) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            gray.scanLine(y)[x] = uchar(shade);
}

} // namespace morvale::testing
