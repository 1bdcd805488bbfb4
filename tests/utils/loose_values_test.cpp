/*
 * Checks loose comparison and truthiness of QVariants, which follow rules of their own rather than
 * those of QVariant.
 */
#include "platform/base/numbers.h"
#include "utils/loose_values.h"

#include <gtest/gtest.h>

using namespace utils;

TEST(LooseValues, AreEqualAcrossTypesButNullEqualsOnlyNull)
{
    // A number and a string compare as numbers, so 4101 equals "4101.0", but two strings compare
    // as text. An invalid QVariant and a null pointer both count as null.
    const std::tuple<QVariant, QVariant, bool> cases[] = {{4101, "4101.0", true},
                                                          {"4101", "4101.0", false},
                                                          {true, 1, true},
                                                          {"", 0, true},
                                                          {{}, QVariant::fromValue(nullptr), true},
                                                          {{}, 0, false},
                                                          {{}, "", false}};
    for (const auto& row : cases) {
        const auto& [a, b, equal] = row;
        // The pointer difference prints the index of the failing row.
        EXPECT_EQ(looselyEqual(a, b), equal) << &row - cases;
        EXPECT_EQ(looselyEqual(b, a), equal) << &row - cases;
    }
}

TEST(LooseValues, AreTruthyUnlessEmptyOrZero)
{
    // The string "0" and an empty map are truthy, unlike the number 0 and the empty string.
    for (const QVariant& value : QVariantList{-0.5, true, "0", QVariantMap()})
        EXPECT_TRUE(isTruthy(value)) << value.typeName();
    for (const QVariant& value : QVariantList{0, false, "", platform::notANumber, QVariant()})
        EXPECT_FALSE(isTruthy(value)) << qPrintable(value.toString());
}
