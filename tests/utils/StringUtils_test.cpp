/*
 * Fixes the exact output of the string helpers: time stamps for addresses, number and date
 * formats, trimming and replacing. The time stamp depends on the address in the global
 * configuration, so that is set before each call.
 */
#include "app/config.h"
#include "utils/StringUtils.h"

#include <gmock/gmock.h>

using namespace utils::StringUtils;
using testing::MatchesRegex;

TEST(StringUtils, TimestampIsLeftOutOnThisMachineUnlessForced)
{
    for (const char* address : {"http://localhost/", "http://127.0.0.1:8080/", "http://[::1]:8080/"}) {
        app::config.adres_url = address;
        EXPECT_EQ(timestamp(), "") << address;
        EXPECT_THAT(timestamp(true, true).toStdString(), MatchesRegex("&timestamp=[0-9a-f]{32}"));
    }
    // The local names appear here only in the path or as the start of a longer host, so a plain
    // substring search would fail.
    for (const char* address : {"https://calc.example/localhost/", "https://127.0.0.1.example/"}) {
        app::config.adres_url = address;
        EXPECT_THAT(timestamp().toStdString(), MatchesRegex("\\?timestamp=[0-9a-f]{32}"));
    }
    EXPECT_NE(uniqid(), uniqid());
}

TEST(StringUtils, WritesNumbers)
{
    // Halves round up: 0.125 gives 0.13. Unless told the places, number2string() writes fewer as
    // numbers grow: two for 10, one for 100, none for 100.5.
    const std::pair<QString, const char*> cases[] = {
        {numberFormat(1234.5), "1234.50"},
        {numberFormat(0.999), "1.00"},
        {numberFormat(0.125), "0.13"},
        {numberFormat(2.5, 0), "3"},
        {numberFormat(1234567.891, 2, ".", " "), "1 234 567.89"},
        {numberFormat(123456.7, 4, ",", "."), "123.456,7000"},
        {number2string(5.678), "5.68"},
        {number2string(10), "10.00"},
        {number2string(12.34), "12.3"},
        {number2string(100), "100.0"},
        {number2string(100.5), "101"},
        {number2string(250, 3), "250.000"},
        {incrementNumber(7, 3), "007"},
        {incrementNumber(1234, 3), "1234"},
    };
    for (const auto& [written, expected] : cases)
        EXPECT_EQ(written, expected);
}

TEST(StringUtils, WritesDatesInTheFormatsItKnows)
{
    // A fixed moment keeps the results independent of the clock.
    const QDateTime now({2024, 3, 7}, {19, 5, 8});
    EXPECT_EQ(todayString("YYYY-MM-DD", now), "2024-03-07");
    EXPECT_EQ(todayString("Y-m-d", now), "2024-03-07");
    EXPECT_EQ(todayString("Y-m-d H:i:s", now), "2024-03-07 19:05:08");
    EXPECT_EQ(dateString("YYYYMMDD_HHIISS", now), "20240307_190508");
    EXPECT_FALSE(todayString("d.m.Y") || dateString("Y-m-d"));
}

TEST(StringUtils, TrimsAndReplaces)
{
    EXPECT_EQ(trim("xxaxbxx", "x"), "axb");
    EXPECT_EQ(trim("xxx", "x"), "");
    EXPECT_EQ(trim("abc", ""), "abc");
    // Only the first character of "xy" counts: trimming both characters would leave "ax", and
    // trimming the whole string would change nothing.
    EXPECT_EQ(trimFront("xxyax", "xy"), "yax");
    // The replacement contains the searched text, so it must not be searched again.
    EXPECT_EQ(replace("a.b.c", ".", ".."), "a..b..c");
    EXPECT_EQ(replace("abc", "", "-"), "abc");
}
