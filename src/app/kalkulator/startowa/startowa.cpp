/*
 * Lays out the start screen and turns its two sources of events, the new project button and the
 * language panel, into reports of its own. Other words from the panel are dropped.
 */
#include "app/kalkulator/startowa/startowa.h"

namespace app {

namespace {
constexpr double panelTop = 140;
constexpr double pictureBelowCentre = 60;
constexpr double bottomMargin = 20;
} // namespace

startowa::startowa(std::string_view eventType) : protokol_ekranu(eventType)
{
    przemianuj_na_link(mc_animacja->bt_new_wall_start);
    listenTo(o_language);
    ustaw_lang();
    ustaw_scene();
}

void startowa::ustaw_lang()
{
    mc_animacja->bt_new_wall_start->setCaption(lang.txt[70]); // New project
    o_language->ustaw_lang();
}

void startowa::ustaw_scene()
{
    o_language->setY(panelTop);
    o_language->fitTo(szerokosc_sceny, wysokosc_sceny);
    mc_tlo->setSize(szerokosc_sceny, wysokosc_sceny);
    mc_tlo_2->setSize(szerokosc_sceny, wysokosc_sceny);
    metody::centreAcross(*mc_grafika, szerokosc_sceny);
    // Rounds the centred position first and then moves it down: a picture 300 high on a stage of
    // 800 would start at 250 and is put at 310.
    mc_grafika->setY(metody::round(wysokosc_sceny / 2 - mc_grafika->height() / 2) + pictureBelowCentre);
    metody::centreAcross(*mc_animacja, szerokosc_sceny);
    mc_animacja->setY(wysokosc_sceny - mc_animacja->height() - bottomMargin);
}

void startowa::events(const Event& event)
{
    if (event.from(mc_animacja->bt_new_wall_start))
        report(word::dodaj_sciane);
    else if (event.from(o_language) && o_language->event_str == word::wywolaj_zmiane_lang)
        report(word::wywolaj_zmiane_lang);
}

} // namespace app
