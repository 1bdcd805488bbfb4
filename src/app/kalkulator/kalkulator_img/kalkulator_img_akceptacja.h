#pragma once

#include "app/kalkulator/screen.h"
#include "clips/photo_tool_clips.h"

namespace app {

/// The accept view: shows a photo that has just been taken or chosen, and reports "wybrano_ok" with it or
/// "wybrano_anuluj". It lets go of the photo when it leaves the stage.
class kalkulator_img_akceptacja final : public protokol_ekranu<clips::PhotoAcceptClip, foto_rekord> {
public:
    explicit kalkulator_img_akceptacja(std::string_view eventType);

    /// The photo itself stays unscaled; a wrapper around it is shrunk to the stage.
    void ustaw_zdjecie(const Ptr<Clip>& photo);
    void ustaw_scene() override;

private:
    void events(const Event& event) override;
    void stageChanged() override;

    const Ptr<Clip> m_wrapper = scena_zdjecie->add("wrapper");
    Ptr<Clip> m_photo;
};

} // namespace app
