/*
 * Opens a select_2 on a stage, picks from its list and checks the selection, the change events and
 * the size of the list. The list is laid out in the shared overlay by scene measures that are
 * static members, so the fixture sets these before any field is opened. Blocked entries and
 * subjects take part in the layout of the data but cannot be picked.
 */
#include "kit/scroll/scroll.h"
#include "kit/select_2/select_2.h"
#include "support/driver.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

struct DropDownTest : testing::Test {
    DropDownTest()
    {
        select_2::mc = user.stage->add("overlay");
        select_2::szerokosc_sceny = 640;
        select_2::wysokosc_sceny = 1136;
        field->addItem(0, "zero");
        // The data is a string here, so that a number can be tried against it later.
        field->addItem("1", "blocked", true);
        field->addItem(2, "two");
        field->setSubject("Numbers");
        field->listen(event::change, &user, [this] { ++changes; });
    }

    support::Driver user;
    Ptr<select_2> field = user.stage->add<select_2>("field");
    int changes = 0;
};

} // namespace

TEST_F(DropDownTest, APickAnnouncesAtOnceAndClosesATenthOfASecondLater)
{
    user.tap(field);
    // The blocked entry is left out of the list, so mc_item#1 is the entry with data 2, not the
    // one with index 1.
    EXPECT_EQ(user.texts("list"), QStringList({"Numbers", "zero", "two"}));
    user.tap("list/txt#0");
    EXPECT_EQ(changes, 0);

    user.tap("mc_item#1");
    EXPECT_EQ(field->selectedData(), 2);
    EXPECT_TRUE(user.shows("mc_item#1/mc_set"));
    EXPECT_FALSE(user.shows("mc_item#0/mc_set"));
    // The list is still open after 99 ms and takes a second pick, which is announced too. The
    // closing time still counts from the first pick.
    user.wait(99);
    user.tap("mc_item#1");
    user.wait(1);
    EXPECT_FALSE(user.shows("list"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(field->text(), "two");

    user.tap(field);
    user.tap({5, 1000});
    EXPECT_FALSE(user.shows("list"));
    EXPECT_EQ(changes, 2);
}

TEST_F(DropDownTest, SelectsLooselyAndStaysShutWhileDisabledOrLocked)
{
    // The number 1 finds the entry with the string "1", and code may select a blocked entry.
    field->setSelectedData(1);
    EXPECT_EQ(field->selectedLabel(), "blocked");

    field->setDisabled(true);
    user.tap(field);
    EXPECT_FALSE(user.shows("list"));
    // While disabled the field reads as 0, but the selection survives, as the index of 1 shows
    // afterwards.
    EXPECT_EQ(field->selectedData(), 0);
    field->setDisabled(false);
    field->setLocked(true);
    user.tap(field);
    EXPECT_FALSE(user.shows("list"));
    EXPECT_EQ(field->selectedIndex(), 1);

    // A value that no entry has leads to the first entry.
    field->setSelectedData("none");
    EXPECT_EQ(field->text(), "zero");
}

TEST_F(DropDownTest, SizesItsListForTheCurrentEntriesOnly)
{
    for (int entry = 0; entry < 30; ++entry)
        field->addItem(entry, QString("wide ").repeated(20));
    user.tap(field);
    const auto list = user.find<scroll>("list");
    // A long list is limited to the scene less 50 above and below: 1136 - 100 = 1036.
    EXPECT_EQ(QRectF(list->position(), list->extent().size()), QRectF(0, 50, 640, 1036));
    // A drag scrolls the list and must not pick the row beneath it.
    user.drag({300, 900}, {300, 300});
    EXPECT_EQ(changes, 0);
    field->zamknij_rozwiniecie();

    field->removeAll();
    field->addItem(1, "one");
    user.tap(field);
    const double rowHeight = user.find("mc_item")->height();
    // The subject went with the entries, so no row is left for it.
    EXPECT_EQ(user.texts("list"), QStringList{"one"});
    EXPECT_EQ(QRectF(list->position(), list->extent().size()), QRectF(106, 100, 428, rowHeight + 1));
    // The list is reused, so the scroll position of the long one must be reset.
    EXPECT_EQ(list->positionY(), 0);
}
