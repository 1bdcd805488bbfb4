/*
 * Drives the photo measuring tool through simulated fingers and checks what the screen then shows.
 * A test opens the tool on a generated photo, accepts the reference corners to reach the outline
 * step, and then taps, drags or pinches. Positions are given as pixels of the photo and turned
 * into places in the window by the driver, so they have to be computed after a resize, pan or
 * zoom. Expected lengths and areas follow from the size of the reference.
 */
#include "app/lang.h"
#include "support/photo_driver.h"

#include <gmock/gmock.h>

using namespace support;
using app::PhotoMode;
using testing::ElementsAre;

namespace {

// Compares by distance, because a position that went through the photo's scale and back can differ
// in its last bits.
MATCHER_P2(IsAt, x, y, "")
{
    *result_listener << "which is at " << arg.x() << ", " << arg.y();
    return QLineF(arg, QPointF(x, y)).length() < 1e-6;
}

/// A photo of 1280 × 1920 at half its size. The reference is still the square of 400 pixels in its middle,
/// so with the marker a pixel is 2 mm.
struct PhotoEditing : testing::Test {
    void open(PhotoMode mode = PhotoMode::Marker, QSize size = {1280, 1920})
    {
        user.openTool(mode);
        user.choosePhoto(user.photoFile(size));
    }

    // Accepts the corners where they stand, so the reference keeps its default place and size.
    void openOutline()
    {
        open();
        user.acceptStep();
    }

    // Counts the clips on the photo, so it holds for an open and for a closed outline alike.
    int vertexCount() const { return int(user.find("scena_punkty_obrysu")->children().size()); }
    QStringList lengths() const { return user.texts("scena_linie_obrysu"); }
    double zoom() const { return user.photo()->scaleX(); }

    PhotoDriver user;
    const QPolygonF rectangle{{{500, 500}, {1000, 500}, {1000, 1500}, {500, 1500}}}; // 1 m × 2 m
};

} // namespace

TEST_F(PhotoEditing, TapsDrawAnOutlineThatItsFirstVertexCloses)
{
    open();
    user.tap(user.atPixel({1100, 300}));
    user.acceptStep();
    EXPECT_EQ(vertexCount(), 0) << "taps add nothing while the corners are placed";

    user.addVertices(rectangle.mid(0, 2));
    // With fewer than three vertices the first one drags like any other. The next drag puts it
    // back, since the lengths below need the exact rectangle.
    user.drag("vertex#0", user.belowPixel({500, 400}));
    EXPECT_THAT(user.pixelUnder("vertex#0"), IsAt(500, 400)) << "two vertices cannot be closed";
    user.drag("vertex#0", user.belowPixel(rectangle[0]));

    user.addVertices(rectangle.mid(2));
    // From three vertices on, the first one closes the open outline instead of moving, and just
    // when the finger is also released on it. This drag therefore neither moves nor closes.
    user.drag("vertex#0", user.atPixel({700, 900}));
    EXPECT_THAT(user.pixelUnder("vertex#0"), IsAt(500, 500));
    user.drag(user.atPixel({700, 900}), user.atPixel({700, 1000}));
    EXPECT_THAT(lengths(), ElementsAre("100 cm", "200 cm", "100 cm")) << "released elsewhere, so still open";
    EXPECT_EQ(user.shownArea(), "0");

    user.tap("vertex#0");
    EXPECT_THAT(lengths(), ElementsAre("100 cm", "200 cm", "100 cm", "200 cm"));
    EXPECT_EQ(user.text("txt_powierzchnia"), "Measured\narea [m2]:\n2");

    user.tap(user.atPixel({700, 900}));
    EXPECT_EQ(vertexCount(), 4);
    // Once closed, the first vertex can be dragged again. Its edge to (1000, 500) is then √(500² +
    // 500²) ≈ 707 pixels, at 2 mm each 141 cm. The left side halves to 100 cm, and the area is 1 m
    // × (1 m + 2 m) / 2 = 1.5 m².
    user.drag("vertex#0", user.belowPixel({500, 1000}));
    EXPECT_THAT(lengths(), ElementsAre("141 cm", "200 cm", "100 cm", "100 cm"));
    EXPECT_EQ(user.shownArea(), "1.5");
}

