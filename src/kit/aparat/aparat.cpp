#include "kit/aparat/aparat.h"

#include "app/lang.h"
#include "kit/communication/connections.h"
#include "platform/camera.h"

#include <algorithm>

namespace kit {

namespace {

using platform::CameraInfo;

constexpr QSize captureSize(1136, 640);
constexpr double captureRate = 30;
constexpr double stillScale = 2;
constexpr QColor stillGround(0xA4, 0, 0);
constexpr int settlingTime = 100; // ms
constexpr double closeInset = 36;

/// The first camera that faces that way, or else the default one.
Ptr<platform::Camera> getCamera(CameraInfo::Position position)
{
    auto& cameras = *platform::services().cameras;
    const auto all = cameras.list();
    const auto found = std::ranges::find(all, position, &CameraInfo::position);
    return cameras.open(found == all.end() ? QString() : found->name);
}

} // namespace

aparat::aparat(std::string_view eventType) : protokol_ekranu(eventType, {100, 100})
{
    przemianuj_na_link(bt_shot, bt_x);
    ustaw_scene();
}

void aparat::wlacz_kamere()
{
    // Looked for at each start until there is one: it may have been plugged in, or the cameras' own code
    // reinstalled, since the last.
    if (!m_camera)
        m_camera = getCamera(CameraInfo::Position::Back);
    if (!m_camera) {
        // Camera not detected, or the program's own code for cameras cannot be loaded
        const bool usable = platform::services().cameras->usable();
        alert_connection::set_alert(app::lang.sciany[26], app::lang.sciany[usable ? 27 : 43]);
        wylacz_kamere();
        return;
    }
    dropPicture();
    m_camera->setMode(captureSize, captureRate);
    buildPicture();
    ustaw_scene();
    if (!std::exchange(m_startedBefore, true))
        platform::after(settlingTime, this, [this] { ustaw_scene(); });
}

void aparat::buildPicture()
{
    m_picture = m_cameraLayer->add("picture");
    const auto holder = m_picture->add("holder");
    holder->setScale(stillScale);
    m_video = holder->add<platform::Video>("video", {}, m_camera);
    m_video->setRotation(90);
    m_video->listen(event::resize, this, &aparat::layOutPicture);
}

void aparat::dropPicture()
{
    metody::wyczysc_obiekt(*m_cameraLayer);
    m_picture.reset();
    m_video.reset();
}

void aparat::stageChanged()
{
    if (!onStage())
        dropPicture();
}

void aparat::ustaw_scene()
{
    mc_tlo->setSize(szerokosc_sceny, wysokosc_sceny);
    mc_tlo_2->setWidth(szerokosc_sceny);
    mc_tlo_2->setY(wysokosc_sceny - mc_tlo_2->height());
    metody::centreAcross(*bt_shot, szerokosc_sceny);
    bt_shot->setY(metody::round(mc_tlo_2->y() + (mc_tlo_2->height() - bt_shot->height()) / 2));
    bt_x->setPosition({metody::round(szerokosc_sceny - closeInset - bt_x->width()),
                       metody::round(wysokosc_sceny - closeInset - bt_x->height())});
    layOutPicture();
}

void aparat::layOutPicture()
{
    if (!m_picture)
        return;
    m_video->setX(m_video->width()); // The quarter turn has swung it to the left of its origin.
    m_picture->setScale(szerokosc_sceny / m_picture->extent().width());
}

void aparat::events(const Event& event)
{
    if (event.from(bt_shot) && m_picture)
        shoot();
    else if (event.from(bt_x))
        wylacz_kamere();
}

void aparat::shoot()
{
    const auto photo = std::make_shared<Clip>();
    const auto still =
        photo->add<platform::Bitmap>("still", {}, m_picture->extent().size().toSize(), stillGround);
    still->draw(*m_picture);
    still->setCached(true); // It is about to be panned.
    handOver(word::zrobiono_zdjecie, {photo});
    wylacz_kamere();
}

} // namespace kit
