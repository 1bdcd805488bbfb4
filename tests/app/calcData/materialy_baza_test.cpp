/*
 * Checks the product list of the current country: prices by thickness, lookups that find nothing,
 * changes to a price and the lists offered for choosing. Lookups follow config.country, so
 * switching it changes what the same calls return. The price tables can be modified and are shared
 * within the process.
 */
#include "app/calcData/materialy_baza.h"
#include "app/config.h"
#include "app/metody.h"

#include <QAbstractListModel>

#include <gmock/gmock.h>

namespace app::materialy_baza {
namespace {

constexpr auto cavityWall = "mirovel_cavity_wall_034";

// Counts in whole millimetres, which a double holds exactly, and rounds after converting to metres
// so that the key matches the stored thickness. -1 marks a missing row.
std::vector<double> pricesOfThePickersThicknesses()
{
    std::vector<double> prices;
    for (double mm = 50; mm <= 100; mm += 5) {
        const grubosc_rekord* row = get_grubosc_dane(cavityWall, metody::round(mm / 1000, 3));
        prices.push_back(row ? row->cost_m2 : -1);
    }
    return prices;
}

TEST(Products, ArePricedByCountryForEveryThicknessOnOffer)
{
    EXPECT_THAT(pricesOfThePickersThicknesses(),
                testing::ElementsAre(21, 21, 21, 21, 21, 21, 22, 22, 23, 23, 24));
    config.country = "nl";
    EXPECT_THAT(pricesOfThePickersThicknesses(), testing::Each(15));
    EXPECT_EQ(productAt(0), &MATERIALY_NL().front());
    // Differs from the 15 in the row's cost_m2, so the two are not interchangeable.
    EXPECT_DOUBLE_EQ(get_cena_m2(cavityWall, 0.07), 17);
}

TEST(Products, GiveNothingForWhatIsNotOnOffer)
{
    EXPECT_EQ(get_grubosc_dane(cavityWall, 0.072), nullptr);
    EXPECT_EQ(get_grubosc_dane("straw", 0.07), nullptr);
    EXPECT_EQ(get_lista_grubosci("straw"), nullptr);
    EXPECT_THAT(get_cena_m2("straw", 0.07), testing::IsNan());
    EXPECT_EQ(productAt(1), nullptr);
    EXPECT_EQ(productAt(-1), nullptr);
    config.country = "de";
    EXPECT_EQ(get_material(cavityWall), nullptr);
}

TEST(Products, ChangeOneRowOfTheCurrentCountry)
{
    // 0.072 is not on offer, so this call alters none of the prices read below.
    set_grubosc_dane(cavityWall, 0.072, &grubosc_rekord::cost_m2, 99);
    set_grubosc_dane(cavityWall, 0.055, &grubosc_rekord::cost_m2, 30);
    EXPECT_THAT(pricesOfThePickersThicknesses(),
                testing::ElementsAre(21, 30, 21, 21, 21, 21, 22, 22, 23, 23, 24));
    EXPECT_EQ(MATERIALY_NL().front().thickness[1].cost_m2, 15);
    // Restores the price, since the change would otherwise last in the process's table.
    set_grubosc_dane(cavityWall, 0.055, &grubosc_rekord::cost_m2, 21);
}

TEST(Products, ListEveryThickness)
{
    const auto items = get_lista_grubosci_all();
    ASSERT_EQ(items.size(), 11u);
    EXPECT_EQ(items[0].data, "mirovel_cavity_wall_034|0.05");
    EXPECT_EQ(items[0].label, "Mirovel Cavity Wall: 5.0 cm");

    const auto model = get_lista_grubosci_all_dp();
    ASSERT_EQ(model->rowCount(), 11);
    // Entry 4 is 50 + 4 * 5 = 70 mm.
    EXPECT_EQ(model->index(4).data().toString(), "Mirovel Cavity Wall: 7.0 cm");
    EXPECT_EQ(model->index(10).data(Qt::UserRole).toString(), "mirovel_cavity_wall_034|0.1");
}

} // namespace
} // namespace app::materialy_baza
