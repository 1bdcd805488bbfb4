/*
 * Checks a converter from photo pixels to metres by giving it four marked corners, reading back
 * the two grids it builds along the sides, and measuring points against them. Each test works
 * through one fixture, whose converter keeps its corners, step mode and error flag between calls,
 * so the order of placing and measuring matters. Expected metres count from corner B, with x
 * growing toward C and y toward A.
 */
#include "app/przestrzen_3d/przestrzen_3d.h"
#include "platform/base/numbers.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::FieldsAre;

namespace {

using Corners = std::array<QPointF, 4>; // A, B, C, D

// Photo pixels with y growing downward, so B is the lower left corner. Unless a test sets other
// steps, a side counts as 0.8 m, which makes 250 pixels a metre here.
constexpr Corners square{{{100, 100}, {100, 300}, {300, 300}, {300, 100}}};
constexpr Corners trapezoid{{{120, 100}, {100, 300}, {300, 300}, {280, 100}}};
constexpr Corners leaning{{{110, 100}, {100, 300}, {300, 300}, {300, 100}}};
// Sides AB and DC, extended upward, meet at (200, 50), where the rows of the grid bunch together.
constexpr Corners converging{{{180, 100}, {100, 300}, {300, 300}, {220, 100}}};

struct Perspective : testing::Test, platform::Object {
    void place(const Corners& corners)
    {
        const auto at = [&](int n) { return app::punkt_rekord{.xx = corners[n].x(), .yy = corners[n].y()}; };
        // The corners go into slots 0, 2, 4 and 5. Slots 1 and 3 stay empty: they are the middles
        // of AB and BC, which the converter works out and reports under those numbers.
        space.przekaz_punkty({at(0), {}, at(1), {}, at(2), at(3)});
    }

    void expectMeasures(QPointF photo, QPointF metres, bool offGrid = false)
    {
        SCOPED_TRACE(testing::Message() << "at " << photo.x() << ", " << photo.y());
        // Measuring raises this flag but does not lower it, so a miss from an earlier call would
        // otherwise leak into this check.
        space.f_bledu = false;
        const auto measured = space.oblicz_wspolrzedne_punktu(photo.x(), photo.y());
        EXPECT_NEAR(measured.w_x, metres.x(), 5e-5);
        EXPECT_NEAR(measured.w_y, metres.y(), 5e-5);
        EXPECT_EQ(space.f_bledu, offGrid);
    }

    static void expectMarks(const auto& grid, int firstIndex, const std::vector<QPointF>& inPhoto)
    {
        // Marks are numbered from a negative index, so the position is the distance from the first
        // one: mark -2 in a grid starting at -102 is element 100.
        auto mark = grid.begin() + (firstIndex - grid.front().i);
        for (const QPointF& expected : inPhoto) {
            EXPECT_NEAR(mark->xx, expected.x(), 5e-4) << mark->i;
            // Marks hold y with the opposite sign to the corners that were passed in.
            EXPECT_NEAR(-mark->yy, expected.y(), 5e-4) << mark->i;
            ++mark;
        }
    }

    app::przestrzen_3d space{"przestrzen_3d_event"};
};

} // namespace

TEST_F(Perspective, MeasuresPointsInMetresFromCornerB)
{
    // Between two marks the metres are interpolated linearly. In the converging shape the first
    // mark up lies at y 133.33, so y 200 gives 100 / 166.67 * 0.4 = 0.24.
    const struct {
        Corners corners;
        std::vector<std::pair<QPointF, QPointF>> points;
    } cases[] = {
        {square,
         {{{150, 250}, {0.2, 0.2}},
          {{50, 350}, {-0.2, -0.2}},
          {{500, 250}, {1.6, 0.2}},
          {{99.6, 300.6}, {0.0016, -0.0024}}}},
        {trapezoid,
         {{{200, 200}, {0.4, 0.36}},
          {{190, 150}, {0.3529, 0.575}},
          {{400, 300}, {1.2031, 0}},
          {{150, 350}, {0.2095, -0.1412}}}},
        {leaning, {{{200, 200}, {0.3897, 0.39}}}},
        {converging, {{{200, 200}, {0.4, 0.24}}}},
    };
    for (const auto& [corners, points] : cases) {
        place(corners);
        expectMeasures(corners[0], {0, 0.8});
        expectMeasures(corners[1], {0, 0});
        expectMeasures(corners[2], {0.8, 0});
        expectMeasures(corners[3], {0.8, 0.8});
        for (const auto& [photo, metres] : points)
            expectMeasures(photo, metres);
    }
}

TEST_F(Perspective, TakesTheRectanglesStepsOnlyInItsOwnMode)
{
    place(square);
    space.wymiar_x = 1.5;
    space.wymiar_y = 0.75;
    space.tryb_wymiaru = 1;
    // A side spans two steps, so corner D is at 2 * 1.5 and 2 * 0.75. In mode 2 the same fields
    // are ignored and the step is 0.4 again.
    expectMeasures({300, 100}, {3, 1.5});
    space.tryb_wymiaru = 2;
    expectMeasures({300, 100}, {0.8, 0.8});
}

