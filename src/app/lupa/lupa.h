#pragma once

#include "platform/base/protokol_ekranu.h"
#include "platform/clip.h"

namespace clips {
class MagnifierClip;
}

namespace app {

/// The magnifier: a disc that shows the photo around a dragged point at three times the photo's own
/// pixels, whatever the zoom. Its position is its centre, and it reports nothing.
class lupa final : public platform::protokol_ekranu<platform::Clip> {
public:
    static constexpr int wielkosc_lupy = 200;

    explicit lupa(std::string_view eventType) : protokol_ekranu(eventType, {1200, 900}) {}

    /// Shows the magnifier on a point of the clip's own coordinates. What lies outside the clip is black.
    void rysuj_obszar(const Clip& clip, double x, double y);
    void wylacz_lupe() { mc->setVisible(false); }

private:
    const platform::Ptr<Clip> mc = add("mc");
    platform::Ptr<clips::MagnifierClip> m_display; ///< Built when it is first needed.
};

} // namespace app
