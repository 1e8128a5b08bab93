// The window-free logic of morvale-region-select: command line, drag to selection, keyboard
// moves and resizes, mapping to device pixels, and how the screens are grabbed.

#include "platform/portal_path.h"
#include "screen_grab_logic.h"
#include "selection_logic.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Readable failure messages for Qt's geometry types.
void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "(" << p.x() << "," << p.y() << ")";
}
// gtest finds this by argument-dependent lookup, so it must stay in the global namespace beside
// QRect. Size comes before position: QRect(10, 20, 100, 50) prints as 100x50+10+20.
void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
}

namespace morvale::regionselect {
namespace {

const QRect kScreen(0, 0, 1280, 800);

// The match is by count and position: the three flags in this order, then one path that is not
// empty. The path is returned as given, so spaces and relative names pass.
TEST(RegionSelectArguments, AcceptsOnlyTheFixedFlagsAndAPath) {
    struct Case {
        QStringList args;
        std::optional<QString> path;
    };
    const std::vector<Case> cases = {
        {{"-i", "-o", "-x", "/tmp/out.png"}, QString("/tmp/out.png")},
        {{"-i", "-o", "-x", "relative name.png"}, QString("relative name.png")},
        {{}, std::nullopt},
        {{"-i", "-o", "-x"}, std::nullopt},
        {{"-i", "-o", "-x", ""}, std::nullopt},
        {{"-x", "-o", "-i", "/tmp/out.png"}, std::nullopt},
        {{"-i", "-o", "/tmp/out.png", "-x"}, std::nullopt},
        {{"-i", "-o", "-x", "/tmp/out.png", "extra"}, std::nullopt},
        {{"--help"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // A rejected command line must give nullopt, not an empty string, because the tool's main
        // prints its usage line only when the optional is empty.
        EXPECT_EQ(outputPathFromArguments(c.args), c.path);
    }
}

// Two pixels along one axis, or one on each, is still a click; three along one axis is a drag.
// From (50,50) to (48,49) is a drag too although neither axis moved more than two, so both have to
// be taken together.
TEST(RegionSelectDrag, ClickOrDragByMovement) {
    struct Case {
        QPoint press, release;
        bool drag;
    };
    const std::vector<Case> cases = {
        {{50, 50}, {50, 50}, false}, {{50, 50}, {52, 50}, false}, {{50, 50}, {49, 51}, false},
        {{50, 50}, {53, 50}, true},  {{50, 50}, {48, 49}, true},  {{50, 50}, {300, 200}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.press) + " to " + testing::PrintToString(c.release));
        EXPECT_EQ(isDrag(c.press, c.release), c.drag);
    }
}

// Width and height are differences of the coordinates: 110 - 10 = 100 and 60 - 10 = 50. QRect's
// constructor from two corner points counts both ends and would give 101x51. Clamping follows the
// same sum: 1280 - 1200 = 80.
TEST(RegionSelectDrag, SelectsThePixelsBetweenThePointsClampedToTheScreen) {
    struct Case {
        QPoint a, b;
        QRect bounds;
        QRect selection;
    };
    const QRect expected(10, 10, 100, 50);
    const std::vector<Case> cases = {
        // The same rectangle whichever corner the drag starts from.
        {{10, 10}, {110, 60}, kScreen, expected},
        {{110, 60}, {10, 10}, kScreen, expected},
        {{110, 10}, {10, 60}, kScreen, expected},
        {{10, 60}, {110, 10}, kScreen, expected},
        // Past an edge: up to and including the screen's last pixel, never beyond.
        {{1200, 700}, {1500, 900}, kScreen, QRect(1200, 700, 80, 100)},
        {{30, 40}, {-20, -5}, kScreen, QRect(0, 0, 30, 40)},
        // Along one axis only: nothing selected.
        {{10, 10}, {110, 10}, kScreen, QRect(10, 10, 100, 0)},
        // Bounds that do not start at the origin.
        {{90, 90}, {300, 300}, QRect(100, 100, 50, 50), QRect(100, 100, 50, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.a) + " to " + testing::PrintToString(c.b));
        const QRect selection = selectionFromDrag(c.a, c.b, c.bounds);
        EXPECT_EQ(selection, c.selection);
        // Checks the result against its bounds without the table, so a wrong expected rectangle
        // that the function happens to match is still caught.
        EXPECT_TRUE(c.bounds.contains(selection) || selection.isEmpty());
    }
}

// A move keeps the size and stops at the edge: 1266 + 10 would be 1276, but a selection 10 wide
// can start no further right than 1280 - 10 = 1270. A resize keeps the top left corner, so Left
// and Up pull in the opposite edge, down to one pixel.
TEST(RegionSelectKeyboard, MovesAndResizesWithinTheScreen) {
    enum class Op { Move, Resize };
    struct Case {
        const char* name;
        QRect start;
        Op op;
        Direction direction;
        int step;
        QRect result;
    };
    const QRect middle(100, 100, 200, 100);
    const std::vector<Case> cases = {
        {"move left", middle, Op::Move, Direction::Left, 1, QRect(99, 100, 200, 100)},
        {"move right", middle, Op::Move, Direction::Right, 10, QRect(110, 100, 200, 100)},
        {"move up", middle, Op::Move, Direction::Up, 1, QRect(100, 99, 200, 100)},
        {"move down", middle, Op::Move, Direction::Down, 10, QRect(100, 110, 200, 100)},
        {"move stops at left edge", QRect(4, 0, 10, 10), Op::Move, Direction::Left, 10, QRect(0, 0, 10, 10)},
        {"move stops at right edge", QRect(1266, 0, 10, 10), Op::Move, Direction::Right, 10,
         QRect(1270, 0, 10, 10)},
        {"move stops at top edge", QRect(0, 0, 10, 10), Op::Move, Direction::Up, 1, QRect(0, 0, 10, 10)},
        {"move stops at bottom edge", QRect(0, 785, 10, 10), Op::Move, Direction::Down, 10,
         QRect(0, 790, 10, 10)},
        {"grow right", middle, Op::Resize, Direction::Right, 1, QRect(100, 100, 201, 100)},
        {"grow down", middle, Op::Resize, Direction::Down, 10, QRect(100, 100, 200, 110)},
        {"shrink left", middle, Op::Resize, Direction::Left, 10, QRect(100, 100, 190, 100)},
        {"shrink up", middle, Op::Resize, Direction::Up, 1, QRect(100, 100, 200, 99)},
        {"shrink keeps a pixel", QRect(5, 5, 3, 3), Op::Resize, Direction::Left, 10, QRect(5, 5, 1, 3)},
        {"grow stops at right edge", QRect(1270, 0, 5, 5), Op::Resize, Direction::Right, 10,
         QRect(1270, 0, 10, 5)},
        {"grow stops at bottom edge", QRect(0, 795, 5, 2), Op::Resize, Direction::Down, 10,
         QRect(0, 795, 5, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect result = c.op == Op::Move ? moved(c.start, c.direction, c.step, kScreen)
                                              : resized(c.start, c.direction, c.step, kScreen);
        EXPECT_EQ(result, c.result);
    }
}

// The default is 200x100, placed half its size up and left of the cursor: (200,150) gives
// (100,100). Near an edge it is pushed back whole, so the last pixel gives 1280 - 200 = 1080 and
// 800 - 100 = 700. Bounds smaller than that shrink it, here to 120x60.
TEST(RegionSelectKeyboard, DefaultSelectionIsCentredOnTheCursorAndFits) {
    struct Case {
        QPoint cursor;
        QRect bounds;
        QRect selection;
    };
    const std::vector<Case> cases = {
        {{200, 150}, kScreen, QRect(100, 100, 200, 100)},
        {{0, 0}, kScreen, QRect(0, 0, 200, 100)},
        {{1279, 799}, kScreen, QRect(1080, 700, 200, 100)},
        {{30, 30}, QRect(0, 0, 120, 60), QRect(0, 0, 120, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.cursor));
        EXPECT_EQ(defaultSelection(c.cursor, c.bounds), c.selection);
    }
}

// The edges are scaled and rounded, and the size is what lies between them. At 1.5 a selection
// from 1 to 4 maps to 1.5 and 6, rounded to 2 and 6, so it is 4 wide; scaling the width alone
// would give 4.5 and round to 5.
TEST(RegionSelectDevicePixels, MapsLogicalSelectionToGrabbedPixels) {
    struct Case {
        QRect logical;
        qreal ratio;
        QSize deviceSize;
        QRect device;
    };
    const std::vector<Case> cases = {
        {QRect(10, 10, 100, 50), 1.0, QSize(1280, 800), QRect(10, 10, 100, 50)},
        {QRect(10, 10, 100, 50), 2.0, QSize(2560, 1600), QRect(20, 20, 200, 100)},
        {QRect(1, 1, 3, 3), 1.5, QSize(300, 300), QRect(2, 2, 4, 4)},
        {QRect(3, 0, 5, 1), 1.25, QSize(300, 300), QRect(4, 0, 6, 1)},
        // A logical screen rounded up past the image: never reaches outside it.
        {QRect(0, 0, 854, 534), 1.5, QSize(1280, 800), QRect(0, 0, 1280, 800)},
        {QRect(), 2.0, QSize(100, 100), QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.logical) + " at " + std::to_string(c.ratio));
        EXPECT_EQ(toDevicePixels(c.logical, c.ratio, c.deviceSize), c.device);
    }
}

// Two selections that meet at split must round that shared edge to the same device pixel. At ratio
// 1.5 with split 1, the edge 1.5 becomes 2, so the left part covers 0 to 2 and the right part 2 to
// 60.
TEST(RegionSelectDevicePixels, NeighbouringSelectionsNeitherOverlapNorLeaveAGap) {
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        for (int split = 1; split < 40; ++split) {
            // The image is far wider than the largest mapped edge, 40 * 3 = 120, so clamping
            // cannot hide a rounding mistake.
            const QRect left = toDevicePixels(QRect(0, 0, split, 10), ratio, QSize(1000, 1000));
            const QRect right = toDevicePixels(QRect(split, 0, 40 - split, 10), ratio, QSize(1000, 1000));
            EXPECT_EQ(left.x() + left.width(), right.x()) << "split at " << split;
            EXPECT_EQ(left.width() + right.width(), qRound(40 * ratio)) << "split at " << split;
        }
    }
}

// Where the ratio changes, both axes agree on the new one: 1920 / 960 and 1200 / 600 are both 2.
// Beside a panel, 1280 / 1280 is 1 but 800 / 770 is not, so the old ratio stays.
TEST(RegionSelectDevicePixels, FrozenPictureCoversTheWindowTheDesktopGave) {
    struct Case {
        QSize device;
        qreal ratio;
        QSize window;
        qreal covering;
    };
    const std::vector<Case> cases = {
        {QSize(1280, 800), 1.0, QSize(1280, 800), 1.0},
        {QSize(2560, 1600), 2.0, QSize(1280, 800), 2.0},
        // 1.5 on a screen of 853.33 logical pixels, rounded either way: the ratio stays.
        {QSize(1280, 800), 1.5, QSize(853, 533), 1.5},
        {QSize(1280, 800), 1.5, QSize(854, 534), 1.5},
        // GNOME's default layout, a monitor at scale 2: Qt's screen is 1920x1200, the window 960x600.
        {QSize(1920, 1200), 1.0, QSize(960, 600), 2.0},
        // A window kept clear of a panel, or none yet: the picture keeps its ratio.
        {QSize(1280, 800), 1.0, QSize(1280, 770), 1.0},
        {QSize(1280, 800), 1.0, QSize(1240, 800), 1.0},
        {QSize(1280, 800), 1.0, QSize(), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.device) + " in " + testing::PrintToString(c.window));
        // The tolerance is a few units in the last place, so 1280 / 853, about 1.5006, would not
        // pass for 1.5: the ratio has to come back unchanged, not recomputed.
        EXPECT_DOUBLE_EQ(coveringRatio(c.device, c.ratio, c.window), c.covering);
    }
}

TEST(RegionSelectGrab, ChoosesTheGrabbersFromPlatformOverrideAndWhatIsThere) {
    using List = std::vector<Grabber>;
    struct Case {
        const char* platform;
        const char* override;
        bool grimOnPath;
        bool kwinOffered;
        // The list is in order of trial. An empty optional means the override is not a known name;
        // case counts, so Grim is refused while grim is accepted.
        std::optional<List> grabbers;
    };
    const std::vector<Case> cases = {
        // X11 keeps Qt's grab, whatever the environment says.
        {"xcb", "", true, true, List{Grabber::Qt}},
        {"xcb", "portal", false, false, List{Grabber::Qt}},
        // Wayland: KWin's interface where it is offered, grim when installed, the portal last.
        {"wayland", "", true, false, List{Grabber::Grim, Grabber::Portal}},
        {"wayland", "", false, false, List{Grabber::Portal}},
        {"wayland-egl", "", true, false, List{Grabber::Grim, Grabber::Portal}},
        {"wayland", "", true, true, List{Grabber::KWin, Grabber::Grim, Grabber::Portal}},
        {"wayland", "", false, true, List{Grabber::KWin, Grabber::Portal}},
        // An override allows no fallback, even to a grabber that is not there.
        {"wayland", "grim", false, true, List{Grabber::Grim}},
        {"wayland", "kwin", true, false, List{Grabber::KWin}},
        {"wayland", "portal", true, true, List{Grabber::Portal}},
        {"wayland", "Grim", true, false, std::nullopt},
        {"wayland", "x11", true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " override '" + c.override + "' grim " +
                     (c.grimOnPath ? "found" : "missing") + (c.kwinOffered ? ", KWin" : ""));
        EXPECT_EQ(grabbersToTry(c.platform, c.override, c.grimOnPath, c.kwinOffered), c.grabbers);
    }
}

TEST(RegionSelectGrab, CutsThePortalPictureIntoScreens) {
    struct Case {
        const char* name;
        QSize image;
        std::vector<QRect> screens;
        std::vector<QRect> pieces;
    };
    const QRect laptop(0, 0, 1280, 800);
    const std::vector<Case> cases = {
        {"one screen", {1280, 800}, {laptop}, {QRect(0, 0, 1280, 800)}},
        {"one screen at scale 2", {2560, 1600}, {laptop}, {QRect(0, 0, 2560, 1600)}},
        {"side by side, different heights",
         {3200, 1080},
         {laptop, QRect(1280, 0, 1920, 1080)},
         {QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)}},
        {"side by side at scale 2",
         {6400, 2160},
         {QRect(1280, 0, 1920, 1080), laptop},
         {QRect(2560, 0, 3840, 2160), QRect(0, 0, 2560, 1600)}},
        {"left of the origin, stacked",
         {1920, 1880},
         {QRect(-320, -1080, 1920, 1080), laptop},
         {QRect(0, 0, 1920, 1080), QRect(320, 1080, 1280, 800)}},
        {"scale 1.5: the shared edge rounds once",
         {2559, 720},
         {QRect(0, 0, 853, 480), QRect(853, 0, 853, 480)},
         {QRect(0, 0, 1280, 720), QRect(1280, 0, 1279, 720)}},
        {"picture smaller than the layout", {100, 50}, {laptop}, {QRect(0, 0, 100, 50)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Order is compared too: pieces must follow the screens as passed in, not their place on
        // the desktop, as the case listing the right screen first shows.
        EXPECT_EQ(desktopImagePieces(c.image, c.screens), c.pieces);
    }
}

TEST(RegionSelectGrab, PredictsThePortalRequestPath) {
    // The bus name loses its leading colon and its dot becomes an underscore, since object path
    // elements allow only letters, digits and underscores: :1.42 turns into 1_42. The token is
    // appended as it is.
    EXPECT_EQ(morvale::platform::portal::requestPath(":1.42", "morvale_7_99"),
              "/org/freedesktop/portal/desktop/request/1_42/morvale_7_99");
}

} // namespace
} // namespace morvale::regionselect
