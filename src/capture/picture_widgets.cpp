#include "picture_widgets.h"

#include "picture_ink.h"

#include <algorithm>
#include <array>
#include <vector>

namespace morvale {

namespace {

struct Component {
    QRect box;
    qint64 pixels = 0;
    std::vector<int> members; // indexes into the picture
};

// The 8-connected pieces of ink of a picture.
QList<Component> componentsOf(const std::vector<uchar>& ink, int w, int h) {
    QList<Component> components;
    std::vector<uchar> seen(ink.size(), 0);
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (!ink[start] || seen[start])
            continue;
        Component component;
        seen[start] = 1;
        stack.push_back(start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            component.members.push_back(at);
            const int x = at % w, y = at / w;
            component.box = component.box.united(QRect(x, y, 1, 1));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const int next = ny * w + nx;
                    if (ink[next] && !seen[next]) {
                        seen[next] = 1;
                        stack.push_back(next);
                    }
                }
        }
        component.pixels = qint64(component.members.size());
        components << std::move(component);
    }
    return components;
}

// Whether none of the component's pixels lies inside its box shrunk by `margin` on every side.
bool hollow(const Component& c, int w, int margin) {
    const QRect inner = c.box.adjusted(margin, margin, -margin, -margin);
    if (inner.isEmpty())
        return false;
    return std::none_of(c.members.begin(), c.members.end(),
                        [&](int at) { return inner.contains(at % w, at / w); });
}

// Each row of the component's box: how many runs of its pixels, and how wide from first to last.
struct RowShape {
    int runs = 0;
    int width = 0;
};

std::vector<RowShape> rowsOf(const Component& c, int w) {
    std::vector<std::vector<int>> columns(c.box.height());
    for (int at : c.members)
        columns[at / w - c.box.top()].push_back(at % w);
    std::vector<RowShape> rows(c.box.height());
    for (size_t i = 0; i < columns.size(); ++i) {
        std::vector<int>& xs = columns[i];
        if (xs.empty())
            continue;
        std::sort(xs.begin(), xs.end());
        rows[i].runs = 1;
        for (size_t j = 1; j < xs.size(); ++j)
            rows[i].runs += xs[j] > xs[j - 1] + 1;
        rows[i].width = xs.back() - xs.front() + 1;
    }
    return rows;
}

// A solid triangle pointing up or down: every row one run, the rows narrowing steadily from its
// base to a point.
bool isArrow(const Component& c, int w, double tall) {
    const int width = c.box.width(), height = c.box.height();
    if (width < tall * 0.4 || width > tall * 1.6 || height < 3 || height < tall * 0.25 || height > tall)
        return false;
    const double aspect = double(width) / height;
    if (aspect < 1.4 || aspect > 2.6 || c.pixels < 0.35 * width * height)
        return false;
    std::vector<RowShape> rows = rowsOf(c, w);
    if (std::any_of(rows.begin(), rows.end(), [](const RowShape& r) { return r.runs != 1; }))
        return false;
    if (rows.front().width < rows.back().width)
        std::reverse(rows.begin(), rows.end()); // pointing up
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].width > rows[i - 1].width)
            return false;
    return rows.back().width <= rows.front().width * 0.35;
}

} // namespace

PictureWidgets findWidgets(const QImage& gray) {
    PictureWidgets widgets;
    const int w = gray.width(), h = gray.height();
    if (w < 3 || h < 3)
        return widgets;
    const int threshold = lineInkThreshold(gray);
    std::vector<uchar> ink(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < w; ++x)
            ink[size_t(y) * w + x] = line[x] <= threshold;
    }
    const QList<Component> components = componentsOf(ink, w, h);
    // The yardstick: the height of the tall letters, from the pieces of ink shaped like glyphs (the
    // rows of a dialog are as tall as its fields, not as its letters).
    QList<int> heights;
    for (const Component& c : components)
        if (c.box.height() >= 3 && c.box.width() <= c.box.height() * 2)
            heights << c.box.height();
    if (heights.size() < 5)
        return widgets;
    std::sort(heights.begin(), heights.end());
    const double tall = heights[heights.size() * 4 / 5];

    for (const Component& c : components) {
        const int width = c.box.width(), height = c.box.height();
        // A check box or radio button: a square (or round) outline taller than the letters, empty
        // inside; an "O" or a "D" is no taller than the capitals.
        const bool square = std::abs(width - height) <= std::max(width, height) / 4;
        if (square && height >= tall * 1.25 && height <= tall * 2.2 &&
            hollow(c, w, std::max(2, height / 4))) {
            widgets.boxes << c.box;
            continue;
        }
        if (isArrow(c, w, tall)) {
            widgets.arrows << c.box;
            continue;
        }
        // The side of a field or button whose top and bottom went as rules: thin and taller than any
        // glyph. (Whole outlines are left alone: painted over, the rounded ends of a button were read
        // as brackets and a field's digit twice, on two sets of dialogs.)
        if (width <= tall * 0.5 && height >= tall * 1.8 && height <= tall * 4.5)
            widgets.sides << c.box;
    }
    return widgets;
}

void eraseWidgets(QImage& gray, const PictureWidgets& widgets) {
    QList<QRect> all = widgets.boxes;
    all << widgets.arrows << widgets.sides;
    if (all.isEmpty())
        return;
    const int threshold = lineInkThreshold(gray);
    const QRect picture = gray.rect();
    for (const QRect& box : all) {
        // The ground: the lightest grey just around the control.
        const QRect around = box.adjusted(-2, -2, 2, 2).intersected(picture);
        int ground = 0;
        for (int y = around.top(); y <= around.bottom(); ++y) {
            const uchar* line = gray.constScanLine(y);
            for (int x = around.left(); x <= around.right(); ++x)
                ground = std::max<int>(ground, line[x]);
        }
        // The control's ink and its anti-aliased rim: what is darker than halfway to the ground
        // within a pixel of ink, inside the box grown by that pixel.
        const QRect area = box.adjusted(-1, -1, 1, 1).intersected(picture);
        QImage painted = gray.copy(area);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                bool nearInk = false;
                for (int dy = -1; dy <= 1 && !nearInk; ++dy)
                    for (int dx = -1; dx <= 1 && !nearInk; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        nearInk = picture.contains(nx, ny) && box.contains(nx, ny) &&
                                  gray.constScanLine(ny)[nx] <= threshold;
                    }
                if (nearInk && gray.constScanLine(y)[x] < (threshold + ground) / 2 + 32)
                    painted.scanLine(y - area.top())[x - area.left()] = uchar(ground);
            }
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::copy_n(painted.constScanLine(y - area.top()), area.width(), gray.scanLine(y) + area.left());
    }
}

} // namespace morvale
