/*
 * Works a scroll pane and a combo box through simulated taps, drags and wheel turns, then checks
 * positions, visible parts and announced events. The fixtures build a fresh control for each test
 * and record its events in a counter or a list.
 */
#include "clips/parts/parts.h"
#include "kit/scrollpain/ScrollPain.h"
#include "platform/controls/combo_box.h"
#include "support/driver.h"

#include <gmock/gmock.h>

using namespace support;
using platform::Box;
using testing::ElementsAre;
namespace event = platform::event;

namespace {

struct Pane : testing::Test {
    Pane()
    {
        pane->setContent(content);
        pane->setDragScrolling(true);
        content->listen(event::click, &user, [this] { ++clicks; });
    }

    // Declared before the pane because the pane is created on its stage; members are initialized
    // in this order.
    Driver user;
    const Ptr<kit::ScrollPain> pane = user.stage->add<kit::ScrollPain>("pane", {}, QSizeF(200, 400));
    // In a pane 400 high this leaves exactly 100,000 to scroll.
    const Ptr<Box> content = std::make_shared<Box>(QSizeF(200, 100'400));
    int clicks = 0;
};

struct Combo : testing::Test {
    Combo()
    {
        combo->addItem(7, "a < b");
        combo->addItem(9, "<b>c");
        combo->listen(event::change, &user, [this] { picked.push_back(combo->selectedData()); });
    }

    Driver user;
    const Ptr<platform::ComboBox> combo =
        user.stage->add<platform::ComboBox>("combo", {20, 20}, QSizeF(300, 64), clips::theme::control);
    std::vector<int> picked;
};

} // namespace

TEST_F(Pane, TellsADragFromATap)
{
    // The sideways 20 has no effect, as the content is no wider than the pane. A drag must not
    // click, whereas the move of 3 below still counts as a tap.
    user.drag({100, 300}, {120, 100});
    EXPECT_EQ(pane->scrollPosition(), QPointF(0, 200));
    EXPECT_EQ(clicks, 0);
    user.drag({100, 300}, {100, 303});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pane, ScrollsByWheelAndBarWithinItsContent)
{
    user.wheel(pane, -1);
    EXPECT_GT(pane->scrollPosition().y(), 0);
    // Turning back further than the pane had scrolled stops at 0.
    user.wheel(pane, 5);
    EXPECT_EQ(pane->scrollPosition().y(), 0);

    // However long the content, the bar can be grabbed.
    EXPECT_FALSE(user.shows("horizontal_bar"));
    // Moving the bar by 176, half its travel of 352, scrolls half of the 100,000.
    user.drag({196, 40}, {196, 40 + 352 / 2});
    EXPECT_DOUBLE_EQ(pane->scrollPosition().y(), 50'000);
    EXPECT_DOUBLE_EQ(Place("vertical_bar").position.y(), 200);

    // Content of 300 fits into 400, so after the refresh the position returns to 0 and the bar
    // disappears.
    content->setHeight(300);
    pane->refresh();
    EXPECT_EQ(pane->scrollPosition().y(), 0);
    EXPECT_FALSE(user.shows("vertical_bar"));
}

TEST_F(Pane, EndsADragOffTheStage)
{
    user.press({100, 300});
    user.moveTo({100, 200});
    // The first move has scrolled 100. Taking the pane away ends the drag, so the second move adds
    // nothing and the later tap is an ordinary click.
    user.stage->removeChild(*pane);
    user.moveTo({100, 100});
    user.release();

    user.stage->addChild(pane);
    user.tap({100, 50});
    EXPECT_EQ(pane->scrollPosition().y(), 100);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Combo, AnnouncesOnlyAnotherItemAndClosesOnAnyTap)
{
    // The first row is already selected, so tapping it announces nothing, and the overlay closes
    // the list without a choice. Only the 9 of row#1 is recorded.
    for (const char* row : {"row#0", "row#1", "combo_overlay"}) {
        user.tap(combo);
        // Item texts appear literally and are not read as markup.
        EXPECT_THAT(user.texts("combo_list"), ElementsAre("a < b", "<b>c"));
        user.tap(row);
        EXPECT_FALSE(user.shows("combo_list"));
    }
    EXPECT_THAT(picked, ElementsAre(9));
    EXPECT_EQ(user.text("combo"), "<b>c");
}

TEST_F(Combo, OpensWhereThereIsRoomAndLeavesNoListBehind)
{
    // There is no room below this position, so the list opens upwards.
    combo->setY(1050);
    user.tap(combo);
    EXPECT_LT(Place("row#1").position.y(), 1050);
    // The list is still open here; removing its combo box must take list and overlay off the stage
    // too.
    user.stage->removeChild(*combo);
    EXPECT_THAT(user.stage->children(), ElementsAre());

    user.stage->addChild(combo);
    // Without items a tap opens nothing.
    combo->removeAll();
    user.tap(combo);
    EXPECT_FALSE(user.shows("combo_overlay"));
}
