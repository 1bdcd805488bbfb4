/*
 * Puts one hint page over the stage. Each change of page rewrites the texts, refreshes the switch
 * and lays everything out again, and a tap on the background or on OK ends in the same report.
 */
#include "app/kalkulator/hints/hints.h"

namespace app {

using clips::theme::margin;

hints::hints(std::string_view eventType) : protokol_ekranu(eventType, {1024, 768})
{
    bt_ok->setCaption(lang.txt[91]); // OK
    // The switch is left out of the links, so using it does not close the overlay.
    przemianuj_na_link(bt_ok, mc_main_click);
    ustaw_scene();
}

void hints::ustaw_strone(int nr)
{
    setFrame(nr);
    txt_2->setMarkup(lang.sciany[20]);
    txt_3->setMarkup(lang.sciany[22]);
    txt_4->setMarkup(lang.sciany[31]);
    mc_part_menu_2->setCaption(lang.sciany[32]); // Open / hide menu
    // The menu hint needs both the outline page and an unset data.f_menu.
    mc_part_menu_2->setVisible(nr == outlinePage && !data.f_menu);
    bt_hints->ustaw_pozycje_bt_hints();
    ustaw_scene();
}

void hints::ustaw_scene()
{
    mc_tlo->setSize(szerokosc_sceny, wysokosc_sceny);
    mc_main_click->setSize(szerokosc_sceny, wysokosc_sceny);
    bt_ok->setPosition(
        {szerokosc_sceny - bt_ok->width() - margin, wysokosc_sceny - bt_ok->height() - margin});
    bt_hints->setY(wysokosc_sceny - bt_hints->height() - margin);
    for (const auto& part :
         std::initializer_list<Ptr<Clip>>{mc_obr_1, mc_obr_2, mc_obr_3, txt_2, txt_3, txt_4})
        metody::centreAcross(*part, szerokosc_sceny);
}

void hints::events(const Event& /*event*/)
{
    report(word::wylacz);
}

} // namespace app
