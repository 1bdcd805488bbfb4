/*
 * Slides a clip, or a pane's scroll position carried by the clip, towards a target by one step a
 * frame. przesun_do sets the target and starts the run; advance steps each axis by itself and
 * reports the end. When the frame rate drops too far, the slide jumps to its target and
 * data.slowSlides switches later steps to the simpler easing.
 */
#include "kit/disp/set_position.h"

#include "app/data.h"
#include "platform/controls/scroll_pane.h"

namespace kit {

namespace {

using app::data;

constexpr double obszar_predkosci_normalnej = 150;
constexpr double predkosc_normalna = 25;
constexpr double obszar_hamowania = 100;
constexpr double landingBand = 1;
constexpr double easingFactor = 4;
constexpr double shortestStep = 0.3;
constexpr double toleratedRateDrop = 5;

/// Close to the target this can be more than the distance: the clip overshoots and comes back.
double stepLength(double distance)
{
    // From 400 away the first step is 250, then come steps of 25 from 150 down to 100, where 4 *
    // ln(100) gives about 18.
    if (distance > obszar_predkosci_normalnej)
        return distance - obszar_predkosci_normalnej;
    if (distance > obszar_hamowania)
        return predkosc_normalna;
    return data.slowSlides ? distance / 2 : easingFactor * std::log(distance);
}

/// One frame on one axis.
struct Step {
    double position;
    bool landed;
};

Step step(double position, double target)
{
    if (data.fps < data.fps_start - toleratedRateDrop) {
        data.slowSlides = true;
        return {target, true};
    }
    const double way = target - position;
    // An axis already on its target does not count as landing, or it would end the run while the
    // other still travels.
    if (std::abs(way) <= landingBand)
        return {target, way != 0};
    // Just outside the band the logarithm nears 0: at 1.05 it gives about 0.2, so the least step
    // of 0.3 applies.
    return {position + std::copysign(std::max(shortestStep, stepLength(std::abs(way))), way), false};
}

} // namespace

set_position::set_position(std::string_view eventType, Ptr<Clip> clip, Ptr<platform::ScrollPane> pane)
    : protokol_ekranu(eventType), m_clip(std::move(clip)), m_pane(std::move(pane))
{
    platform::everyFrame(this, &set_position::advance);
}

void set_position::przesun_do(double x, double y)
{
    // The pane may have been scrolled since the last slide, so this one starts from where it is
    // now.
    if (m_pane)
        m_clip->setPosition(m_pane->scrollPosition());
    m_target = {x, y};
    m_running = true;
}

void set_position::advance()
{
    if (!m_running)
        return;
    const Step across = step(m_clip->x(), m_target.x());
    const Step down = step(m_clip->y(), m_target.y());
    // A slide to where the clip already stands lands on neither axis, and this is what ends it.
    const bool stoodStill = across.position == m_clip->x() && down.position == m_clip->y();
    m_clip->setPosition({across.position, down.position});
    if (m_pane)
        m_pane->setScrollPosition(m_clip->position());

    const int landings = int(across.landed) + int(down.landed) + int(stoodStill);
    // Set before the reports, so that a slide started by a listener is not switched off again.
    m_running = landings == 0;
    for (int n = 0; n < landings; ++n)
        report(word::zakonczono_przesuwanie);
}

} // namespace kit
