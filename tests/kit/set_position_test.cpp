/*
 * Moves a clip or a scroll pane with kit::set_position and checks the way frame by frame. slide()
 * puts the clip at the origin, starts the movement and records x until the animator reports its
 * end. The frame rate in app::data decides between easing and a jump, and since it is shared, the
 * tests that depend on it set it themselves.
 */
#include "app/data.h"
#include "clips/parts/parts.h"
#include "kit/disp/set_position.h"
#include "platform/controls/scroll_pane.h"
#include "support/driver.h"

#include <gmock/gmock.h>

using namespace support;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

namespace {

struct Slide : testing::Test {
    Slide()
    {
        animator.listen("slide_event", &user,
                        [this] { reports += animator.event_str == kit::word::zakonczono_przesuwanie; });
    }

    /// The clip's x after each frame, up to the first report.
    std::vector<double> slide(double x, double y = 0)
    {
        clip->setPosition({});
        reports = 0;
        animator.przesun_do(x, y);
        std::vector<double> way;
        // The limit of 100 frames ends the loop if no report ever comes.
        while (reports == 0 && way.size() < 100) {
            user.frames();
            way.push_back(clip->x());
        }
        // Further frames would bring out a second report or a movement after the end.
        user.frames(5);
        return way;
    }

    Driver user;
    const Ptr<Clip> clip = std::make_shared<Clip>();
    kit::set_position animator{"slide_event", clip};
    int reports = 0;
};

} // namespace

TEST_F(Slide, EasesOntoItsTargetAndReportsOnce)
{
    // The last value of each way is also its target. The clip may pass the target before it is set
    // onto it, as 300.99 and then 300 show; opposite targets mirror each other, and a target
    // already reached is still reported, after one frame.
    const std::vector<double> ways[] = {
        {150, 175, 200, 218.42, 236.03, 252.66, 268.09, 281.94, 293.52, 300.99, 300},
        {6.44, 4.99, 5},
        {-6.44, -4.99, -5},
        {0},
    };
    app::data.fps = 20; // Not yet low.
    for (const auto& way : ways) {
        EXPECT_THAT(slide(way.back()), Pointwise(DoubleNear(0.0051), way));
        EXPECT_EQ(clip->x(), way.back());
        EXPECT_EQ(reports, 1);
    }
    EXPECT_EQ(slide(150.1).front(), 0.3);
}

TEST_F(Slide, EndsWithTheFirstAxisThatLands)
{
    // Over a distance of 5 the y axis lands in the third frame, as in the short way above. That
    // ends the whole movement and leaves x at 200.
    EXPECT_THAT(slide(300, 5), ElementsAre(150, 175, 200));
    EXPECT_EQ(clip->position(), QPointF(200, 5));
}

TEST_F(Slide, JumpsAtALowFrameRateAndHalvesEverAfter)
{
    app::data.fps = 19;
    EXPECT_THAT(slide(120), ElementsAre(120));
    EXPECT_EQ(reports, 2);
    slide(0);
    EXPECT_EQ(reports, 3);

    app::data.fps = 60;
    // The animator no longer eases, even at 60. After a first step of 25 it halves the rest in
    // each frame, 25 + 95 / 2 = 72.5, and from 119.26, less than 1 away, it goes straight to 120.
    EXPECT_THAT(slide(120), Pointwise(DoubleNear(0.0051),
                                      {25.0, 72.5, 96.25, 108.13, 114.06, 117.03, 118.52, 119.26, 120.0}));
}

TEST_F(Slide, ScrollsAPaneFromWhereItStands)
{
    const auto pane = std::make_shared<platform::ScrollPane>(QSizeF(100, 100), clips::theme::pane);
    pane->setContent(std::make_shared<platform::Box>(QSizeF(100, 1000)));
    pane->setScrollPosition({0, 500});
    kit::set_position scroller("position_event", clip, pane);

    scroller.przesun_do(0, 370);
    user.frames();
    // The movement starts from the pane's own 500 with a step of 25, not from 0 or from the clip's
    // position.
    EXPECT_EQ(pane->scrollPosition(), QPointF(0, 475));
    user.frames(30);
    EXPECT_EQ(pane->scrollPosition(), QPointF(0, 370));
}
