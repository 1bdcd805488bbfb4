/*
 * Drives the hint and help pages over the running application: what they show, what closes them,
 * and how the choice to show hints is stored under "hints". uruchom_hint opens nothing while hints
 * are switched off, unless its second argument forces the page open. The flags in app::config
 * decide how the switch is worked, by a swipe on a tablet or a click on a desktop, so tests that
 * depend on them set them before building the driver.
 */
#include "app/config.h"
#include "support/app_driver.h"

#include <gmock/gmock.h>

using namespace support;
using app::data;
using app::lang;
using testing::ElementsAre;

namespace {

// The second flag records that a choice was made; without it the stored first value is
// disregarded.
QVariantMap storedChoice(bool showHints)
{
    return {{"pokazuj_hints", showHints}, {"bylo_pokazuj_hints", true}};
}

} // namespace

TEST(Hints, ShowOnePageAtATimeAndCloseOnATap)
{
    AppDriver user("bl_fr");
    // The hints open over the photo tool and must leave its modal state as it was, which is
    // checked after the last page.
    data.f_param = app::Modal::PhotoTool;
    data.f_menu = true;
    const std::tuple<int, int, const char*> pages[] = {
        {1, 20, "hints/bt_ok"}, {2, 22, "mc_obr_2"}, {3, 31, "txt_4"}};
    for (const auto& [page, key, tapped] : pages) {
        user.shell->uruchom_hint(page, false);
        // filter keeps the texts that contain a space, so one-word labels drop out and the page's
        // own text and the shared one remain.
        EXPECT_THAT(user.texts("hints").filter(" "), ElementsAre(lang.sciany[key], lang.sciany[23]));
        user.tap(tapped);
        EXPECT_FALSE(user.shows("hints"));
    }
    EXPECT_EQ(data.f_param, app::Modal::PhotoTool);
    EXPECT_EQ(user.stores->read("hints"), storedChoice(true));
}

TEST(Hints, PointAtTheSideMenuOnlyWhileItIsAway)
{
    AppDriver user;
    // Page 2 returns after the menu was shown, so a pointer once hidden has to come back.
    for (const auto& [page, menuShows, pointer] :
         {std::tuple(2, false, true), {2, true, false}, {2, false, true}, {1, false, false}}) {
        data.f_menu = menuShows;
        user.shell->uruchom_hint(page, false);
        EXPECT_EQ(user.shows("mc_part_menu_2"), pointer) << page << menuShows;
    }
}

TEST(Hints, AreSwipedOffOnATabletAndThenOpenOnlyWhenForced)
{
    app::config.is_ipad = true;
    app::config.is_desktop = false;
    AppDriver user;
    user.stage->enableGestures();
    user.shell->uruchom_hint(1, false);

    // On a tablet a tap must not work the switch; the swipe below does.
    user.tap("bt_hints");
    EXPECT_TRUE(user.shows("bt_hints/on"));
    user.swipe("bt_hints", -1);
    EXPECT_TRUE(user.shows("bt_hints/off"));
    EXPECT_EQ(user.stores->read("hints"), storedChoice(false));

    user.shell->uruchom_hint(2, false);
    EXPECT_FALSE(user.shows("hints"));
    user.shell->uruchom_hint(2, true);
    user.swipe("bt_hints", +1);
    EXPECT_EQ(user.stores->read("hints"), storedChoice(true));
}

TEST(Hints, AreClickedOffAndOnOnADesktop)
{
    app::config.is_ipad = false;
    app::config.is_desktop = true;
    AppDriver user;
    user.shell->uruchom_hint(1, false);
    // Hints start switched on, so the first click stores false and the second true.
    for (const bool choice : {false, true}) {
        user.tap("bt_hints");
        EXPECT_EQ(user.stores->read("hints"), storedChoice(choice));
    }
}

TEST(Hints, TakeTheStoredChoiceOnlyOnceOneWasMade)
{
    for (const bool made : {false, true}) {
        AppDriver user;
        user.stores->write("hints", {{"pokazuj_hints", false}, {"bylo_pokazuj_hints", made}});
        // Forcing opens the page even in the pass where the stored choice turns hints off.
        user.shell->uruchom_hint(1, true);
        EXPECT_EQ(data.pokazuj_hints, !made);
    }
}

TEST(Hints, FollowTheWindowAndKeepTheirPictureInPlaceWhileItMoves)
{
    AppDriver user;
    for (const int page : {1, 2, 3}) {
        user.shell->uruchom_hint(page, false);
        const auto picture = user.find("mc_obr_" + std::to_string(page));
        const QPointF handAtStart = user.find("hints/hand")->position();
        user.wait(1000);
        EXPECT_NE(user.find("hints/hand")->position(), handAtStart);
        user.wait(9000);
        // The width differs on each page so that an old layout cannot pass: page 3 gets 1006, and
        // its middle is 503.
        user.resize({1000 + 2 * page, 1136});
        EXPECT_EQ(Place(picture).position.x(), 500 + page);
    }
    const auto ok = user.find("hints/bt_ok");
    // The stage is still 1006 by 1136 from the last pass, so the button ends 20 short of both
    // edges.
    EXPECT_EQ(ok->toStage(ok->extent().bottomRight()), QPointF(986, 1116));
    user.tap({1000, 10});
    EXPECT_FALSE(user.shows("hints"));
}

TEST(Help, ShowsItsPageUntilAnyTapEvenAcrossAScreenSwitch)
{
    AppDriver user("nl_nl", {1280, 800});
    user.shell->uruchom_help(2);
    EXPECT_EQ(data.f_param, app::Modal::Help);
    EXPECT_THAT(user.texts("help"), ElementsAre(testing::_, lang.help[4].replace("<br>", "\n")));
    user.tap("txt_5");
    EXPECT_FALSE(user.shows("help"));
    EXPECT_EQ(data.f_param, app::Modal::None);

    user.shell->uruchom_help(1);
    // The page must stay up although the screen beneath it is replaced.
    user.shell->uruchom(app::screen::sciany);
    EXPECT_THAT(user.texts("help"),
                ElementsAre(lang.help[0], lang.help[1], lang.help[5], lang.help[6], lang.help[2]));
    user.tap({1270, 790});
    EXPECT_FALSE(user.shows("help"));
}