TEST_F(Perspective, ReportsTheMiddlesOfTwoSides)
{
    std::vector<app::SideMiddle> middles;
    space.listen("przestrzen_3d_event", this, [&] { middles.push_back(space.event_obj); });
    for (const Corners& corners : {square, trapezoid, leaning})
        place(corners);
    // Matched exactly, so coordinates must arrive rounded to two decimals. The middle follows
    // perspective: the trapezoid's diagonals cross at y 188.89, not at the pixel midpoint 200.
    EXPECT_THAT(middles,
                ElementsAre(FieldsAre(1, 100, 200), FieldsAre(3, 200, 300), FieldsAre(1, 111.11, 188.89),
                            FieldsAre(3, 200, 300), FieldsAre(1, 105.13, 197.44), FieldsAre(3, 200, 300)));
    EXPECT_EQ(space.event_str, "przestaw_punkt");
}

TEST_F(Perspective, ExtendsTheGridsUntilTheirStepsGetTooShort)
{
    place(trapezoid);
    for (const auto& grid : {space.punkty_1_arr(), space.punkty_2_arr()}) {
        ASSERT_EQ(grid.size(), 206u);
        EXPECT_EQ(grid.front().i, -102);
    }
    expectMarks(space.punkty_1_arr(), -2, {{67.423, 625.768}, {85.836, 441.639}, {100, 300}});
    expectMarks(space.punkty_1_arr(), 1,
                {{111.111, 188.889}, {120, 100}, {127.252, 27.481}, {133.285, -32.855}});
    expectMarks(space.punkty_2_arr(), -2, {{-99.139, 300}, {0.315, 300}, {100, 300}, {200, 300}});
    expectMarks(space.punkty_2_arr(), 2, {{300, 300}, {399.253, 300}, {496.576, 300}, {590.405, 300}});

    place(converging);
    // Steps shrink toward the meeting point of the sides, so this grid stops sooner than the
    // other.
    ASSERT_EQ(space.punkty_1_arr().size(), 107u);
    EXPECT_EQ(space.punkty_2_arr().size(), 206u);
    expectMarks(space.punkty_1_arr(), 4, {{183.502, 91.245}});
}

TEST_F(Perspective, FlagsAPointOffTheGridUntilTheOwnerClearsIt)
{
    expectMeasures({200, 200}, {0, 0}, true);
    place(converging);
    // Only y is off the grid, so it becomes 0 while x is still measured.
    expectMeasures({200, 50}, {0.4, 0}, true);
    place(square);
    // Called directly because expectMeasures would clear the flag. This point is on the grid, yet
    // the flag from the previous miss must remain.
    space.oblicz_wspolrzedne_punktu(200, 200);
    EXPECT_TRUE(space.f_bledu);

    // Too few points for a rectangle must also drop the square's grid, or (200, 200) would still
    // measure.
    space.przekaz_punkty({{}, {}});
    expectMeasures({200, 200}, {0, 0}, true);
}

TEST_F(Perspective, IgnoresMarksThatCameBackFromBeyondTheVanishingLine)
{
    place(trapezoid);
    // Going left from B, mark -24 is far to the left and mark -25 reappears far to the right.
    // Points out there must not match such marks, while mark -24 itself still counts: -24 * 0.4 =
    // -9.6.
    EXPECT_NEAR(space.punkty_2_arr()[102 - 25].xx, 44006.99, 0.005);
    EXPECT_NEAR(space.punkty_2_arr()[102 - 24].xx, -123140.29, 0.005);
    expectMeasures({1200, 300}, {0, 0}, true);
    expectMeasures({50000, 300}, {0, 0}, true);
    expectMeasures({-123140, 300}, {-9.6, 0});
}

TEST_F(Perspective, MeasuresAgainstSidesThatAreParallelOrUprightButForRounding)
{
    // Whole screen pixels on a zoomed photo.
    for (const double zoom : {0.16, 0.21, 0.37, 0.7}) {
        // A parallelogram whose division by the zoom leaves rounding errors in its slopes. The
        // point is B plus 1.75 of BC and 0.5 of BA, hence 1.4 and 0.4 m at any zoom.
        place({QPointF(107, 100) / zoom, QPointF(100, 300) / zoom, QPointF(300, 311) / zoom,
               QPointF(307, 111) / zoom});
        expectMeasures(QPointF(453.5, 219.25) / zoom, {1.4, 0.4});
    }
    // A is moved by the smallest possible double, so AB is almost but not exactly upright.
    place({QPointF(std::nextafter(100.0, 101.0), 100), square[1], square[2], square[3]});
    expectMeasures({450, 200}, {1.4, 0.4});
}

TEST_F(Perspective, SurvivesCoincidingAndCollinearCorners)
{
    const QPointF spots[] = {{0, 0}, {100, 100}, {200, 200}, {100, 200}, {1e308, platform::notANumber}};
    // The number's base 5 digits pick the corners, covering all 625 combinations; 194, for
    // example, picks spots 4, 3, 2 and 1.
    for (int choice = 0; choice < 5 * 5 * 5 * 5; ++choice) {
        place({spots[choice % 5], spots[choice / 5 % 5], spots[choice / 25 % 5], spots[choice / 125]});
        ASSERT_LE(std::max(space.punkty_1_arr().size(), space.punkty_2_arr().size()), 206u);
        for (const QPointF& spot : spots) {
            const auto measured = space.oblicz_wspolrzedne_punktu(spot.x(), spot.y());
            // Even a NaN corner or a NaN point to measure must give finite metres.
            ASSERT_TRUE(std::isfinite(measured.w_x) && std::isfinite(measured.w_y)) << choice;
        }
    }
}
