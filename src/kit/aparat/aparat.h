#pragma once

#include "app/records.h"
#include "clips/kit/camera_clips.h"
#include "kit/metody.h"

namespace platform {
class Camera;
class Video;
} // namespace platform

namespace kit {

namespace word {
inline constexpr std::string_view zrobiono_zdjecie = "zrobiono_zdjecie"; ///< With the still picture.
inline constexpr std::string_view wylacz_kamere = "wylacz_kamere";
} // namespace word

/// The camera view: the live picture above a bar with the shutter and the close button. It only asks to
/// be closed; the camera stops when the owner takes the view off the stage.
class aparat final : public protokol_ekranu<clips::CameraClip, app::foto_rekord> {
public:
    explicit aparat(std::string_view eventType);

    /// Starts the viewfinder. Without a camera it says so and asks to be closed; the next start looks again.
    void wlacz_kamere();
    void wylacz_kamere() { report(word::wylacz_kamere); }
    void ustaw_scene() override;

private:
    void events(const Event& event) override;
    void stageChanged() override;
    void buildPicture();
    void dropPicture();
    void layOutPicture();
    void shoot();

    Ptr<platform::Camera> m_camera; ///< Null until a start finds one.
    const Ptr<Clip> m_cameraLayer = mc->add("camera_layer");
    Ptr<Clip> m_picture; ///< In its own coordinates it is the still: upright, and twice the capture.
    Ptr<platform::Video> m_video;
    bool m_startedBefore = false;
};

} // namespace kit
