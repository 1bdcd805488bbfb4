/*
 * Drags, wheels and presses a kit::scroll on a stage and checks its position, its bar and the
 * clicks that reach the content. Positions run from 0 down to -600, the 300 units of the view less
 * the 900 of the content. The fixture counts clicks on the content to tell a tap from a drag.
 */
#include "kit/scroll/scroll.h"
#include "support/driver.h"

#include <gtest/gtest.h>

using namespace kit;
using platform::Box;

namespace {

/// A view of 400 by 300 onto content three times as high.
struct ScrollTest : testing::Test {
    ScrollTest()
    {
        view->dodaj_element(content);
        view->fitTo(400, 300);
        content->listen(event::click, &user, [this] { ++clicks; });
    }

    support::Driver user;
    Ptr<scroll> view = user.stage->add<scroll>("view");
    Ptr<Box> content = std::make_shared<Box>(QSizeF(300, 900));
    int clicks = 0;
};

} // namespace

TEST_F(ScrollTest, FollowsADragWithinItsLimitsAndSwallowsTheClick)
{
    user.drag({100, 200}, {50, 195});
    EXPECT_EQ(QPointF(view->positionX(), view->positionY()), QPointF(0, -5));
    // Moving by 5 still counts as a click, and the sideways part is ignored.
    EXPECT_EQ(clicks, 1);

    user.press({100, 200});
    // Going 6 units away makes it a drag for good; coming back to the start does not restore the
    // click.
    for (const double y : {194, 200}) {
        user.moveTo({100, y});
        user.frames();
    }
    user.release();
    EXPECT_EQ(clicks, 1);

    // Beside the content, and on the track, which does not page.
    user.drag({350, 250}, {350, 150});
    user.drag({394, 290}, {394, 190});
    // Both drags move the content by 100, from -5 to -205.
    EXPECT_EQ(view->positionY(), -205);
    user.drag({100, 10}, {100, 290});
    EXPECT_EQ(view->positionY(), 0);
}

TEST_F(ScrollTest, MovesByItsThumbAndByTheWheel)
{
    const auto thumb = user.find("mc_pasek");
    // The thumb takes the share of its track that the view shows: 300 * 300 / 900 = 100. That
    // leaves it 200 units to travel.
    EXPECT_EQ(thumb->height(), 100);
    EXPECT_FALSE(user.shows("mc_pasek_p"));

    user.drag(thumb, {394, 299});
    EXPECT_DOUBLE_EQ(view->positionY(), -600);
    user.wheel({100, 100}, 1);
    EXPECT_DOUBLE_EQ(view->positionY(), -540);
    // One wheel step is 60 units, and 540 of 600 puts the thumb at 0.9 * 200 = 180.
    EXPECT_DOUBLE_EQ(thumb->y(), 180);
}

TEST_F(ScrollTest, GoesOnDraggingUntilItIsToldOfAReleaseElsewhere)
{
    user.drag({100, 200}, {500, 100});
    // The button went up outside the view, which did not notice, so the content still follows the
    // pointer from -100 to -150 until main_mouse_up is called.
    user.moveTo({500, 50});
    user.frames();
    EXPECT_EQ(view->positionY(), -150);

    view->main_mouse_up();
    user.moveTo({500, 0});
    user.frames();
    EXPECT_EQ(view->positionY(), -150);
}

TEST_F(ScrollTest, FadesItsBarInTenFrames)
{
    const auto thumb = user.find("mc_pasek");
    user.press({100, 100});
    user.frames(9);
    // The bar gains 0.05 in each frame: 0.2 + 9 * 0.05 = 0.65. It stops at 0.7, however many
    // frames follow.
    EXPECT_EQ(thumb->alpha(), 0.65);
    user.frames(5);
    EXPECT_EQ(thumb->alpha(), 0.7);

    user.moveTo({394, 100});
    user.release();
    user.frames(10);
    // With the button up, the pointer over the bar is enough to keep it from fading.
    EXPECT_EQ(thumb->alpha(), 0.7);
    user.moveTo({100, 100});
    user.frames(10);
    EXPECT_EQ(thumb->alpha(), 0.2);
}

TEST_F(ScrollTest, ReturnsToTheTopAndStandsStillOnceTheContentFits)
{
    user.wheel({100, 100}, -20);
    content->setHeight(300);
    view->ustaw_scene();
    EXPECT_EQ(view->positionY(), 0);
    EXPECT_FALSE(user.shows("mc_pasek"));

    user.drag({100, 200}, {100, 100});
    EXPECT_EQ(view->positionY(), 0);
    // Content that fits cannot be dragged, so the same movement ends as a click.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view->extent(), QRectF(0, 0, 400, 300));
}
