/*
 * Turns a kit::select by pointer, by code and by its step buttons, and checks where the column
 * stands and which items are reported. The column moves by 36 units per item, so item 2 rests at
 * -72 and the last of the eleven at -360. A drag follows the pointer frame by frame, a release
 * leads into a glide or straight into a snap, and reported collects the indexes announced on the
 * way. The helpers advance the frames themselves, because the wheel moves and measures its speed
 * per frame.
 */
#include "kit/select/select.h"
#include "support/driver.h"

#include <gmock/gmock.h>

#include <functional>

using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A wheel of 272 by 270 whose band lies between y = 400 and 470, with the items 50, 55, ... 100.
class Wheel : public testing::Test {
protected:
    Wheel()
    {
        wheel->ustaw_event_name("turned");
        wheel->ustaw_szerokosc(272);
        wheel->ustaw_wysokosc(270);
        fill(11);
        wheel->listen("turned", &user, [this] {
            // Runs on every report, so each test that reaches it also checks that the index and
            // the data belong to the same item.
            EXPECT_EQ(wheel->event_str, kit::word::zmieniono_wybor);
            EXPECT_EQ(wheel->event_obj.data, 50 + 5 * wheel->event_obj.i_selected);
            reported.push_back(wheel->event_obj.i_selected);
        });
    }

    // Starts from an emptied list, which also sets the wheel back to item 0, without a report.
    void fill(int count)
    {
        wheel->removeAll();
        for (int value = 50; value < 50 + 5 * count; value += 5)
            wheel->addItem({value, QString::number(value)});
    }

    /// One frame at each distance below the middle of the band.
    void holdAt(std::initializer_list<double> distances)
    {
        for (const double distance : distances) {
            user.moveTo(middle + QPointF(0, distance));
            user.frames();
        }
    }

    // Records the column's offset after each single frame, so a test can follow a glide or a snap
    // step by step.
    std::vector<double> offsetsOver(int frames)
    {
        std::vector<double> offsets;
        while (frames-- > 0) {
            user.frames();
            offsets.push_back(offset());
        }
        return offsets;
    }

    static double offset() { return Driver::find("column")->y(); }
    static Ptr<Clip> item(int index) { return Driver::find("mc_select_item#" + std::to_string(index)); }

    Driver user;
    const Ptr<kit::select> wheel = user.stage->add<kit::select>("wheel", {100, 300});
    // Half of the width of 272 added to 100, and half-way between 400 and 470.
    const QPointF middle{236, 435};
    std::vector<int> reported;
};

} // namespace

TEST_F(Wheel, StacksShrinksAndFadesItsItemsAroundTheSelectedOne)
{
    wheel->setSelectedIndex(2);
    // The scale falls by 0.12 per item away from the selected one, down to 0.2, and alpha is its
    // fourth power: 0.88 gives 0.5997. Each item is as high as its scale times 70, so item 1
    // starts at 400 - 61.6 = 338.4. It is centred across and rounded: 100 + 272 * 0.12 / 2 =
    // 116.32 gives 116.
    const struct {
        int index;
        double scale, alpha, left, top;
    } rows[] = {
        {0, 0.76, 0.3336, 133, 285.2}, {1, 0.88, 0.5997, 116, 338.4}, {2, 1, 1, 100, 400},
        {3, 0.88, 0.5997, 116, 470},   {8, 0.28, 0.0061, 198, 694},   {10, 0.2, 0.0016, 209, 727.6},
    };
    for (const auto& [index, scale, alpha, left, top] : rows) {
        SCOPED_TRACE(index);
        EXPECT_NEAR(item(index)->scaleY(), scale, 1e-9);
        EXPECT_NEAR(item(index)->alpha(), alpha, 1e-4);
        EXPECT_EQ(item(index)->toStage({}), QPointF(left, top));
    }

    wheel->addItem({105, "105"});
    EXPECT_EQ(wheel->get_selected_data()->label, "60");
    // An index past the end selects the last item.
    wheel->setSelectedIndex(99);
    EXPECT_EQ(wheel->get_selected_data()->label, "105");
    fill(3);
    EXPECT_EQ(offset(), 0);
    user.frames();
    EXPECT_THAT(reported, IsEmpty());
}

TEST_F(Wheel, ReportsTheItemReachedInEachFrameOfADrag)
{
    user.press(middle);
    // Pulling down at the first item changes nothing, and exactly half a step, 18, still belongs
    // to the item before.
    holdAt({30, -18});
    EXPECT_THAT(reported, IsEmpty());
    // The same holds one item on: 54 is one and a half steps and stays with item 1.
    holdAt({-18.01, -54});
    EXPECT_THAT(reported, ElementsAre(1));

    // Far above the wheel by now, and beyond its last item.
    holdAt({-150, -400});
    // Items 2 and 3 are passed within one frame and not reported: 150 / 36 = 4.2 leads straight to
    // 4.
    EXPECT_THAT(reported, ElementsAre(1, 4, 10));
    EXPECT_EQ(offset(), -360);
}

