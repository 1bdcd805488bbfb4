/*
 * Tests the size, lifetime, hit testing and painting of clips. Geometry is read from the clips
 * directly, while painting is judged through a Driver, either by the pixels of a screenshot or by
 * the region repainted since it was last asked. The squares measure 100 by 100 unless resized, so
 * the expected numbers follow from their positions.
 */
#include "platform/frames.h"
#include "platform/pictures.h"
#include "platform/shapes.h"
#include "support/driver.h"

#include <gtest/gtest.h>

using namespace platform;
using support::Driver;

namespace {

// The parent keeps the square alive, so a caller may ignore the returned pointer.
Ptr<Box> addSquare(Clip& parent, const char* name, QPointF position, QColor color = Qt::red)
{
    return parent.add<Box>(name, position, QSizeF(100, 100), BoxStyle{color});
}

} // namespace

TEST(Clip, IsAsLargeAsItsContentAndScalesWhenSized)
{
    const auto clip = std::make_shared<Clip>();
    // An empty clip has no width to scale from, so its scale stays 1.
    clip->setWidth(50);
    EXPECT_EQ(clip->scaleX(), 1);

    const auto inner = clip->add("inner");
    const auto far = addSquare(*inner, "far", {100, 0});
    addSquare(*clip, "hidden", {0, -50})->setVisible(false);
    // Invisible content counts: the hidden square at y = -50 extends the area upwards.
    EXPECT_EQ(clip->extent(), QRectF(0, -50, 200, 150));

    // A box takes the new width as its own instead of scaling, so the clip now reaches 100 + 300 =
    // 400.
    far->setWidth(300);
    EXPECT_EQ(far->scaleX(), 1);
    EXPECT_EQ(clip->width(), 400);

    // The mask spans 50 to 150. It leaves inner's own width alone but limits what inner adds to
    // its parent, which therefore ends at 150.
    inner->setMask(addSquare(*clip, "mask", {50, 0}));
    EXPECT_EQ(inner->width(), 300);
    EXPECT_EQ(clip->width(), 150);

    // The content measures 150 by 150, so 300 by 75 means scales of 2 and 0.5. A quarter turn then
    // swaps width and height.
    clip->setSize(300, 75);
    EXPECT_EQ(QSizeF(clip->scaleX(), clip->scaleY()), QSizeF(2, 0.5));
    clip->setRotation(90);
    EXPECT_EQ(QSizeF(clip->width(), clip->height()), QSizeF(75, 300));

    clip->pin({10, 20}, {500, 600});
    // A NaN coordinate is ignored, so the pinned point stays at its place on the stage.
    clip->setX(qQNaN());
    EXPECT_EQ(clip->toStage({10, 20}), QPointF(500, 600));
}

TEST(Clip, LivesAsLongAsAnybodyHoldsIt)
{
    Driver user;
    auto layer = user.stage->add("layer");
    const auto held = addSquare(*layer, "held", {});
    const std::weak_ptr<Clip> dropped = addSquare(*layer, "dropped", {});

    user.stage->removeChildren();
    // The local pointer would otherwise keep the layer alive, and with it the square that only the
    // layer holds.
    layer.reset();
    EXPECT_TRUE(dropped.expired());
    EXPECT_FALSE(held->onStage());
    EXPECT_NE(user.screenshot().pixelColor(50, 50), Qt::red);

    user.stage->addChild(held);
    EXPECT_EQ(user.screenshot().pixelColor(50, 50), Qt::red);
}

