#include "picture_ink.h"

#include <algorithm>

namespace morvale {

int inkThreshold(const QImage& gray, const QRect& area, int part) {
    int darkest = 255, lightest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x) {
            darkest = std::min<int>(darkest, row[x]);
            lightest = std::max<int>(lightest, row[x]);
        }
    }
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
