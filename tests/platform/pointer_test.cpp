#include "platform/shapes.h"
#include "support/driver.h"

#include <gmock/gmock.h>

using namespace platform;
using testing::ElementsAre;

namespace {

/// Two squares side by side in a group, and a log of who heard what.
struct PointerTest : testing::Test {
    void log(Clip& clip, std::initializer_list<std::string_view> types)
    {
        for (const auto type : types) {
            clip.listen(type, &user, [this, name = clip.name()](const Event& event) {
                heard.push_back(name + ' ' + std::string(event.type));
                last = event;
            });
        }
    }
    std::vector<std::string> taken() { return std::exchange(heard, {}); }

    support::Driver user;
    Ptr<Clip> group = user.stage->add("group");
    Ptr<Box> left = group->add<Box>("left", {0, 0}, QSizeF(300, 300));
    Ptr<Box> right = group->add<Box>("right", {300, 0}, QSizeF(300, 300));
    std::vector<std::string> heard;
    Event last;

    PointerTest() { user.stage->setName("stage"); }
};

} // namespace

TEST_F(PointerTest, ATapBubblesPressThenReleaseThenClickForMouseAndFinger)
{
    log(*left, {event::press, event::release, event::click});
    log(*group, {event::click});
    log(*user.stage, {event::release});
    const auto order =
        ElementsAre("left press", "left release", "stage release", "left click", "group click");

    user.tap(left);
    EXPECT_THAT(taken(), order);
    EXPECT_TRUE(last.from(left));
    user.touchTap(left);
    EXPECT_THAT(taken(), order);
}

TEST_F(PointerTest, AReleaseElsewhereIsNoClickButReachesTheStage)
{
    log(*group, {event::click, event::release});
    log(*user.stage, {event::release});
    group->add<Box>("beyond_the_window", {-300, 0}, QSizeF(300, 300));

    user.drag(left, right);
    EXPECT_THAT(taken(), ElementsAre("group release", "stage release"));
    user.drag(left, {-50, 50});
    EXPECT_THAT(taken(), ElementsAre("stage release"));
}

TEST_F(PointerTest, RollingOverAndOutConcernsOnlyTheClipsEnteredAndLeft)
{
    for (const Ptr<Clip>& clip : {group, Ptr<Clip>(left), Ptr<Clip>(right)})
        log(*clip, {event::rollOver, event::rollOut});

    user.moveTo(left);
    user.moveTo(right);
    user.moveTo({10, 900});
    EXPECT_THAT(taken(), ElementsAre("group roll_over", "left roll_over", "left roll_out", "right roll_over",
                                     "right roll_out", "group roll_out"));
    user.touchTap(left);
    EXPECT_THAT(taken(), ElementsAre("group roll_over", "left roll_over", "left roll_out", "group roll_out"));
}

TEST_F(PointerTest, AClipDroppedDuringItsOwnEventLastsUntilTheEventEnds)
{
    const std::weak_ptr<Clip> watched = left;
    left->listen(event::release, left.get(), [&] {
        user.stage->removeChildren();
        group.reset();
        left.reset();
    });
    log(*left, {event::release, event::click});
    log(*group, {event::release});
    log(*user.stage, {event::release});

    user.tap(left);
    EXPECT_THAT(taken(), ElementsAre("left release", "group release", "stage release"));
    EXPECT_TRUE(watched.expired());
}

TEST_F(PointerTest, OnlyAQuickHorizontalDragIsASwipeAndThenNoClick)
{
    log(*left, {event::swipe, event::click});
    log(*right, {event::click});
    user.swipe(left, 1);
    EXPECT_THAT(taken(), ElementsAre("left click"));

    user.stage->enableGestures();
    user.swipe(left, -1);
    EXPECT_THAT(taken(), ElementsAre("left swipe"));
    EXPECT_EQ(last.swipeDirection, -1);

    user.drag({100, 100}, {160, 100}, 60);
    user.drag({100, 100}, {160, 200});
    user.swipe(right, 1);
    EXPECT_THAT(taken(), ElementsAre("left click", "left click", "right click"));
}

TEST_F(PointerTest, ASecondFingerCancelsThePressAndPinches)
{
    user.stage->enableGestures();
    log(*left, {event::click, event::pinch, event::wheel});
    left->listen(event::release, &user,
                 [&](const Event& event) { heard.push_back(event.cancelled ? "cancelled" : "lifted"); });

    user.pinch(left, 2);
    EXPECT_THAT(taken(), ElementsAre("cancelled", "left pinch"));
    EXPECT_DOUBLE_EQ(last.zoom, 2);
    EXPECT_EQ(last.position, QPointF(150, 150));

    user.wheel(left, -1, Qt::ControlModifier);
    EXPECT_LT(last.zoom, 1);
    user.wheel(left, 1);
    EXPECT_GT(last.wheelDelta, 0);
    EXPECT_THAT(taken(), ElementsAre("left pinch", "left wheel"));
}
