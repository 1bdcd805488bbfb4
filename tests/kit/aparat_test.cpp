/*
 * Runs the camera view against fake cameras, checking which camera it starts and how a frame sent
 * by it reaches the screen and the photo. Cameras are plugged in before startView, which switches
 * the camera on at once.
 */
#include "kit/aparat/aparat.h"
#include "support/driver.h"

#include <QPainter>

#include <gmock/gmock.h>

using namespace support;
using Position = platform::CameraInfo::Position;
using testing::ElementsAre;

namespace {

Ptr<kit::aparat> startView(Driver& user)
{
    const auto view = user.stage->add<kit::aparat>("aparat", {}, "aparat_event");
    view->wlacz_kamere();
    view->fitTo(640, 1136);
    return view;
}

} // namespace

TEST(CameraView, TakesTheFirstBackCameraOrElseTheDefaultOne)
{
    const struct {
        std::vector<Position> cameras;
        int taken;
    } cases[] = {{{Position::Front, Position::Back, Position::Back}, 1},
                 {{Position::Front, Position::Unknown}, 0}};
    for (const auto& [positions, taken] : cases) {
        Driver user;
        std::vector<Ptr<FakeCamera>> cameras;
        for (const Position position : positions)
            cameras.push_back(user.cameras->plugIn({QString::number(cameras.size()), position}));
        // startView has already switched the camera on once, so this second call must still leave
        // only the chosen one running.
        startView(user)->wlacz_kamere();

        for (const auto& camera : cameras)
            EXPECT_EQ(camera->running(), camera == cameras[taken]);
        // The size asked for is the 640 x 1136 stage on its side, as the camera's frames are
        // turned upright.
        EXPECT_EQ(cameras[taken]->askedSize, QSize(1136, 640));
    }
}

TEST(CameraView, ShootsAnUprightStillOfTwiceTheSizeThatTheCameraDelivers)
{
    Driver user;
    const auto camera = user.cameras->plugIn({"webcam"});
    const auto view = startView(user);
    std::vector<std::string_view> words;
    QImage still;
    view->listen("aparat_event", &user, [&] {
        words.push_back(view->event_str);
        if (view->event_str == kit::word::zrobiono_zdjecie)
            still = static_cast<platform::Bitmap&>(*view->event_obj.mc->children().at(0)).image();
    });

    // Not the size that the camera announced, and on its side: the sky is at the left.
    QImage frame(400, 300, QImage::Format_RGB32);
    // A quarter turn clockwise brings the blue left edge to the top and makes the frame 300 x 400.
    frame.fill(Qt::green);
    QPainter(&frame).fillRect(0, 0, 100, 300, Qt::blue);
    camera->send(frame);
    const QImage seen = user.screenshot();
    EXPECT_EQ(seen.pixelColor(1, 1), Qt::blue);
    // Filling the width scales the upright frame by 640/300, so it ends at 400 × 640/300 = 853.3:
    // green at 850, no longer at 856.
    EXPECT_EQ(seen.pixelColor(638, 850), Qt::green);
    EXPECT_NE(seen.pixelColor(638, 856), Qt::green);

    user.tap("bt_shot");
    EXPECT_THAT(words, ElementsAre("zrobiono_zdjecie", "wylacz_kamere"));
    // Twice the upright 300 x 400, whatever the scale on the screen.
    ASSERT_EQ(still.size(), QSize(600, 800));
    for (const int x : {0, 599}) {
        EXPECT_EQ(still.pixelColor(x, 0), Qt::blue);
        EXPECT_EQ(still.pixelColor(x, 799), Qt::green);
    }
}
