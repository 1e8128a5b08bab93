#pragma once

// Lines drawn in a monospaced font, and the engine's reading of them written by hand: for the stages
// that read monospaced text from its cells.

#include "capture/recognized_words.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace morvale::testing {

struct Drawn {
    QImage gray;
    double pitch = 0;
    double left = 0;
    QList<double> baselines;
};

inline Drawn draw(const QStringList& lines, int pixelSize, bool smooth) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::Monospace);
    if (!smooth)
        font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetricsF metrics(font);
    Drawn drawn;
    drawn.pitch = metrics.horizontalAdvance(QLatin1Char('M'));
    drawn.left = 6;
    const int step = int(std::round(pixelSize * 1.4));
    qsizetype widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, line.size());
    drawn.gray = QImage(int(drawn.left * 2 + drawn.pitch * widest), step * (int(lines.size()) + 1),
                        QImage::Format_Grayscale8);
    drawn.gray.fill(255);
    QPainter painter(&drawn.gray);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        drawn.baselines << step * (i + 1);
        painter.drawText(QPointF(drawn.left, drawn.baselines.last()), lines[i]);
    }
    return drawn;
}

// Line `index` as the engine would report it: `read` is what it read, one character per cell from
// the line's start (spaces part words), each a little off its cell's centre as the engine's are.
inline Line reading(const Drawn& drawn, qsizetype index, const QString& read) {
    Line line;
    Word word;
    for (qsizetype i = 0; i <= read.size(); ++i) {
        if (i == read.size() || read.at(i) == QLatin1Char(' ')) {
            if (!word.text.isEmpty())
                line << word;
            word = Word{};
            continue;
        }
        const double centre = drawn.left + (i + 0.5 + (i % 3 - 1) * 0.15) * drawn.pitch;
        const double baseline = drawn.baselines[index];
        const QRect box(int(centre - drawn.pitch / 2), int(baseline - drawn.pitch * 1.3), int(drawn.pitch),
                        int(drawn.pitch * 1.8));
        word.starts << word.text.size();
        word.text += read.at(i);
        word.centres << centre;
        word.symbols << box;
        word.box = word.box.isNull() ? box : word.box.united(box);
        word.baseline = baseline;
    }
    return line;
}

} // namespace morvale::testing
