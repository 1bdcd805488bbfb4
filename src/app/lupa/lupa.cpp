/*
 * Redraws a disc, built on first use, so that the chosen point of a clip lands in its middle.
 */
#include "app/lupa/lupa.h"

#include "clips/magnifier_clip.h"

namespace app {

void lupa::rysuj_obszar(const Clip& clip, double x, double y)
{
    constexpr double middle = wielkosc_lupy / 2.0;
    if (!m_display)
        m_display = mc->add<clips::MagnifierClip>("display", {}, wielkosc_lupy);
    mc->setVisible(true);
    m_display->capture->fill(Qt::black);
    // With middle at 100, the point (250, 40) shifts the clip by (-150, 60).
    m_display->capture->draw(clip, {middle - x, middle - y});
}

} // namespace app
