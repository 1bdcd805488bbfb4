/*
 * Pins the lookup tables behind the savings figures: boiler efficiency by age and fuel, U-values
 * by period, element, zone and option, and the options offered for a period. A lookup that finds
 * nothing answers 1 for an efficiency, NaN for a U-value and null for a list of options.
 */
#include "app/fizykaBudowli/epd/epd_data.h"
#include "app/lang.h"

#include <gmock/gmock.h>

namespace app::epd_data {
namespace {

TEST(HeatingAges, KeepTheLanguageOfTheirFirstUse)
{
    for (const TextSet& texts : {lang_bl_fr, lang_nl_en}) {
        // The second pass changes the language and must still read the first one's texts. This
        // holds only if nothing earlier in the process built the list in another language.
        lang = texts;
        const auto& ages = get_sprawnosci_lista();
        ASSERT_EQ(ages.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(ages[i].id, 3 + i);
            EXPECT_EQ(ages[i].desc, lang_bl_fr.dane[2 + i]);
        }
    }
}

TEST(HeatingAges, LowerTheEfficiencyOfBoilersOnly)
{
    EXPECT_EQ(get_eta(3, epd_fuel::gaz_ziemny.key), 0.65);
    EXPECT_EQ(get_eta(4, epd_fuel::wegiel.key), 0.7);
    EXPECT_EQ(get_eta(6, epd_fuel::olej.key), 0.85);
    // An efficiency of 1 leaves a demand unchanged when divided by it. Electricity, a missing fuel
    // and the unknown age 7 all get it.
    EXPECT_EQ(get_eta(5, epd_fuel::elektr.key), 1);
    EXPECT_EQ(get_eta(5), 1);
    EXPECT_EQ(get_eta(7, epd_fuel::gaz_ziemny.key), 1);
}

TEST(ConstructionPeriods, GiveTheUValueOfAnElementInAZone)
{
    const double none = std::nan("");
    // A period must match exactly: 1976 gives 0.75 for a wall in zone 3, while 1977 gives NaN. An
    // option can change the value, as 1968 shows with 0.91 and 1.16.
    const struct {
        double period;
        const char* element;
        double zone;
        std::optional<QString> option;
        double u;
    } cases[] = {
        {0, "sciana", 1, {}, 1.42},         {1958, "sciana", 2, {}, 1.47},
        {1958, "sciana", 3, {}, 1.16},      {1968, "sciana", 3, "opcja_2", 1.16},
        {1968, "sciana", 3, {}, 0.91},      {1976, "sciana", 3, {}, 0.75},
        {1983, "sciana", 3, "opcja", 0.55}, {1992, "stropodach", 5, "opcja_2", 0.75},
        {1976, "strop", 3, {}, 0.5},        {0, "podloga", 3, {}, 0.95},
        {0, "strop", 1, {}, none},          {1977, "sciana", 3, {}, none},
        {0, "okno", 3, {}, none},
    };
    // NaN equals nothing, itself included, so a plain comparison would fail the rows that expect
    // none.
    for (const auto& [period, element, zone, option, u] : cases)
        EXPECT_THAT(get_u(period, element, zone, option), testing::NanSensitiveDoubleEq(u))
            << period << element;
}

TEST(ConstructionPeriods, OfferOnlyOptionsThatHaveAValue)
{
    for (const okres_budowy_rekord& period : ROK_ID_ARRAY()) {
        // The list is dereferenced unchecked, so every listed period must offer options for walls.
        for (const auto& option : *rok_id_opcje(period.rok_id))
            EXPECT_TRUE(period.sciana.back().u.contains(option.hash)) << period.rok_id;
    }
    EXPECT_EQ(rok_id_opcje(1992)->size(), 5u);
    EXPECT_EQ(rok_id_opcje(1992, "stropodach")->size(), 1u);
    EXPECT_EQ(rok_id_opcje(1992, "strop"), nullptr);
    EXPECT_EQ(rok_id_opcje(2000), nullptr);
}

} // namespace
} // namespace app::epd_data
