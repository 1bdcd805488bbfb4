/*
 * Checks the helpers in metody that scale a clip, centre it and open an address, each on its own
 * and with boxes on a stage where one is needed.
 */
#include "app/metody_display.h"
#include "platform/shapes.h"
#include "support/driver.h"

#include <gmock/gmock.h>

using namespace app;

TEST(DisplayHelpers, ShrinkAClipIntoItsLimitsButNeverEnlargeIt)
{
    // Each row gives size, limits and result. A limit of 0 does not count. Of two limits the
    // tighter one decides: 100 by 40 allows factors of 0.5 and 0.4, so 200 by 100 becomes 80 by
    // 40. Sizes are rounded, 66.7 to 67, and a clip without height stays as it is.
    const std::tuple<QSizeF, QSizeF, QSizeF> cases[] = {
        {{200, 100}, {100, 0}, {100, 50}}, {{200, 100}, {0, 40}, {80, 40}},
        {{200, 100}, {100, 40}, {80, 40}}, {{300, 100}, {200, 90}, {200, 67}},
        {{50, 20}, {100, 100}, {50, 20}},  {{200, 0}, {100, 100}, {200, 0}},
    };
    const support::Driver user;
    for (const auto& [size, limits, expected] : cases) {
        const auto box = user.stage->add<platform::Box>("box", {}, size);
        metody::skaluj_mc(*box, limits.width(), limits.height());
        EXPECT_EQ(box->width(), expected.width());
        EXPECT_EQ(box->height(), expected.height());
    }
}

TEST(DisplayHelpers, CentreOnWholeUnitsAndNeverAboveTheTop)
{
    const support::Driver user;
    const auto box = user.stage->add<platform::Box>("box", {}, QSizeF(101, 101));
    // (200 - 101) / 2 = 49.5 becomes 50. In a room of 50 the result is -25.5, which becomes -25
    // across but 0 down.
    for (const auto& [room, position] : {std::pair(200, QPointF(50, 50)), {50, {-25, 0}}}) {
        metody::centreAcross(*box, room);
        metody::centreDown(*box, room);
        EXPECT_EQ(box->position(), position);
    }
}

TEST(DisplayHelpers, OpenAnAddressInTheBrowser)
{
    const support::Driver user;
    metody::idz_do("https://mirovel.example/?a=1%2B2");
    EXPECT_THAT(user.desktop->opened, testing::ElementsAre(QUrl("https://mirovel.example/?a=1%2B2")));
}