TEST_F(Wheel, GlidesOnAtTheSpeedOfTheFrameBeforeTheLastThenSnaps)
{
    user.press(middle);
    // The last frame moved by 1, the one before by 10, and the glide starts from the 10.
    holdAt({-25, -35, -36});
    user.release();
    // The speed drops by 2 before each step, so the wheel moves by 8, 6, 4 and 2 from -36 to -56.
    // At zero it snaps: 56 / 36 = 1.6 leads to item 2.
    EXPECT_THAT(offsetsOver(6), ElementsAre(-44, -50, -54, -56, -72, -72));
    EXPECT_THAT(reported, ElementsAre(1, 2));
}

TEST_F(Wheel, SnapsAtOnceAfterASlowDrag)
{
    user.press(middle);
    // The frame before the last moved by 2, which the first reduction uses up, so no glide follows
    // and 50 / 36 = 1.4 snaps to item 1.
    holdAt({-48, -50, -50});
    user.release();
    EXPECT_THAT(offsetsOver(2), ElementsAre(-36, -36));
    EXPECT_THAT(reported, ElementsAre(1));
}

TEST_F(Wheel, LetsGoWhenThePointerLeavesItSideways)
{
    user.press(middle);
    holdAt({-80, -80, -80});
    user.moveTo({500, 200});
    EXPECT_THAT(offsetsOver(2), ElementsAre(-72, -72));

    // Only the wheel's own area starts a drag, wherever its column is.
    user.release();
    // The column reaches up to this point, but the wheel's own area begins at y = 300.
    user.drag({236, 290}, {236, 200});
    EXPECT_THAT(reported, ElementsAre(2));
    user.press({236, 305});
    // The pointer goes from 305 to 435 - 94 = 341, which is 36 down and turns the wheel back by
    // one item.
    holdAt({-94});
    EXPECT_THAT(reported, ElementsAre(2, 1));
}

TEST_F(Wheel, APressDoesNotStopAGlide)
{
    user.press(middle);
    holdAt({-10, -30, -50});
    user.release();
    user.frames();
    // The glide has begun: 50 + 18 = 68, from a speed of 20 less 2.
    ASSERT_EQ(offset(), -68);

    // The drag measures its speed from its own frames: the finger holds the wheel where it caught it.
    user.press(middle);
    // The first frame snaps to item 2 at -72; from the second on, the drag holds the wheel at -68,
    // where the press found it.
    EXPECT_THAT(offsetsOver(4), ElementsAre(-72, -68, -68, -68));
}

TEST_F(Wheel, ATapOrAShortPressMovesItNoFurtherThanItsSnap)
{
    const auto flick = [&] {
        user.press(middle);
        holdAt({-10, -25, -40});
        user.release();
        // Twenty frames let the glide run out and snap, so the next press meets a wheel at rest.
        offsetsOver(20);
    };
    const struct {
        const char* what;
        std::function<void()> before;
        int frames;
    } cases[] = {
        {"a tap right after a flick", flick, 1},
        {"a press of two frames after a flick", flick, 2},
        {"a press of two frames on a wheel set from outside", [&] { wheel->setSelectedIndex(4); }, 2},
    };
    for (const auto& [what, before, frames] : cases) {
        fill(11);
        reported.clear();
        before();
        const double settled = offset();
        const auto reportsBefore = reported.size();
        // No speed left from the flick or from the jump in position may carry into this press.
        user.press(middle);
        user.frames(frames);
        user.release();
        offsetsOver(20);
        EXPECT_EQ(offset(), settled) << what;
        EXPECT_EQ(reported.size(), reportsBefore) << what;
    }
}

TEST_F(Wheel, StaysPutWithOneItemOrNone)
{
    for (const int count : {1, 0}) {
        fill(count);
        user.drag(middle, middle - QPointF(0, 100));
        EXPECT_THAT(offsetsOver(12), testing::Each(0));
        // Without items there is no selection at all, not an item with empty data.
        EXPECT_EQ(wheel->get_selected_data().has_value(), count == 1);
    }
    EXPECT_THAT(reported, IsEmpty());
}

TEST_F(Wheel, ItsHiddenStepButtonsReportEvenAtTheEnds)
{
    EXPECT_FALSE(user.shows("bt_up") || user.shows("bt_down"));
    fill(2);
    wheel->bt_up->setVisible(true);
    wheel->bt_down->setVisible(true);
    for (const char* button : {"bt_up", "bt_down", "bt_down"})
        user.tap(button);
    // At an end the selection stays, yet the tap is reported with the same index again.
    EXPECT_THAT(reported, ElementsAre(0, 1, 1));
    EXPECT_THAT(offsetsOver(1), ElementsAre(-36));
}
