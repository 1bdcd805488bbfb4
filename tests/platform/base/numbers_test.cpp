/*
 * Checks the conversions between doubles and text in both directions, and from doubles to int,
 * each against a table of inputs and exact results.
 */
#include "platform/base/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

TEST(Numbers, AreWrittenInTheirShortestDecimalForm)
{
    // Plain digits are used from 0.000001 up to 1e20 and an exponent outside that, as JavaScript
    // does. The sum 0.1 + 0.2 needs 17 digits to read back as the same double, and negative zero
    // loses its sign.
    const std::pair<double, const char*> cases[] = {{100000, "100000"},
                                                    {0.1 + 0.2, "0.30000000000000004"},
                                                    {-0.0, "0"},
                                                    {-12.5, "-12.5"},
                                                    {0.000001, "0.000001"},
                                                    {1.5e-7, "1.5e-7"},
                                                    {1e20, "100000000000000000000"},
                                                    {1.25e21, "1.25e+21"},
                                                    {notANumber, "NaN"},
                                                    {-INFINITY, "-Infinity"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(numberText(value), text);
}

TEST(Numbers, AreReadWhollyOrNotAtAll)
{
    // Comma and point both mark decimals, and blanks around the number are ignored. Empty text
    // counts as 0, not as an error, and values beyond a double's range become infinity or 0.
    const std::pair<const char*, double> numbers[] = {{"", 0},
                                                      {" 12,5 ", 12.5},
                                                      {"5.", 5},
                                                      {",5", 0.5},
                                                      {"-1e3", -1000},
                                                      {"+007", 7},
                                                      {"1e999", INFINITY},
                                                      {"1e-999", 0},
                                                      {"-Infinity", -INFINITY}};
    for (const auto& [text, value] : numbers)
        EXPECT_EQ(readTypedNumber(text), value) << text;
    // One character that does not fit spoils the whole text; the valid start of 12 m is not used.
    for (const char* text : {",", "1,2,3", "12 m", "1 000", "nan", "inf", "e5", "1e"})
        EXPECT_TRUE(std::isnan(readTypedNumber(text))) << text;
}

TEST(Numbers, BecomeIntegersWithoutUndefinedCasts)
{
    // The fraction is cut off and the rest wraps modulo 2^32: 4294967297 is 2^32 + 1 and gives 1,
    // and 2^31 gives INT32_MIN. In C++ a plain cast of a value outside int's range is undefined,
    // as it is for NaN and infinity.
    const std::pair<double, int> cases[] = {{-1.9, -1},    {4102.7, 4102},    {notANumber, 0},
                                            {INFINITY, 0}, {4294967297.0, 1}, {2147483648.0, INT32_MIN},
                                            {1e300, 0}};
    for (const auto& [value, whole] : cases)
        EXPECT_EQ(toInt(value), whole) << value;
}
