#include "picture_ink.h"

#include <algorithm>
#include <array>

namespace morvale {

int otsuThreshold(const QImage& gray) {
    std::array<qint64, 256> histogram{};
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            ++histogram[line[x]];
    }
    const double total = double(gray.width()) * gray.height();
    double sumAll = 0;
    for (int i = 0; i < 256; ++i)
        sumAll += double(i) * histogram[i];
    double sumBelow = 0, weightBelow = 0, best = -1;
    int threshold = 128;
    for (int i = 0; i < 256; ++i) {
        weightBelow += histogram[i];
        if (weightBelow == 0)
            continue;
        const double weightAbove = total - weightBelow;
        if (weightAbove == 0)
            break;
        sumBelow += double(i) * histogram[i];
        const double meanBelow = sumBelow / weightBelow;
        const double meanAbove = (sumAll - sumBelow) / weightAbove;
        const double between = weightBelow * weightAbove * (meanBelow - meanAbove) * (meanBelow - meanAbove);
        if (between > best) {
            best = between;
            threshold = i;
        }
    }
    return threshold;
}

std::pair<int, int> greyRange(const QImage& gray, const QRect& area) {
    int darkest = 255, lightest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x) {
            darkest = std::min<int>(darkest, row[x]);
            lightest = std::max<int>(lightest, row[x]);
        }
    }
    return {darkest, lightest};
}

int lineInkThreshold(const QImage& gray) {
    constexpr int kVisibleStep = 24;
    std::array<qint64, 256> histogram{};
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            ++histogram[line[x]];
    }
    const int ground = int(std::max_element(histogram.begin(), histogram.end()) - histogram.begin());
    return std::max(otsuThreshold(gray), ground - kVisibleStep);
}

int inkThreshold(const QImage& gray, const QRect& area, int part) {
    const auto [darkest, lightest] = greyRange(gray, area);
    return lightest - (lightest - darkest) / part;
}

bool columnHasInk(const QImage& gray, const QRect& area, int x, int threshold, int* top, int* bottom) {
    bool any = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (gray.constScanLine(y)[x] >= threshold)
            continue;
        if (!top)
            return true;
        *top = any ? std::min(*top, y) : y;
        *bottom = any ? std::max(*bottom, y) : y;
        any = true;
    }
    return any;
}

} // namespace morvale