TEST(Clip, IsHitWhereItsShapeIsUnlessHiddenMaskedOrInert)
{
    Driver user;
    const auto under = addSquare(*user.stage, "under", {});
    const auto group = user.stage->add("group");
    const auto line = group->add<Shape>("line");
    // The line reaches 10 to either side of the diagonal, so (50, 55) is on it and (80, 20) is
    // not. It can be hit although its colour is transparent.
    line->drawLine(QPolygonF({{0, 0}, {100, 100}}), Qt::transparent, 20);
    const auto hit = [&](double x, double y) { return user.stage->hitTest({x, y})->name(); };

    EXPECT_EQ(hit(50, 55), "line");
    EXPECT_EQ(hit(80, 20), "under");
    // With its children inert, the group itself is hit wherever their shapes are.
    group->setChildrenInteractive(false);
    EXPECT_EQ(hit(50, 55), "group");
    // The mask covers x from 60 to 160, which cuts off (50, 55) but not (80, 80). The masking
    // square is not hit itself.
    group->setMask(addSquare(*user.stage, "mask", {60, 0}));
    EXPECT_EQ(hit(50, 55), "under");
    EXPECT_EQ(hit(80, 80), "group");
    EXPECT_EQ(hit(80, 20), "under");
    group->setInteractive(false);
    EXPECT_EQ(hit(80, 80), "under");
    group->setInteractive(true);
    line->setVisible(false);
    EXPECT_EQ(hit(80, 80), "under");
    line->setVisible(true);
    // Adding a child again moves it to the front.
    user.stage->addChild(under);
    EXPECT_EQ(hit(80, 80), "under");
}

TEST(Clip, LooksTheSameInTheWindowAndInASnapshot)
{
    Driver user;
    const auto picture = user.stage->add<Frames>("picture");
    addSquare(*picture, "ground", {}, Qt::white);
    picture->onFrames({1}, addSquare(*picture, "first", {}, Qt::green));
    const auto masked = picture->onFrames({2}, addSquare(*picture, "second", {}, Qt::blue));
    const auto mask = addSquare(*picture, "mask", {});
    // The mask is a sibling and does not move with the square. It shows x from 40 to 70, and the
    // square starts at y = 20, so of the four points below only (50, 50) is blue.
    masked->setMask(mask);
    mask->setWidth(30);
    mask->setX(40);
    masked->setY(20);
    picture->setFrame(2);

    const QImage window = user.screenshot();
    // A snapshot ignores the clip's own scale, so the same points match, shifted only by the
    // offset of 10.
    picture->setScale(3);
    Bitmap snapshot({120, 120}, Qt::black);
    snapshot.draw(*picture, {10, 10});
    for (const auto& [point, color] : {std::pair(QPoint(50, 50), Qt::blue),
                                       {{30, 50}, Qt::white},
                                       {{80, 50}, Qt::white},
                                       {{50, 10}, Qt::white}}) {
        EXPECT_EQ(window.pixelColor(point), color);
        EXPECT_EQ(snapshot.image().pixelColor(point + QPoint(10, 10)), color);
    }
    EXPECT_EQ(snapshot.image().pixelColor(5, 5), Qt::black);
}

TEST(Clip, LeavesNoTraceOnceItHasNothingToDraw)
{
    Driver user;
    const auto box = user.stage->add<platform::Box>("box", {}, QSizeF(100, 100), platform::BoxStyle{Qt::red});
    // Takes the first painting out of the count, so that the next call reports only the change.
    user.repainted();
    box->setFill(Qt::transparent);
    EXPECT_TRUE(user.repainted().contains(QPoint(50, 50)));
}

TEST(Clip, HasOnlyWhatChangedRepainted)
{
    Driver user;
    addSquare(*user.stage, "still", {300, 300});
    const auto group = user.stage->add("group");
    addSquare(*group, "moving", {});
    user.repainted();

    // Neither passing frames nor setting a position to its present value may cause a repaint.
    user.frames(10);
    group->setX(0);
    EXPECT_TRUE(user.repainted().isEmpty());

    group->setX(50);
    // Both the old and the new place need painting, 0 to 150 together. The upper bound allows a
    // margin of 10 and keeps the untouched square out.
    const QRect moved = user.repainted().boundingRect();
    EXPECT_TRUE(moved.contains(QRect(0, 0, 150, 100)));
    EXPECT_TRUE(QRect(0, 0, 160, 110).contains(moved));

    user.stage->removeChild(*group);
    EXPECT_TRUE(user.repainted().boundingRect().contains(QRect(50, 0, 100, 100)));
}
