/*
 * Scrolls a holder of clips behind a mask, with a bar for each direction that appears when the
 * content outgrows the view. The holder's position and the thumbs' positions express the same
 * offset, so whichever of them was moved is clamped first and the other is then derived from it.
 * Presses set flags, enterFrame() does the dragging and fading, and main_mouse_up() ends a drag.
 * An owner has to pass on releases made elsewhere, as the scroller listens just for those on its
 * own parts.
 */
#include "kit/scroll/scroll.h"

#include <algorithm>
#include <cmath>

namespace kit {

using platform::Box;
using platform::BoxStyle;

namespace {
constexpr double czulosc_przewijania = 5; // A longer drag is no tap.
constexpr double mnoznik_scrolla = 5;
constexpr double idleAlpha = 0.2;
constexpr double activeAlpha = 0.7;
// The two alphas must lie a whole number of steps apart, or fade() would swing around its target;
// here it takes ten frames from one to the other.
constexpr double fadeStep = 0.05;
} // namespace

scroll::scroll()
    : protokol_ekranu({}, {100, 40}), m_axes{makeAxis(true, "mc_pasek_tlo", "mc_pasek"),
                                             makeAxis(false, "mc_pasek_tlo_p", "mc_pasek_p")}
{
    m_holder->setMask(m_mask);
    listenTo(*m_holder, event::press);
    listenTo(*m_holder, event::release);
    listenTo(*this, event::wheel);
    platform::everyFrame(this, &scroll::enterFrame);
    // Makes the filler that ustaw_scene() goes on to size, so it has to run first.
    wyczysc_elementy();
    ustaw_scene();
}

scroll::Axis scroll::makeAxis(bool vertical, const char* trackName, const char* thumbName)
{
    const auto addPart = [this](const char* name, QColor color) {
        auto part = add<Box>(name, {}, QSizeF(szerokosc_pasek, szerokosc_pasek), BoxStyle{color});
        part->setAlpha(idleAlpha);
        metody::przemianuj_na_link(*part, this, &scroll::events);
        for (const auto type : {event::rollOver, event::rollOut, event::press, event::release})
            listenTo(*part, type);
        return part;
    };
    // Braces evaluate from left to right, so the track is added first and the thumb lies over it.
    return {vertical, addPart(trackName, QColor(0x88, 0x88, 0x88)), addPart(thumbName, Qt::black), idleAlpha};
}

void scroll::dodaj_element(const Ptr<Clip>& clip)
{
    m_content->addChild(clip);
    aktualizuj_pasek();
}

void scroll::wyczysc_elementy()
{
    metody::wyczysc_obiekt(*m_holder);
    metody::wyczysc_obiekt(*m_content);
    // The filler lets a drag start between two clips; the anchor makes a gap before the first one count.
    m_filler = m_holder->add<Box>("filler");
    m_content->add<Box>("anchor", {}, QSizeF(1, 1));
    m_holder->addChild(m_content);
}

void scroll::ustaw_scene()
{
    m_mask->setSize(szerokosc_sceny, wysokosc_sceny);
    const double thumbInset = (szerokosc_pasek_tlo - szerokosc_pasek) / 2;
    const auto& [down, across] = m_axes;
    down.track->setWidth(szerokosc_pasek_tlo);
    down.track->setX(szerokosc_sceny - szerokosc_pasek_tlo);
    down.thumb->setWidth(szerokosc_pasek);
    down.thumb->setX(down.track->x() + thumbInset);
    across.track->setHeight(szerokosc_pasek_tlo);
    across.track->setY(wysokosc_sceny - szerokosc_pasek_tlo);
    across.thumb->setHeight(szerokosc_pasek);
    across.thumb->setY(across.track->y() + thumbInset);

    // The filler must shrink with the content first, or the view would be clamped to the old extent.
    aktualizuj_pasek();
    clamp();
    ustaw_pozycje_paska();
}

void scroll::aktualizuj_pasek()
{
    m_filler->setSize(std::max(szerokosc_sceny, m_content->width()) - szerokosc_pasek_tlo,
                      m_content->height());
    for (const Axis& axis : m_axes) {
        const double view = viewLength(axis);
        // A view of 400 over content of 1200 gives a ratio of 3: the track is 400 long and the
        // thumb 133.3. At 1 or less there is nothing to scroll and the bar hides.
        const double ratio = axis.length(*m_holder) / view;
        axis.resize(*axis.track, view);
        // A hidden thumb longer than its track would still count in the scroller's own size.
        axis.resize(*axis.thumb, view / std::max(1.0, ratio));
        axis.track->setVisible(ratio > 1);
        axis.thumb->setVisible(ratio > 1);
    }
    ustaw_pozycje_paska();
}

void scroll::ustaw_pozycje_paska()
{
    for (const Axis& axis : m_axes) {
        const double track = axis.length(*axis.track);
        const double content = axis.length(*m_holder);
        // With a track of 400 and content of 1200, a holder at -300 puts the thumb at 100, and
        // ustaw_pozycje_mc() turns 100 back into -300. A length of 0 leaves the position alone, as
        // it would lead to a division by zero here or there.
        if (track != 0 && content != 0)
            axis.place(*axis.thumb, -axis.along(m_holder->position()) * (track / content));
    }
}

void scroll::ustaw_pozycje_mc()
{
    for (const Axis& axis : m_axes) {
        const double track = axis.length(*axis.track);
        const double content = axis.length(*m_holder);
        if (track != 0 && content != 0)
            axis.place(*m_holder, -axis.along(axis.thumb->position()) / (track / content));
    }
}

void scroll::main_mouse_up()
{
    m_contentDragged = false;
    for (Axis& axis : m_axes) {
        axis.thumbDragged = false;
        // A bar still under the pointer stays bright until the pointer leaves it.
        if (!axis.hovered)
            axis.targetAlpha = idleAlpha;
    }
    m_holder->setChildrenInteractive(true);
}

void scroll::events(const Event& event)
{
    if (event.type == event::press) {
        pressed(event);
    } else if (event.type == event::release) {
        main_mouse_up();
    } else if (event.type == event::rollOver || event.type == event::rollOut) {
        hoverChanged(event);
    } else if (event.type == event::wheel) {
        m_holder->setY(m_holder->y() + event.wheelDelta * mnoznik_scrolla);
        clamp();
        ustaw_pozycje_paska();
    }
}

void scroll::pressed(const Event& press)
{
    for (Axis& axis : m_axes) {
        if (press.from(axis.thumb)) {
            axis.thumbDragged = true;
            axis.targetAlpha = activeAlpha;
            // The distance from the thumb's corner to the pointer, so that subtracting it later
            // gives the new position. Pressed at 120 with the thumb at 100, it is 20, and a
            // pointer at 150 moves the thumb to 130.
            m_grab = pointer() - axis.thumb->position();
            return;
        }
    }
    m_contentDragged = true;
    m_offsetAtPress = m_holder->position();
    m_grab = m_holder->pointer();
    for (Axis& axis : m_axes)
        axis.targetAlpha = activeAlpha;
}

void scroll::hoverChanged(const Event& event)
{
    for (Axis& axis : m_axes) {
        if (!event.from(axis.track) && !event.from(axis.thumb))
            continue;
        axis.hovered = event.type == event::rollOver;
        // During a drag the hover is just recorded; main_mouse_up() makes use of it at the end.
        if (!m_contentDragged && !axis.thumbDragged)
            axis.targetAlpha = axis.hovered ? activeAlpha : idleAlpha;
    }
}

void scroll::enterFrame()
{
    for (const Axis& axis : m_axes) {
        if (axis.thumbDragged)
            dragThumb(axis);
        if (m_contentDragged)
            dragContent(axis);
        fade(axis);
    }
}

void scroll::dragThumb(const Axis& axis)
{
    axis.place(*axis.thumb, axis.along(pointer() - m_grab));
    clamp();
    ustaw_pozycje_mc();
}

void scroll::dragContent(const Axis& axis)
{
    axis.place(*m_holder, axis.along(pointer() - m_grab));
    clamp();
    ustaw_pozycje_paska();
    // Measured after clamping, so content that cannot move still takes taps. Once switched off,
    // the children stay so until main_mouse_up(), even if the drag returns to its start.
    if (std::abs(axis.along(m_holder->position() - m_offsetAtPress)) > czulosc_przewijania)
        m_holder->setChildrenInteractive(false);
}

void scroll::fade(const Axis& axis)
{
    const double shown = axis.track->alpha();
    if (shown == axis.targetAlpha)
        return;
    // Unrounded steps would pass the target for ever.
    const double alpha = metody::round(shown + std::copysign(fadeStep, axis.targetAlpha - shown), 2);
    axis.track->setAlpha(alpha);
    axis.thumb->setAlpha(alpha);
}

void scroll::clamp()
{
    for (const Axis& axis : m_axes) {
        // Content shorter than the view is held at 0. For 1200 in a view of 400 the holder may go
        // down to -800, which matches the thumb's largest run of 266.7.
        const double lowest = std::min(0.0, viewLength(axis) - axis.length(*m_holder));
        axis.place(*m_holder, std::clamp(axis.along(m_holder->position()), lowest, 0.0));
        const double run = std::max(0.0, axis.length(*axis.track) - axis.length(*axis.thumb));
        axis.place(*axis.thumb, std::clamp(axis.along(axis.thumb->position()), 0.0, run));
    }
}

} // namespace kit
