/*
 * Sets a stage's icon and, after a repaint, checks that the window has one and that a pixel of its
 * drawing is opaque.
 */
#include "platform/stage.h"
#include "support/driver.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(Stage, TakesItsIconOnceItsFirstFrameIsPainted)
{
    support::Driver user;
    user.repainted();
    user.stage->setIcon("art/app_icon.svg");
    user.repainted();
    const QIcon icon = user.stage->window().windowIcon();
    ASSERT_FALSE(icon.isNull());
    // Drawn from the artwork, whose house is amber.
    EXPECT_EQ(icon.pixmap(128).toImage().pixelColor(64, 100).alpha(), 255);
}