TEST_F(PhotoEditing, APanThatMovesThePhotoLessThanOneUnitIsATap)
{
    // The photo moves by whole window pixels, which are 1 unit in the first window, 1.11 in the second and
    // 0.5 in the third. The finger's travel is in window pixels.
    const struct {
        // The travel is rounded to whole window pixels first and then converted to units. In the
        // third window 1.3 becomes 1 pixel or 0.5 units, a tap, while 2.2 becomes 2 pixels or 1
        // unit, which already pans. In the second, 0.8 becomes 1 pixel or 1.11 units.
        QSize window;
        QPointF by;
        bool tap;
    } cases[] = {
        {{640, 1136}, {0.4, -0.4}, true}, {{640, 1136}, {0.9, 0}, false}, {{640, 1136}, {0, 1}, false},
        {{768, 1024}, {0.4, 0.4}, true},  {{768, 1024}, {0.8, 0}, false}, {{1280, 2272}, {1.3, -1.3}, true},
        {{1280, 2272}, {0, 2.2}, false},
    };
    openOutline();
    int vertices = 0;
    for (int index = 0; const auto& [window, by, tap] : cases) {
        // The window changes before the start is computed, because the same pixel of the photo
        // lies elsewhere in each window.
        user.resize(window);
        // Along a line, so that no press lands on a vertex or an edge of the earlier taps.
        const QPointF from = user.atPixel({400 + 50.0 * index, 600 + 110.0 * index}).position;
        ++index;
        user.drag(from, from + by);
        vertices += tap;
        EXPECT_EQ(vertexCount(), vertices) << window.width() << " by " << by.x() << ", " << by.y();
    }
}

TEST_F(PhotoEditing, APanEndsWhereverItIsReleased)
{
    openOutline();
    user.tap({300, 300});

    const QPointF vertex = user.pixelUnder("vertex");
    // The release is beyond the left border of the window. The photo has followed by the full
    // travel, -50 - 400 = -450 and 1200 - 400 = 800, and the later move without a press must not
    // add to it.
    user.drag({400, 400}, {-50, 1200});
    user.moveTo({300, 300});
    user.frames();
    EXPECT_THAT(user.photo()->position(), IsAt(-450, 800));
    EXPECT_THAT(user.pixelUnder("vertex"), IsAt(vertex.x(), vertex.y()));
}

TEST_F(PhotoEditing, APanByFractionsOfAPixelLeavesNoSeamsInThePhoto)
{
    user.resize({768, 1024});
    user.openTool();
    user.chooseSamplePhoto();
    user.pinch({400, 500}, 3);
    user.press({600, 800});
    for (int frame = 0; frame < 10; ++frame) {
        // Each step is a fraction of a pixel and is painted before the next, so the picture builds
        // up over ten frames. In the end the photo has gone about 30 pixels left and 42 up.
        user.moveTo({600 - frame * 3.3, 800 - frame * 4.7});
        user.frames();
        user.repainted();
    }
    const QImage panned = user.screenshot();
    // With its cache off the image is drawn anew, which gives the picture to compare with.
    user.find("image")->setCached(false);
    const QImage fresh = user.screenshot();

    int worst = 0;
    // Row 1010 and column 755 of the 768 × 1024 window lie in the strips that the pan brought into
    // view at the bottom and the right. A seam would cross one of them as a jump in grey.
    for (int x = 0; x < panned.width(); ++x)
        worst = std::max(worst, std::abs(qGray(panned.pixel(x, 1010)) - qGray(fresh.pixel(x, 1010))));
    for (int y = 0; y < panned.height(); ++y)
        worst = std::max(worst, std::abs(qGray(panned.pixel(755, y)) - qGray(fresh.pixel(755, y))));
    EXPECT_LE(worst, 4);
}

TEST_F(PhotoEditing, AClickOnAnEdgeOrItsLabelInsertsAVertexAfterItsFirstEnd)
{
    openOutline();
    user.drawOutline(rectangle);
    // The edge runs at x = 1000, so the tap is 16 pixels or 8 units beside it. The new vertex
    // takes the tapped point and is not moved onto the edge.
    user.tap(user.atPixel({1016, 700}));
    EXPECT_THAT(user.pixelUnder("vertex#2"), IsAt(1016, 700));
    user.tap("bt_delete");
    user.tap("length#4");
    EXPECT_THAT(user.pixelUnder("vertex#5"), IsAt(500, 1000)) << "the closing edge, and with either tool";
    // Inserting a vertex leaves the shown area as it was. The next deletion computes it again, and
    // then the vertex at (1016, 700) counts: 1000 × 16 / 2 = 8000 pixels of 4 mm² add 0.032 m² to
    // the 2 m².
    EXPECT_EQ(user.shownArea(), "2");

    user.tap("vertex#5");
    EXPECT_EQ(user.shownArea(), "2.03");
}

