/*
 * Turns clicks, swipes and knob drags on a sliding panel into reports about the tool, the zoom and
 * the offset. A press on a knob stores where inside it the pointer went down; as long as that is
 * set, each frame moves the knob after the pointer and reports the value, until main_mouse_up
 * clears it. The panel and its tab take turns: one slides out, and the event of that slide sends
 * the other one in. User actions go through the same setters as the owner's calls and add the
 * report themselves.
 */
#include "app/kalkulator/menu_boczne/menu_boczne.h"

namespace app {

namespace {

constexpr double menuTop = 30;
constexpr double suwak_prowadnica_span = 10; // kept free at each end of a track
constexpr double dimmedAlpha = 0.2;

/// The way that a knob can go: its coordinates at the smallest and the largest value.
struct Run {
    // On an upright track from exceeds to, because y grows downwards. The formulas hold either
    // way: with y 100 and height 220 the run goes from 310 to 110, a fraction of 0.25 lies at 260,
    // and 260 gives -50 / -200 = 0.25 again. The two ends must differ, or fractionAt divides by
    // zero.
    double from, to;

    double positionAt(double fraction) const { return from + fraction * (to - from); }
    double fractionAt(double position) const { return std::clamp((position - from) / (to - from), 0.0, 1.0); }
};

Run upwards(const Clip& track)
{
    return {track.y() + track.height() - suwak_prowadnica_span, track.y() + suwak_prowadnica_span};
}

Run rightwards(const Clip& track)
{
    return {track.x() + suwak_prowadnica_span, track.x() + track.width() - suwak_prowadnica_span};
}

void showChosen(clips::ToolButton& button, bool chosen)
{
    button.mc_set->setVisible(chosen);
    button.txt->setColor(chosen ? Qt::black : Qt::white);
}

} // namespace

menu_boczne::menu_boczne(std::string_view eventType) : protokol_ekranu(eventType, {768, 1024})
{
    mc_in->setMask(mc_maska);
    listenTo(*mc_in->bt_schowaj, event::swipe);
    listenTo(*bt_pokaz, event::swipe);
    przemianuj_na_link(mc_in->bt_schowaj, bt_pokaz, mc_in->bt_move, mc_in->bt_delete, mc_in->bt_size_plus,
                       mc_in->bt_size_minus, mc_in->bt_size_reset);
    mc_in->txt_fo->setMarkup(lang.sciany[24]);     // Finger offset
    mc_in->bt_move->setCaption(lang.sciany[41]);   // Add / move point
    mc_in->bt_delete->setCaption(lang.sciany[42]); // Delete point
    bt_pokaz->setX(-bt_pokaz->width());
    data.f_menu = true;
    listenTo(m_panelSlide);
    listenTo(m_tabSlide);

    for (const auto& knob : {mc_in->bt_suwak, mc_in->bt_offset_suwak}) {
        knob->setButton(true);
        listenTo(*knob, event::press);
        knob->listen(event::release, this, &menu_boczne::main_mouse_up);
    }
    // Both calls return at once unless their knob is held, so the frame handler can stay installed
    // for good.
    platform::everyFrame(this, [this] {
        dragZoomKnob();
        dragOffsetKnob();
    });

    ustaw_narzedzie(nr_narzedzia);
    ustaw_pozycje_skali(skala);
    ustaw_pozycje_offset(offset);
    ustaw_scene();
}

void menu_boczne::ustaw_pozycje_skali(double value)
{
    skala = value;
    // Nothing is clamped here, so a value outside the limits puts the knob beyond its run. A scale
    // of 1 between 0.05 and 4 gives 0.95 / 3.95, about 0.24. New limits move the knob only at the
    // next call.
    const double fraction = (skala - skala_min) / (skala_max - skala_min);
    mc_in->bt_suwak->setY(upwards(*mc_in->bt_suwak_tlo).positionAt(fraction));
}

void menu_boczne::ustaw_pozycje_offset(double value)
{
    offset = value;
    const double fraction = (offset - offset_min) / (offset_max - offset_min);
    mc_in->bt_offset_suwak->setX(rightwards(*mc_in->bt_offset_suwak_tlo).positionAt(fraction));
}

void menu_boczne::ustaw_narzedzie(int nr)
{
    nr_narzedzia = nr;
    showChosen(*mc_in->bt_move, nr != ToolChoice::remove);
    showChosen(*mc_in->bt_delete, nr == ToolChoice::remove);
}

void menu_boczne::ustaw_tryb(std::string_view mode)
{
    const double alpha = mode == step::obrys ? 1 : dimmedAlpha;
    mc_in->bt_move->setAlpha(alpha);
    mc_in->bt_delete->setAlpha(alpha);
}

void menu_boczne::main_mouse_up()
{
    d_y.reset();
    d_x.reset();
}

void menu_boczne::ustaw_scene()
{
    mc_in->setY(menuTop);
    mc_maska->setY(menuTop);
    bt_pokaz->setY(menuTop);
}

void menu_boczne::events(const Event& event)
{
    if (event.type == event::click)
        clicked(event);
    else if (event.type == event::swipe)
        swiped(event);
    else if (event.from(mc_in->bt_suwak))
        d_y = mc_in->bt_suwak->pointer().y();
    else if (event.from(mc_in->bt_offset_suwak))
        d_x = mc_in->bt_offset_suwak->pointer().x();
    else if (event.from(m_panelSlide) && !data.f_menu)
        m_tabSlide->przesun_do(0, bt_pokaz->y());
    else if (event.from(m_tabSlide) && data.f_menu)
        m_panelSlide->przesun_do(0, mc_in->y());
}

void menu_boczne::clicked(const Event& event)
{
    if (event.from(mc_in->bt_schowaj))
        hide();
    else if (event.from(bt_pokaz))
        show();
    else if (event.from(mc_in->bt_move))
        chooseTool(ToolChoice::addOrMove);
    else if (event.from(mc_in->bt_delete))
        chooseTool(ToolChoice::remove);
    else if (event.from(mc_in->bt_size_plus))
        stepZoom(skala_krok);
    else if (event.from(mc_in->bt_size_minus))
        stepZoom(-skala_krok);
    else if (event.from(mc_in->bt_size_reset))
        report(word::reset_skali);
}

void menu_boczne::swiped(const Event& event)
{
    if (event.from(mc_in->bt_schowaj) && event.swipeDirection < 0)
        hide();
    else if (event.from(bt_pokaz) && event.swipeDirection > 0)
        show();
}

void menu_boczne::hide()
{
    // Set before the slide starts, because events reads it when the slide reports: the tab follows
    // only if the panel is still meant to be hidden.
    data.f_menu = false;
    m_panelSlide->przesun_do(-mc_in->width(), mc_in->y());
}

void menu_boczne::show()
{
    data.f_menu = true;
    m_tabSlide->przesun_do(-bt_pokaz->width(), bt_pokaz->y());
}

void menu_boczne::chooseTool(int nr)
{
    ustaw_narzedzie(nr);
    report(word::wybrano_narzedzie, ToolChoice{nr});
}

// If skala_min is 5 and skala_max 4, a step from 5 to 5.1 is cut to 4 and then lifted back to 5.
// std::clamp is undefined when its lower bound exceeds the upper one.
void menu_boczne::stepZoom(double step)
{
    // Not std::clamp: the fit scale of a tiny photo lies above the largest zoom.
    ustaw_pozycje_skali(std::max(std::min(skala + step, skala_max), skala_min));
    report(word::zmiana_skali, ZoomChoice{skala});
}

void menu_boczne::dragZoomKnob()
{
    if (!d_y)
        return;
    // Taking off the grip turns the pointer's place in the panel into the knob's own, so the knob
    // does not jump when pressed. With a grip of 12 and the pointer at 272 the knob belongs at
    // 260; at a fraction of 0.25 the scale is 0.05 + 0.25 * 3.95 = 1.0375.
    const double fraction = upwards(*mc_in->bt_suwak_tlo).fractionAt(mc_in->pointer().y() - *d_y);
    ustaw_pozycje_skali(std::lerp(skala_min, skala_max, fraction));
    // Sent on each frame while the knob is held, even if the pointer rests.
    report(word::zmiana_skali, ZoomChoice{skala});
}

void menu_boczne::dragOffsetKnob()
{
    if (!d_x)
        return;
    const double fraction = rightwards(*mc_in->bt_offset_suwak_tlo).fractionAt(mc_in->pointer().x() - *d_x);
    ustaw_pozycje_offset(std::lerp(offset_min, offset_max, fraction));
    report(word::zmiana_offset, OffsetChoice{offset});
}

} // namespace app
