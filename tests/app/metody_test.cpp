/*
 * Calls the helper functions of metody with fixed values and compares the results, mostly exactly.
 * The helpers are plain calls, apart from return_str_kolor, which looks names up in the tables of
 * the shared data, so its test fills those step by step.
 */
#include "app/data.h"
#include "app/metody.h"
#include "platform/base/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace app;

TEST(Helpers, RoundHalvesUpwards)
{
    // Halves go towards positive infinity, so -2.5 gives -2. 1.005 gives 1 because the nearest
    // double lies just below it.
    const std::tuple<double, int, double> cases[] = {
        {2.5, 0, 3}, {-2.5, 0, -2}, {0.125, 2, 0.13}, {1.005, 2, 1}, {70.0 / 1000, 3, 0.07}};
    for (const auto& [value, decimals, rounded] : cases)
        EXPECT_EQ(metody::round(value, decimals), rounded) << value;
}

TEST(Helpers, GroupDigitsInThrees)
{
    // formatuj_int cuts the fraction off, so 9211.6 gives 9 211. formatuj_liczbe shows at least
    // two decimals, keeps further ones and never turns to an exponent.
    const std::tuple<double, const char*, const char*> cases[] = {
        {0, "0", "0.00"},
        {243, "243", "243.00"},
        {0.125, "0", "0.125"},
        {1e-7, "0", "0.0000001"},
        {9211.6, "9 211", "9 211.60"},
        {100000, "100 000", "100 000.00"},
        {1234567.1234, "1 234 567", "1 234 567.1234"},
        {-123456.5, "-123 456", "-123 456.50"}};
    for (const auto& [value, whole, decimal] : cases) {
        EXPECT_EQ(metody::formatuj_int(value), whole);
        EXPECT_EQ(metody::formatuj_liczbe(value), decimal);
    }
    EXPECT_EQ(metody::formatuj_int(INFINITY), "Infinity");
}

TEST(Helpers, MeasureDistancesAndPolygons)
{
    EXPECT_EQ(metody::odleglosc(1, 2, 4, 6), 5);
    EXPECT_EQ(metody::odleglosc(0, 0, 1, 1), 1.41);

    // The shape is a bar of 4 by 1 and one of 1 by 2, so 6 in all. The reversed order must not
    // turn the sign.
    std::vector<QPointF> lShape{{-1, 1}, {3, 1}, {3, 2}, {0, 2}, {0, 4}, {-1, 4}};
    EXPECT_EQ(metody::pole_powierzchni_gauss(lShape), 6);
    std::ranges::reverse(lShape);
    EXPECT_EQ(metody::pole_powierzchni_gauss(lShape), 6);
    for (const std::size_t count : {0U, 1U, 2U})
        EXPECT_EQ(metody::pole_powierzchni_gauss(std::span(lShape).first(count)), 0);
}

TEST(Helpers, CloneKeepsWhatJsonCanHold)
{
    const QVariantMap wall{{"name", "é"}, {"rows", QVariantList{0.1 + 0.2, true, QVariantMap{{"n", 2}}}}};
    EXPECT_EQ(metody::clone(wall), QVariant(wall));
    EXPECT_EQ(metody::clone(12.5), QVariant(12.5));

    // JSON has no NaN, so the value becomes null while its key stays.
    const QVariantMap copy = metody::clone(QVariantMap{{"area", platform::notANumber}}).toMap();
    EXPECT_TRUE(copy.contains("area") && copy["area"].isNull());
}

TEST(Helpers, NameAColourOrATextureOnlyWhenItIsKnown)
{
    EXPECT_EQ(metody::return_str_kolor(1, 7), "");
    data.kolory_arr = {{{.id = 3, .nazwa = "red"}, {.id = 7, .nazwa = "blue"}}};
    EXPECT_EQ(metody::return_str_kolor(1, 7), "") << "no positions yet";
    // Colour 9 points to position 2 of a list of two, which must give an empty text and not a read
    // past the end.
    data.kolory_obj = {{{3, 0}, {7, 1}, {9, 2}}};
    data.tekstury_arr = {{katalog_pozycja_rekord{.id = 7, .nazwa = "rough"}}};
    data.tekstury_obj = ById<int>{{7, 0}};

    EXPECT_EQ(metody::return_str_kolor(1, 7), ": blue");
    EXPECT_EQ(metody::return_str_kolor(2, 7), ": rough");
    // An unknown kind, a texture without a position and a position out of range.
    for (const auto& [kind, id] : {std::pair(3, 7), {2, 3}, {1, 9}})
        EXPECT_EQ(metody::return_str_kolor(kind, id), "");
}

TEST(Helpers, ConvertCodesAndTypedNumbers)
{
    EXPECT_EQ(metody::return_rgb_hex(0x01, 0x83, 0xB4), 0x0183B4U);
    EXPECT_EQ(metody::zwroc_jednostke_txt(7), "m²");
    EXPECT_EQ(metody::zwroc_jednostke_txt(8) + metody::zwroc_jednostke_txt(-1), "");
    EXPECT_EQ(metody::wspolczynnik_dachu(1), 0.65);
    EXPECT_EQ(metody::str2number("12,5"), 12.5);
    // Text after the number spoils the whole entry; the leading 12 is not used.
    EXPECT_EQ(metody::str2number("12 m"), 0);
}
