/*
 * Drives a kit::input on a stage with simulated keys, taps and time, and checks its text, focus,
 * look and size. The fixture counts change events, which tell edits by the user from changes made
 * by code. Focus moves only after a short delay, so the tests wait before they look at it.
 */
#include "kit/input/input.h"
#include "support/driver.h"

#include <gtest/gtest.h>

using namespace support;

namespace {

struct KitInput : testing::Test {
    KitInput()
    {
        field->listen(platform::event::change, &user, [this] { ++changes; });
    }

    Driver user;
    const Ptr<kit::input> field = user.stage->add<kit::input>("field", {50, 50});
    int changes = 0;
};

} // namespace

TEST_F(KitInput, AnnouncesEditsAndReadsCommasAsPointsOnTheNumericKeyboard)
{
    field->setRestrict("0123456789,");
    user.fill(field, "12,x5");
    // Four of the five characters pass the restriction, and each is announced on its own; the x is
    // dropped without an event.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(field->text(), "12,5");
    field->typ_klawiatury = kit::input::TYP_KLAWIATURY_NUMERYCZNA;
    EXPECT_EQ(field->text(), "12.5");
    field->setText("7");
    // Setting the text from code is not announced.
    EXPECT_EQ(changes, 4);
}

TEST_F(KitInput, TakesNoEditsWhileLockedOrDisabled)
{
    field->setText("a");
    field->setLocked(true);
    user.fill(field, "b");
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(field->mc_tlo->alpha(), 0.5);
    field->setLocked(false);
    user.fill(field, "c");

    field->setDisabled(true);
    // The first key comes without a new tap, the second after a tap and the full focus delay;
    // neither may get in.
    user.type("d");
    user.tap(field);
    user.wait(2);
    user.type("e");
    // A disabled field reads as empty but keeps its text, which is back once it is enabled.
    EXPECT_EQ(field->text(), "");
    field->setDisabled(false);
    EXPECT_EQ(field->text(), "c");
}

TEST_F(KitInput, TakesTheFocusShortlyAfterATapOnItsBackgroundAndOnlyOnTheStage)
{
    user.tap({200, 54});
    user.wait(1);
    EXPECT_EQ(user.stage->focus(), nullptr);
    user.wait(1);
    EXPECT_EQ(user.stage->focus(), field->txt.get());
    EXPECT_EQ(field->mc_tlo->style().border, clips::theme::blue);

    // An input that is not on the stage may neither take the focus nor clear that of another.
    const auto elsewhere = std::make_shared<kit::input>();
    elsewhere->ustaw_focus(true);
    elsewhere->ustaw_focus(false);
    user.wait(2);
    EXPECT_EQ(user.stage->focus(), field->txt.get());

    field->ustaw_focus(false);
    user.wait(1);
    EXPECT_EQ(user.stage->focus(), nullptr);
    EXPECT_EQ(field->mc_tlo->style().border, clips::theme::line);
}

TEST_F(KitInput, ResizesAroundItsField)
{
    field->setSize(200, 81);
    // The text keeps 3 units at either side, 200 - 6 = 194, and is centred in the height: (81 -
    // 40) / 2 = 20.5.
    EXPECT_EQ(QRectF(field->txt->position(), field->txt->extent().size()), QRectF(3, 20.5, 194, 40));
    field->setHeight(10);
    // The height cannot fall below the 40 units of the text.
    EXPECT_EQ(field->extent(), QRectF(0, 0, 200, 40));
}
