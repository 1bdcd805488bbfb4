/*
 * Drives the photo measuring tool as a user would, through a PhotoDriver. The first test marks a
 * reference of known size on a sample photo, outlines the wall and checks the area, then checks
 * that saving, abandoning and reopening leave the measurement intact. The second follows each
 * photo's bitmap through weak pointers to see when it is released. Both depend on the order of
 * their taps, as each step starts from the screen the last one left.
 */
#include "clips/sample_photo.h"
#include "support/photo_driver.h"

#include <gmock/gmock.h>

using namespace support;
using app::PhotoMode;
using Sample = clips::mc_fotka_01_temp;

namespace {

// Width times the mean of the two heights. A gable 8 wide, 4 at the eaves and 6 at the ridge has 8
// * 4 + 8 * 2 / 2 = 40, the same as 8 * (4 + 6) / 2.
constexpr double trueArea = Sample::wallWidth * (Sample::eavesHeight + Sample::ridgeHeight) / 2;
constexpr double methodsError = 0.02; // on a photo that is taken nearly square-on

/// To the nearest pixel, which is as well as anybody can point.
QPolygonF pixelsOf(QPolygonF places)
{
    for (QPointF& place : places)
        place = Sample::project(place).toPoint();
    return places;
}

/// From the choose screen to the closed outline of the sample's wall.
void measureSample(PhotoDriver& user, const QRectF& reference)
{
    user.chooseSamplePhoto();
    // The wall's y runs upwards, so a rectangle's bottom is the upper side.
    user.placeCorners(pixelsOf(
        QList{reference.bottomLeft(), reference.topLeft(), reference.topRight(), reference.bottomRight()}));
    // Sizes are typed only where the step shows this menu; otherwise the corners alone are
    // accepted.
    if (user.shows("mc_menu_4")) {
        user.fill("ti_znacznik_szerokosc", QString::number(reference.width() * 100));
        user.fill("ti_znacznik_wysokosc", QString::number(reference.height() * 100));
    }
    user.acceptStep();
    user.drawOutline(pixelsOf(Sample::wall()));
}

} // namespace

TEST(MeasuringOnAPhoto, FindsTheSampleWallsAreaWithEitherToolAndRestoresIt)
{
    const struct {
        PhotoMode mode;
        QRectF reference;
        QSize window;
    } cases[] = {
        {PhotoMode::Marker, Sample::marker, {640, 1136}},
        {PhotoMode::Rectangle, Sample::largeWindow, {768, 1024}},
    };
    for (const auto& [mode, reference, window] : cases) {
        PhotoDriver user("bl_en", window);
        user.openTool(mode);
        measureSample(user, reference);
        const QString area = user.shownArea();
        EXPECT_NEAR(area.toDouble(), trueArea, methodsError * trueArea);
        // Kept from before the pinch, to compare with what the reopened tool shows at the end.
        const QStringList shown = user.texts("mc_in_scena");

        user.pinch({400, 500}, 2);
        user.acceptStep();
        EXPECT_EQ(user.text("ti_powierzchnia"), area);
        user.tap("sciana_item/bt_ok");
        EXPECT_TRUE(user.text("wall_row").contains(area));

        // Another wall starts without a photo, and a measurement that is abandoned changes nothing.
        user.openWallForm();
        user.openTool(mode);
        user.choosePhoto(user.photoFile({900, 600}));
        user.back();
        user.fill("ti_powierzchnia", "10");
        user.tap("sciana_item/bt_ok");
        user.tap("bt_edit#0");
        user.openTool(mode);
        // Moves the third corner, so that there is a changed area for the cancel to throw away.
        user.drag("vertex#2", user.belowPixel({700, 800}));
        EXPECT_NE(user.shownArea(), area);
        user.tap("kalkulator_img/bt_anuluj");
        user.tap("confirm/bt_tak");
        EXPECT_EQ(user.text("ti_powierzchnia"), area);

        user.openTool(mode);
        EXPECT_EQ(user.texts("mc_in_scena"), shown);
        // The corner went in rounded to a whole pixel and must come back on that pixel, unmoved by
        // the earlier pinch and drag.
        EXPECT_LT(QLineF(user.pixelUnder("vertex#2"), pixelsOf(Sample::wall())[2]).length(), 1e-6);
    }
}

TEST(MeasuringOnAPhoto, HoldsAPhotoOnceAndOnlyAsLongAsAWallOrTheOpenToolNeedsIt)
{
    PhotoDriver user;
    const auto measureNewPhoto = [&] {
        user.choosePhoto(user.photoFile());
        user.acceptStep();
        user.drawOutline(QList<QPointF>{{500, 500}, {1000, 500}, {1000, 1500}});
        // A weak pointer, since a shared one held here would itself keep the photo alive and
        // defeat the expiry checks.
        return std::weak_ptr(user.find<platform::Bitmap>("image"));
    };
    const auto confirm = [&](const char* button) {
        user.tap(button);
        user.tap("confirm/bt_tak");
    };

    user.openTool();
    const auto abandoned = measureNewPhoto();
    user.back();
    EXPECT_TRUE(abandoned.expired());

    user.openTool();
    const auto replaced = measureNewPhoto();
    user.acceptStep();
    user.openTool();
    EXPECT_EQ(user.find("image"), replaced.lock());
    confirm("bt_zmien_zdjecie");
    const auto stored = measureNewPhoto();
    user.acceptStep();
    // Checked only after the new measurement is accepted, as until then the old one could still be
    // returned to.
    EXPECT_TRUE(replaced.expired());
    EXPECT_TRUE(stored.lock()->image().isDetached()) << "nobody else holds its pixels";

    user.tap("sciana_item/bt_ok");
    user.tap("bt_edit");
    user.openTool();
    // Accepting without a change must keep the stored photo, which then goes only when its wall is
    // deleted.
    user.acceptStep();
    user.tap("sciana_item/bt_ok");
    EXPECT_FALSE(stored.expired());
    confirm("bt_del");
    EXPECT_TRUE(stored.expired());

    user.openWallForm();
    user.openTool();
    const auto cancelled = measureNewPhoto();
    user.acceptStep();
    // The measurement was accepted but its wall never saved, so cancelling the form must release
    // the photo too.
    confirm("sciana_item/bt_anuluj");
    EXPECT_TRUE(cancelled.expired());
}
