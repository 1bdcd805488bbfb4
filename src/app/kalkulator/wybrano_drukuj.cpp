// The part of the shell that builds the report and hands it to the print preview.

#include "app/calcData/materialy_baza.h"
#include "app/kalkulator/kalkulator.h"
#include "app/kalkulator/report/report.h"
#include "app/kalkulator/sciany/sciany.h"
#include "kit/drukuj/drukuj.h"

namespace app {

void kalkulator::wybrano_drukuj()
{
    data.f_param = Modal::PrintPreview;
    d_n = zwroc_naglowek_drukowania();
    Report report =
        buildReport(*o_sciany->get_dane().dane_arr, materialy_baza::nameAt(data.wybrany_material),
                    data.wybrana_grubosc, data.print_wyniki.value_or(std::vector<wspolczynnik_epd_rekord>()));
    d = std::make_shared<kit::lista_sekcji>(1, std::move(report.section));

    uruchom_drukowanie(1);
    // The first opening gives a new preview's scroll view the size by which the second centres it.
    o_drukuj->ustaw_strone();
    o_drukuj->ustaw_dane(d, d_n, std::move(report.mail));
    o_drukuj->ustaw_strone();
    o_drukuj->komunikat_stop();
    // Creating the preview has closed it once.
    data.f_param = Modal::PrintPreview;
}

void kalkulator::uruchom_drukowanie(int flag)
{
    metody::wyczysc_obiekt(*scena_drukuj);
    create(o_drukuj, "drukuj");
    o_drukuj->flaga_blokowania_wlaczenia = false;
    if (flag != 0)
        scena_drukuj->addChild(o_drukuj);
    ustaw_scene();
}

Ptr<kit::lista_elementow> kalkulator::zwroc_naglowek_drukowania()
{
    return std::make_shared<kit::lista_elementow>(kit::lista_elementow{
        {.rodzaj = kit::ElementKind::LibraryClip, .xx = -30, .yy = -20, .mc_name = "mc_drukuj_naglowek"}});
}

} // namespace app