TEST_F(PhotoEditing, DeletingDownToTwoVerticesOpensTheOutline)
{
    openOutline();
    user.drawOutline(rectangle);
    user.tap("bt_delete");
    user.drag("vertex#1", user.atPixel({700, 900}));
    EXPECT_EQ(vertexCount(), 4) << "released elsewhere";
    // Without (1000, 500) a triangle of 1 m × 2 m / 2 = 1 m² is left. The next deletion leaves two
    // vertices, so the closing edge goes too and a single length remains.
    user.tap("vertex#1");
    EXPECT_EQ(user.shownArea(), "1");
    user.tap("vertex#0");
    EXPECT_THAT(lengths(), ElementsAre("100 cm"));
    EXPECT_EQ(user.shownArea(), "0");
    user.tap(user.atPixel({700, 900}));
    EXPECT_EQ(vertexCount(), 2);

    // Coming back to the step chooses the add tool again.
    user.tap("mc_in_scena_bt_edytuj_znacznik");
    user.acceptStep();
    user.tap(user.atPixel({700, 900}));
    user.tap("bt_delete");
    user.tap("vertex#0");
    EXPECT_EQ(vertexCount(), 2) << "deleted rather than closed";
}

TEST_F(PhotoEditing, ADraggedPointStaysOnThePhotoWithTheMagnifierBesideIt)
{
    open(PhotoMode::Rectangle);
    // Pans the photo by (10, 20), so that positions measured from the photo's corner differ from
    // those in the window. The loop adds the same shift to the finger.
    user.drag({300, 800}, {310, 820});
    const struct {
        // The point is 60 units above the finger and is then held within the 640 × 960 of the
        // photo: (700, 1100) gives (700, 1040) and so (640, 960). The magnifier is 100 units
        // before the point on each axis, or 100 after it where the coordinate is below 200, as the
        // pairs 199 and 200 show.
        QPointF finger, point, magnifier; // from the photo's corner
    } cases[] = {
        {{300, 460}, {300, 400}, {200, 300}},  {{300, 259}, {300, 199}, {200, 299}},
        {{199, 260}, {199, 200}, {299, 100}},  {{-5, 30}, {0, 0}, {100, 100}},
        {{700, 1100}, {640, 960}, {540, 860}},
    };
    user.press("A");
    for (const auto& [finger, point, magnifier] : cases) {
        user.moveTo(finger + QPointF(10, 20));
        user.frames();
        EXPECT_EQ(user.find("A")->position(), point);
        EXPECT_EQ(user.find("H")->position(), (point + user.find("B")->position()) / 2);
        EXPECT_EQ(user.find("lupa")->position(), magnifier);
        EXPECT_TRUE(user.shows("lupa/display"));
    }
    user.release();
    EXPECT_FALSE(user.shows("lupa/display"));

    // Dragging this knob to its left end sets the finger offset to 0, so the corner lands right
    // under the finger.
    user.drag("bt_offset_suwak", {0, 600});
    user.drag("C", user.atPixel({900, 1200}));
    EXPECT_THAT(user.pixelUnder("C"), IsAt(900, 1200)) << "with no finger offset";
}

TEST_F(PhotoEditing, ZoomsAboutThePinchOrThePhotosCornerWithinItsLimits)
{
    open(PhotoMode::Rectangle);
    const double knobAtFit = user.find("bt_suwak")->y();
    // The corner at pixel (840, 1160) lies at (420, 580) at scale 0.5. A pinch about it doubles
    // the scale and must leave it there.
    user.pinch("C", 2);
    EXPECT_EQ(zoom(), 1);
    EXPECT_THAT(Place("C").position, IsAt(420, 580));
    EXPECT_THAT(user.pixelUnder("W"), IsAt(640, 1160));
    EXPECT_LT(user.find("bt_suwak")->y(), knobAtFit);

    const QPointF corner = user.photo()->position();
    user.tap("bt_size_plus");
    EXPECT_DOUBLE_EQ(zoom(), 1.1);
    EXPECT_EQ(user.photo()->position(), corner);
    EXPECT_THAT(user.pixelUnder("C"), IsAt(840, 1160));

    // 1.1 × 5 is cut to the largest scale, 4. The next pinch would give 0.4 and stops at 0.5, the
    // scale at which the photo fits.
    user.pinch({400, 700}, 5);
    EXPECT_EQ(zoom(), 4);
    user.pinch({400, 700}, 0.1);
    EXPECT_EQ(zoom(), 0.5);

    user.resize({1280, 568});
    EXPECT_EQ(zoom(), 0.5) << "a new window size does not fit the photo again";
    user.tap("bt_size_reset");
    // This window is 1136 units high, so the photo's height decides: 1280 × 1136 / 1920 = 757.3,
    // and the width is rounded to 757. The knob is back at its first place because the fitting
    // scale is the low end of its range.
    EXPECT_EQ(user.photo()->transform().mapRect(user.photo()->extent()), QRectF(0, 0, 757, 1136));
    EXPECT_EQ(user.find("bt_suwak")->y(), knobAtFit);
}

