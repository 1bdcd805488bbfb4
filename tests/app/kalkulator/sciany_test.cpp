#include "app/kalkulator/sciany/sciany.h"
#include "support/app_driver.h"

#include <gmock/gmock.h>

using namespace support;
using namespace app;

TEST(WallsScreen, AddsWalls)
{
    AppDriver user;
    user.addWall("0.1");
    user.addWall("0,2");
    EXPECT_EQ(user.text("total_row"), lang.txt[31] + ": " + areaText(0.3));
}
