/*
 * Draws a small photo on a white stage, puts the magnifier over it and checks single pixels of the
 * screenshot, counted from the magnifier's centre at 300, 300.
 */
#include "app/lupa/lupa.h"
#include "platform/pictures.h"
#include "platform/shapes.h"
#include "support/driver.h"

#include <gmock/gmock.h>

using namespace support;

TEST(Magnifier, ShowsThePhotosOwnPixelsThreefoldInADiscAndBlackBeyondItsEdge)
{
    Driver user;
    user.stage->add<platform::Box>("ground", {}, QSizeF(640, 1136), platform::BoxStyle{Qt::white});
    const auto photo = std::make_shared<Clip>();
    photo->add<platform::Bitmap>("image", {}, QSize(400, 400), Qt::green);
    photo->add<platform::Bitmap>("spot", {210, 210}, QSize(10, 10), Qt::blue);
    photo->setScale(0.3);
    photo->setPosition({50, 70});
    const auto magnifier = user.stage->add<app::lupa>("lupa", {300, 300}, "lupa_event");
    const auto seenAt = [&](int x, int y) { return user.screenshot().pixelColor(300 + x, 300 + y); };

    // The blue spot covers 210 to 220 of the photo, so about the centre 200 it shows from 30 to 60
    // at threefold size. The photo's own scale of 0.3 plays no part.
    magnifier->rysuj_obszar(*photo, 200, 200);
    EXPECT_EQ(seenAt(27, 27), Qt::green);
    EXPECT_EQ(seenAt(33, 33), Qt::blue);
    EXPECT_EQ(seenAt(57, 57), Qt::blue);
    EXPECT_EQ(seenAt(63, 63), Qt::green);
    EXPECT_GT(seenAt(0, -50).red(), 0) << "the cross-hair";
    EXPECT_LT(seenAt(74, 74).lightness(), 230) << "the shadow";
    EXPECT_EQ(seenAt(-80, -80), Qt::white);

    // With the centre at x 0, the point at -10 lies beyond the photo's left edge.
    magnifier->rysuj_obszar(*photo, 0, 200);
    EXPECT_EQ(seenAt(-10, 40), Qt::black);
    EXPECT_EQ(seenAt(40, 40), Qt::green);

    magnifier->wylacz_lupe();
    EXPECT_EQ(seenAt(40, 40), Qt::white);
}