TEST_F(PhotoEditing, APinchNeverAddsMovesDeletesOrCloses)
{
    openOutline();
    user.addVertices(rectangle);
    // The centre lies 40 units to the right, which puts the first finger on the place itself. The
    // zoom is checked so that an ignored pinch cannot pass, and it is reset so that the next place
    // is found at the same scale.
    const auto pinchFrom = [&](const Place& firstFinger) {
        user.pinch(firstFinger.position + QPointF(40, 0), 1.25);
        EXPECT_GT(zoom(), 0.5);
        user.tap("bt_size_reset");
        EXPECT_THAT(lengths(), ElementsAre("100 cm", "200 cm", "100 cm"));
    };
    pinchFrom(user.atPixel({700, 900}));
    pinchFrom("vertex#0");
    pinchFrom("vertex#1");
    pinchFrom("length#1");
    user.tap("bt_delete");
    pinchFrom("vertex#2");
}

TEST_F(PhotoEditing, TheRectanglesSizeCountsFromTheNextAcceptOfTheCorners)
{
    open(PhotoMode::Rectangle);
    EXPECT_THAT(user.texts("mc_menu_4").mid(3), ElementsAre("100", "100"));
    user.acceptStep();
    user.drawOutline(rectangle); // 1.25 × 2.5 references
    const struct {
        // The first edge is 1.25 references wide: 200.5 × 1.25 = 250.6, shown as 251 cm, and 3.125
        // × 2.005 m × 1.5 m = 9.4 m². A width that is no number gives no length, while a missing
        // height leaves the width usable and costs just the area.
        const char *width, *height, *firstLength, *area;
    } cases[] = {
        {"200,5", "150", "251 cm", "9.4"},
        {"2000", "1975.3", "2500 cm", "1235"},
        {"1.2.3", "150", "0 cm", "0"},
        {"100", "", "125 cm", "0"},
    };
    for (const auto& [width, height, firstLength, area] : cases) {
        user.tap("mc_in_scena_bt_edytuj_znacznik");
        user.fill("ti_znacznik_szerokosc", width);
        user.fill("ti_znacznik_wysokosc", height);
        user.acceptStep();
        EXPECT_EQ(lengths().first(), firstLength);
        EXPECT_EQ(user.shownArea(), area);
    }

    // A reference that makes the wall larger than any is a mistake in its settings.
    user.tap("mc_in_scena_bt_edytuj_znacznik");
    // 3.125 × 17888.54² m² is 999999573 m², still shown. One more centimetre of width, with the
    // height kept, adds 559 m² and passes 1000000000 m², which is refused.
    user.fill("ti_znacznik_szerokosc", "1788854");
    user.fill("ti_znacznik_wysokosc", "1788854");
    user.acceptStep();
    EXPECT_EQ(user.shownArea(), "999999573");
    user.tap("mc_in_scena_bt_edytuj_znacznik");
    user.fill("ti_znacznik_szerokosc", "1788855");
    user.acceptStep();
    EXPECT_THAT(user.texts("alert"), testing::Contains(app::lang.sciany[30]));
    EXPECT_EQ(user.shownArea(), "0");
}

TEST_F(PhotoEditing, CornersThatSpanNoRectangleGiveAnAlertAndNoArea)
{
    openOutline();
    user.drawOutline(rectangle);
    const QPolygonF cases[] = {
        QList<QPointF>{{400, 400}, {600, 600}, {800, 800}, {1000, 1000}},
        QList<QPointF>{{700, 400}, {700, 600}, {700, 800}, {700, 1000}},
        QList<QPointF>{{800, 760}, {440, 1160}, {840, 1160}, {880, 760}}, // the outline is beyond its horizon
        QList<QPointF>(4, {600, 1300}),
    };
    for (const QPolygonF& corners : cases) {
        user.tap("mc_in_scena_bt_edytuj_znacznik");
        user.placeCorners(corners);
        user.acceptStep();
        EXPECT_THAT(user.texts("alert"), testing::Contains(app::lang.sciany[30]));
        EXPECT_EQ(user.shownArea(), "0");
        // Even without a valid reference the lengths stay whole, unsigned numbers, so neither
        // "NaN" nor a minus may appear.
        EXPECT_THAT(lengths().join(' ').toStdString(), testing::MatchesRegex("([0-9]+ cm ?)+"));
        // Dismisses the alert so that the next round can reach the step's button.
        user.tap("alert/bt_ok");
    }
}

TEST_F(PhotoEditing, CopesWithATinyPhotoAndASliver)
{
    open(PhotoMode::Marker, {80, 80});
    // The fit is 640 / 80 = 8, twice the usual largest scale of 4, so both limits coincide and the
    // pinch changes nothing.
    user.pinch({400, 400}, 2);
    EXPECT_EQ(zoom(), 8) << "never below the fit, though that is above the largest scale";

    user.back();
    open(PhotoMode::Marker, {4000, 1});
    EXPECT_EQ(user.photo()->height(), 1);
}
