// The half of the shell that turns reports and the Back key into operations.

#include "app/kalkulator/help/help.h"
#include "app/kalkulator/hints/hints.h"
#include "app/kalkulator/kalkulator.h"
#include "app/kalkulator/sciany/sciany.h"
#include "app/kalkulator/startowa/startowa.h"
#include "app/kalkulator/top/top.h"
#include "app/kalkulator/wynik/wynik.h"
#include "kit/drukuj/drukuj.h"

namespace app {

void kalkulator::events(const Event& event)
{
    if (event.from(o_startowa))
        startScreenReported();
    else if (event.from(o_sciany))
        wallsScreenReported();
    else if (event.from(o_wynik))
        resultsScreenReported();
    else if (event.from(o_top))
        topBarReported();
    else if (event.from(o_hints) && o_hints->event_str == word::wylacz)
        wylacz_hints();
    else if (event.from(o_help) && o_help->event_str == word::wylacz)
        wylacz_help();
    o_top->ustaw_stan();
}

void kalkulator::startScreenReported()
{
    const auto said = o_startowa->event_str;
    if (said == word::wywolaj_zmiane_lang) {
        ustaw_lang();
    } else if (said == word::dodaj_sciane) {
        uruchom(screen::sciany);
        o_sciany->dodaj_nowa_sciane();
    } else if (said == word::koniec_animacji || said == word::bt_start) {
        uruchom(screen::sciany);
    }
}

void kalkulator::wallsScreenReported()
{
    const auto said = o_sciany->event_str;
    if (said == word::uruchom_wynik) {
        uruchom(screen::wynik);
        o_wynik->ustaw_dane(wynik::parametersPage);
    }
}

void kalkulator::resultsScreenReported()
{
    if (o_wynik->event_str == word::wybrano_powrot)
        uruchom(screen::sciany);
}

void kalkulator::topBarReported()
{
    const auto said = o_top->event_str;
    if (said == word::drukuj)
        wybrano_drukuj();
    else if (said == word::bt_menu_glowne)
        uruchom(screen::startowa);
    else if (said == word::bt_kalkulator)
        uruchom("kalkulator");
    else if (said == word::bt_nowa)
        wyczysc_kalkulacje();
}

void kalkulator::wyczysc_kalkulacje()
{
    uruchom(screen::sciany);
    o_sciany->wyczysc_kalkulacje();
}

void kalkulator::keyboard_down(const Event& event)
{
    if (event.key != platform::Key::Back)
        return;
    if (data.aktualny_param == screen::sciany && data.f_param == Modal::None) {
        confirm_connection::set_confirm(zamknij_aplikacjie_confirmed, f_empty, f_empty, lang.txt[15],
                                        lang.communication[4] + "<br>" + lang.communication[5]);
    } else if (data.aktualny_param == screen::wynik && data.f_param == Modal::PrintPreview) {
        o_drukuj->wylacz();
    } else {
        uruchom(screen::sciany);
    }
}

void kalkulator::zamknij_aplikacjie_confirmed()
{
    platform::services().desktop->exit();
}

} // namespace app
