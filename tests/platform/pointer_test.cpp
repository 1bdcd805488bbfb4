/*
 * Drives a stage with simulated mouse, touch, wheel and key events and checks which clips hear of
 * them, and in what order. Listeners append a line to a shared log, and taken() empties it, so
 * each expectation covers only what happened since the one before. Details such as the zoom are
 * read from the last event that log() recorded.
 */
#include "platform/shapes.h"
#include "support/driver.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>

#include <gmock/gmock.h>

using namespace platform;
using testing::ElementsAre;

namespace {

/// Two squares side by side in a group, and a log of who heard what.
struct PointerTest : testing::Test {
    // The name is copied when the listener is added, so a later change of the clip's name does not
    // show in the log.
    void log(Clip& clip, std::initializer_list<std::string_view> types)
    {
        for (const auto type : types) {
            clip.listen(type, &user, [this, name = clip.name()](const Event& event) {
                heard.push_back(name + ' ' + std::string(event.type));
                last = event;
            });
        }
    }
    // Tells a real release from a cancelled one, which log() does not. It leaves the last event as
    // it was.
    void logReleases(Clip& clip)
    {
        clip.listen(event::release, &user, [this](const Event& event) {
            heard.push_back(event.cancelled ? "cancelled" : "lifted");
        });
    }
    QWidget* surface() const { return static_cast<QAbstractScrollArea&>(user.stage->window()).viewport(); }
    // Without automatic commit nothing is sent until commit(), so several fingers can change in
    // one event.
    QTest::QTouchEventWidgetSequence fingers() const { return QTest::touchEvent(surface(), screen(), false); }
    // Made at the first use and shared by all the tests of the process.
    static QPointingDevice* screen()
    {
        static QPointingDevice* device = QTest::createTouchDevice();
        return device;
    }
    std::vector<std::string> taken() { return std::exchange(heard, {}); }

    // The order matters: the group is made on the driver's stage and the squares in the group, so
    // each must follow what it is made from.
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
    // The group's listener logged last, yet the event still tells the clip that was tapped.
    EXPECT_TRUE(last.from(left));
    user.touchTap(left);
    EXPECT_THAT(taken(), order);
}

TEST_F(PointerTest, AReleaseElsewhereIsNoClickButReachesTheStage)
{
    log(*group, {event::click, event::release});
    log(*user.stage, {event::release});
    // Lies under (-50, 50), left of the window, so the second drag ends over a child of the group.
    // Still only the stage may hear that release.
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
    // A finger leaves no pointer behind when it lifts, so its tap ends with the roll-outs that a
    // mouse causes by moving away.
    user.touchTap(left);
    EXPECT_THAT(taken(), ElementsAre("group roll_over", "left roll_over", "left roll_out", "group roll_out"));
}

TEST_F(PointerTest, AClipDroppedDuringItsOwnEventLastsUntilTheEventEnds)
{
    // A weak pointer, since a strong one would keep the clip alive and the last check would fail.
    const std::weak_ptr<Clip> watched = left;
    // Drops the stage's and the test's references in the middle of the event. The release must
    // still bubble through left, group and stage, but no click follows it.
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

    // Three drags that stay clicks, with gestures on: the second goes 60 across but 100 down, and
    // the third is over a clip on which nobody listens for a swipe.
    user.drag({100, 100}, {160, 100}, 60);
    user.drag({100, 100}, {160, 200});
    user.swipe(right, 1);
    EXPECT_THAT(taken(), ElementsAre("left click", "left click", "right click"));
}

TEST_F(PointerTest, ASecondFingerCancelsThePressAndPinches)
{
    user.stage->enableGestures();
    log(*left, {event::click, event::pinch, event::wheel});
    logReleases(*left);

    user.pinch(left, 2);
    EXPECT_THAT(taken(), ElementsAre("cancelled", "left pinch"));
    EXPECT_DOUBLE_EQ(last.zoom, 2);
    EXPECT_EQ(last.position, QPointF(150, 150));

    // With Control held the wheel zooms and is heard as a pinch; without it, as a wheel event.
    user.wheel(left, -1, Qt::ControlModifier);
    EXPECT_LT(last.zoom, 1);
    user.wheel(left, 1);
    EXPECT_GT(last.wheelDelta, 0);
    EXPECT_THAT(taken(), ElementsAre("left pinch", "left wheel"));
}

TEST_F(PointerTest, APressWhoseReleaseIsLostIsCancelledOnce)
{
    log(*left, {event::click});
    logReleases(*left);
    const QPointF beside(400, 100);
    QEvent deactivation(QEvent::WindowDeactivate);
    QMouseEvent buttonlessMove(QEvent::MouseMove, beside, beside, Qt::NoButton, Qt::NoButton, {});
    QTouchEvent takenOver(QEvent::TouchCancel, screen());
    // The last two cases press the right square, whose events are not logged, so the left one's
    // cancellation is all that is heard.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"another window is activated",
         [&] { QApplication::sendEvent(&user.stage->window(), &deactivation); }},
        {"the mouse moves with its button up", [&] { QApplication::sendEvent(surface(), &buttonlessMove); }},
        {"the system takes over", [&] { QApplication::sendEvent(surface(), &takenOver); }},
        {"the mouse is pressed again", [&] { user.tap(right); }},
        {"a finger comes down", [&] { user.touchTap(right); }},
    };
    for (const auto& [what, happen] : cases) {
        user.press(left);
        happen();
        EXPECT_THAT(taken(), ElementsAre("cancelled")) << what;
        // Back over the pressed square, where the late release would make a click or a second
        // release if the press still counted.
        user.moveTo(left);
        user.release();
        EXPECT_THAT(taken(), ElementsAre()) << what;
    }
}

TEST_F(PointerTest, TheMouseLeavesAFingerItsPress)
{
    log(*left, {event::click});
    auto touch = fingers();
    touch.press(0, {100, 100}).commit();
    // The finger still holds its press, so the mouse must neither move the pointer nor spoil the
    // click.
    user.moveTo(right);
    EXPECT_EQ(user.stage->pointerPosition(), QPointF(100, 100));
    touch.release(0, {100, 100}).commit();
    EXPECT_THAT(taken(), ElementsAre("left click"));
}

TEST_F(PointerTest, APinchDoesNotJumpWhenAThirdFingerTakesOver)
{
    user.stage->enableGestures();
    log(*group, {event::pinch});
    auto touch = fingers();
    touch.press(0, {100, 100}).press(1, {110, 100}).press(2, {210, 100}).commit();
    // Fingers 0 and 1 were 10 apart, 1 and 2 are 100 apart. The distance must be measured afresh
    // here, without a pinch: the move then makes it 150, a zoom of 150 / 100 = 1.5. Against the
    // old 10 it would be 15.
    touch.release(0, {100, 100}).stationary(1).stationary(2).commit();
    touch.stationary(1).move(2, {260, 100}).commit();
    touch.release(1, {110, 100}).release(2, {260, 100}).commit();
    EXPECT_THAT(taken(), ElementsAre("group pinch"));
    EXPECT_DOUBLE_EQ(last.zoom, 1.5);
}

TEST_F(PointerTest, AHeldBackKeyCountsOnce)
{
    log(*user.stage, {event::keyDown});
    // One real press, then two that the keyboard repeats while the key is held; Escape arrives as
    // the back key.
    for (const bool repeated : {false, true, true}) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, {}, {}, repeated);
        QApplication::sendEvent(&user.stage->window(), &key);
    }
    EXPECT_THAT(taken(), ElementsAre("stage key_down"));
    EXPECT_EQ(last.key, Key::Back);
}
