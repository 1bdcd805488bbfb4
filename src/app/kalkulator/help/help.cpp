/*
 * Fills the help pages with text, centres them and turns a tap anywhere into one report.
 */
#include "app/kalkulator/help/help.h"

namespace app {

help::help(std::string_view eventType) : protokol_ekranu(eventType, {1024, 768})
{
    ustaw_strone(1);
    // The overlay itself is the link, so events() need not ask where the tap fell.
    przemianuj_na_link(this);
    ustaw_scene();
}

// Texts are set anew at each call, so a kept overlay follows a change of language.
void help::ustaw_strone(int nr)
{
    setFrame(nr);
    mc_areas->txt_1->setMarkup(lang.help[0]);
    mc_areas->txt_2->setMarkup(lang.help[1]);
    mc_areas->txt_3->setMarkup(lang.help[2]);
    mc_areas->txt_1_4->setMarkup(lang.help[5]);
    mc_areas->txt_1_5->setMarkup(lang.help[6]);
    mc_results->txt_4->setMarkup(lang.help[3]);
    mc_results->txt_5->setMarkup(lang.help[4]); // The disclaimer
}

void help::ustaw_scene()
{
    mc_tlo->setSize(szerokosc_sceny, wysokosc_sceny);
    metody::centreAcross(*mc_areas, szerokosc_sceny);
    metody::centreAcross(*mc_results, szerokosc_sceny);
}

void help::events(const Event& /*event*/)
{
    report(word::wylacz);
}

} // namespace app
