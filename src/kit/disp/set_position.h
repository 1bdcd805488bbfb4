#pragma once

#include "kit/metody.h"

namespace platform {
class ScrollPane;
}

namespace kit {

namespace word {
inline constexpr std::string_view zakonczono_przesuwanie = "zakonczono_przesuwanie";
} // namespace word

/// The slide animator: it moves a clip to a target, fast while far away and easing in at the end, or in one
/// jump while the frame rate is low. The slide ends with the first axis that lands, and each axis that lands
/// in that frame is reported, so an owner must bear hearing of one landing several times.
class set_position final : public protokol_ekranu<platform::Dispatcher> {
public:
    /// With a pane, the clip's position stands for the pane's scroll position and drives it.
    set_position(std::string_view eventType, Ptr<Clip> clip, Ptr<platform::ScrollPane> pane = {});

    /// Starts a slide, or redirects the one that runs.
    void przesun_do(double x, double y);

private:
    void advance();

    const Ptr<Clip> m_clip;
    const Ptr<platform::ScrollPane> m_pane;
    QPointF m_target;
    bool m_running = false;
};

} // namespace kit
