/*
 * Drives the app from wall areas to the savings views and compares the texts shown with fixed
 * figures. Walls go in first, then the buttons of the result views are tapped and the texts are
 * read back. A new AppDriver starts each test and each loop pass, while within one run the heating
 * picked under Payback also changes the other views.
 */
#include "support/app_driver.h"

#include <gmock/gmock.h>

using namespace support;
using testing::ElementsAre;

// gMock's own EndsWith works on standard strings; the texts here are QStrings, so this one calls
// QString's endsWith.
MATCHER_P(EndsWith, ending, "")
{
    return arg.endsWith(ending);
}

TEST(SavingsFlow, LeadsFromTheStartScreenToEveryFigure)
{
    AppDriver user("bl_en");
    // Comma and point both serve as the decimal mark: 43.01 + 31.5 + 25.49 = 100, the net area
    // shown under Payback.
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

    // The heating changes the yearly saving, and the payback follows: 553 € × 47/12 years and 1442
    // € × 18/12 years both come to about 2165 €.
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

TEST(SavingsFlow, ASubsidyThatTheInputCannotTakeCountsAsNone)
{
    for (const char* subsidy : {"0,0000001", "0,0000009", "."}) {
        SCOPED_TRACE(subsidy);
        AppDriver user("bl_en");
        user.addWall("100");
        user.goToParameters();
        user.tap("bt_dalej");
        user.tap("bt_payback");
        user.fill("ti_fundings", subsidy);
        user.fill("ti_funded_area", "100");
        EXPECT_THAT(user.texts("mc_disp"), ElementsAre("Payback", "3\nyears", "11\nmonths", testing::_));
        user.tap("bt_electric_heating");
        EXPECT_THAT(user.texts("mc_disp"), ElementsAre("Payback", "1\nyears", "6\nmonths", testing::_));

        // Going back and forward again shows what was kept: the subsidy now reads 0, but the
        // funded area and the heating stay.
        user.tap("bt_powrot");
        user.tap("bt_dalej");
        EXPECT_EQ(user.text("ti_fundings"), "0");
        EXPECT_EQ(user.text("ti_funded_area"), "100");
        EXPECT_THAT(user.texts("mc_disp"), ElementsAre("Payback", "1\nyears", "6\nmonths", testing::_));
        user.tap("bt_print");
        const QStringList report = user.texts("pages");
        // Gas, fuel and electric heating
        for (const char* payback : {"3 years 11 months", "3 years 1 months", "1 years 6 months"})
            EXPECT_TRUE(report.contains(payback)) << payback;
    }
}

TEST(SavingsFlow, ThePaybackViewRoundsTheAreaAsEveryOtherFigure)
{
    // Halves go up. As a double, 1.45 lies just under its decimal value, so plain formatting to
    // one digit would give 1.4; 0.25 is exact, and rounding to even would give 0.2.
    const std::pair<const char*, const char*> cases[] = {
        {"12,35", "12.4"},   {"0,15", "0.2"}, {"1,45", "1.5"},  {"2,65", "2.7"},
        {"100,05", "100.1"}, {"0,25", "0.3"}, {"100", "100.0"}, {"999999999", "999999999.0"},
    };
    for (const auto& [area, shown] : cases) {
        AppDriver user("bl_en");
        user.addWall(area);
        user.goToResults();
        user.tap("bt_payback");
        // value(3) is an empty string when fewer than four texts are shown, so the check then
        // fails without a crash.
        EXPECT_EQ(user.texts("mc_disp").value(3), QString("Total net area:\n") + shown + " m²") << area;
    }
}
