/*
 * Follows the language choice of the start screen from the stored map or the system language to
 * app::lang, the captions on stage and the store. The first test builds its stage by hand, because
 * the system language and the store must be filled before the screen is added; the others let
 * AppDriver start in a given variant. Starting up leaves the store as it was, while a choice from
 * a list writes to it.
 */
#include "app/config.h"
#include "support/app_driver.h"

#include <gmock/gmock.h>

using namespace support;
using testing::ElementsAre;

TEST(StartScreen, StartsFromTheStoredChoiceOrElseTheSystemLanguage)
{
    // A stored language without a country goes with Belgium, so a stored "en" gives bl_en even on
    // a Dutch system. French stored for the Netherlands falls back to nl_nl.
    const struct {
        const char* system;
        QVariantMap stored;
        std::string_view variant;
    } cases[] = {
        {"nl", {}, "nl_nl"},
        {"en", {}, "bl_en"},
        {"de", {}, "bl_fr"},
        {"en", {{"country", "bl"}, {"language", "nl"}}, "bl_nl"},
        {"en", {{"country", "nl"}, {"language", "fr"}}, "nl_nl"},
        {"nl", {{"language", "en"}}, "bl_en"},
    };
    for (const auto& [system, stored, variant] : cases) {
        Driver user;
        user.desktop->language = system;
        user.stores->write("language", stored);
        user.stage->add<app::kalkulator>("kalkulator");

        // The caption still reads "New project" after wait(9) and is replaced within the one step
        // that follows.
        user.wait(9);
        EXPECT_EQ(user.text("bt_new_wall_start"), "New project");
        user.wait(1);
        EXPECT_EQ(app::lang.key, variant);
        EXPECT_EQ(user.text("bt_new_wall_start"), app::lang.txt[70]);
        EXPECT_EQ(user.stores->read("language"), stored);
    }
}

TEST(StartScreen, AppliesAndStoresAChoiceAtOnce)
{
    AppDriver user("bl_fr");
    user.tap("sel_kraj");
    EXPECT_THAT(user.texts("list"), ElementsAre("Pays", "Belgium", "Netherlands"));
    user.tap("mc_item#1");

    // The Netherlands offer no French.
    EXPECT_THAT(user.texts("language"), ElementsAre("Land:", "Netherlands", "Taal:", "Netherlands"));
    EXPECT_EQ(user.stores->read("language"), (QVariantMap{{"country", "nl"}, {"language", "nl"}}));

    user.wait(100);
    user.tap("sel_jezyk");
    EXPECT_THAT(user.texts("list"), ElementsAre("Taal", "Netherlands", "English"));
    user.tap("mc_item#1");
    EXPECT_EQ(user.text("bt_new_wall_start"), "ADD A NEW WALL");

    user.wait(100);
    user.tap("sel_kraj");
    user.tap("mc_item#0");
    EXPECT_EQ(app::lang.key, "bl_en");
    EXPECT_TRUE(app::config.serwis_www.endsWith("/be-fr/product/mirovel-cavity-wall"));
}

TEST(StartScreen, ItsOpenListClosesWithoutAChoiceWhenTheScreenGoes)
{
    AppDriver user("bl_fr");
    const QVariantMap stored = user.stores->read("language");
    user.tap("sel_jezyk");
    // The position is noted while the list is open, so that the tap after the screen has gone
    // lands where English stood.
    const Place english("mc_item#2");
    user.back();
    EXPECT_TRUE(user.shows("sciany"));
    EXPECT_FALSE(user.shows("list"));
    user.tap(english);
    user.wait(100);
    EXPECT_EQ(app::lang.key, "bl_fr");
    EXPECT_EQ(user.stores->read("language"), stored);
}
