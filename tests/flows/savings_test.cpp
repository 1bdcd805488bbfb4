#include "support/app_driver.h"

#include <gmock/gmock.h>

using namespace support;
using testing::ElementsAre;

MATCHER_P(EndsWith, ending, "")
{
    return arg.endsWith(ending);
}

TEST(SavingsFlow, LeadsFromTheStartScreenToEveryFigure)
{
    AppDriver user("bl_en");
    for (const char* area : {"43,01", "31.5", "25.49"})
        user.addWall(area);
    EXPECT_FALSE(user.shows("bt_print"));
    user.goToResults();
    EXPECT_TRUE(user.shows("bt_print"));
    EXPECT_THAT(user.texts("mc_disp"), ElementsAre("Cost savings", "553\n€/years"));

    user.tap("bt_energy_saving");
    EXPECT_THAT(user.texts("mc_disp"),
                ElementsAre("Energy savings", "9211\nkWh/years", EndsWith("lightbulb for 7 years"),
                            EndsWith("TV for 3 years")));
    user.tap("bt_co2");
    EXPECT_THAT(user.texts("mc_disp"), ElementsAre("CO2 reduction", "91\nt/50 years", EndsWith(" 243 trees"),
                                                   EndsWith("driving 607 934 km")));
    user.tap("bt_payback");
    EXPECT_THAT(user.texts("mc_disp"),
                ElementsAre("Payback", "3\nyears", "11\nmonths", "Total net area:\n100.0 m²"));

    user.tap("bt_electric_heating");
    EXPECT_THAT(user.texts("mc_disp"), ElementsAre("Payback", "1\nyears", "6\nmonths", testing::_));
    user.tap("bt_co2");
    EXPECT_THAT(user.texts("mc_disp"), ElementsAre("CO2 reduction", "101\nt/50 years", EndsWith(" 269 trees"),
                                                   EndsWith(" 671 491 km")));
    user.tap("bt_cost_saving");
    EXPECT_EQ(user.text("txt_wartosc"), "1442\n€/years");
    user.tap("bt_energy_saving");
    EXPECT_THAT(user.texts("mc_disp"), ElementsAre("Energy savings", "17271\nkWh/years",
                                                   EndsWith(" 13 years"), EndsWith(" 5 years")));
}
