// The half of the shell that turns reports and the Back key into operations.

#include "app/kalkulator/core/dysk.h"
#include "app/kalkulator/help/help.h"
#include "app/kalkulator/hints/hints.h"
#include "app/kalkulator/kalkulator.h"
#include "app/kalkulator/kalkulator_img/kalkulator_img.h"
#include "app/kalkulator/sciany/sciany.h"
#include "app/kalkulator/startowa/startowa.h"
#include "app/kalkulator/top/top.h"
#include "app/kalkulator/windows/windows.h"
#include "app/kalkulator/wynik/wynik.h"
#include "app/kalkulator/wyrazenie/wyrazenie.h"
#include "kit/drukuj/drukuj.h"

namespace app {

// Picks the handler by sender; the handler then reads the word, and any data, from the sender's
// own event_str and event_obj. At most one branch runs. A hints or help report other than wylacz
// matches no branch and changes nothing here.
void kalkulator::events(const Event& event)
{
    if (event.from(o_startowa))
        startScreenReported();
    else if (event.from(o_sciany))
        wallsScreenReported();
    else if (event.from(o_wynik))
        resultsScreenReported();
    else if (event.from(o_wyrazenie))
        expressionEditorReported();
    else if (event.from(o_windows))
        windowsEditorReported();
    else if (event.from(o_kalkulator_img))
        photoToolReported();
    else if (event.from(o_top))
        topBarReported();
    else if (event.from(o_hints) && o_hints->event_str == word::wylacz)
        wylacz_hints();
    else if (event.from(o_help) && o_help->event_str == word::wylacz)
        wylacz_help();
    else if (event.from(o_dysk))
        projectStoreReported();
    // Comes last, so that the top bar is set after the handler has switched screens or closed an
    // editor.
    o_top->ustaw_stan();
}

void kalkulator::startScreenReported()
{
    const auto said = o_startowa->event_str;
    if (said == word::wywolaj_zmiane_lang) {
        ustaw_lang();
    } else if (said == word::otworz_projekt) {
        otworz_kalkulacje();
    } else if (said == word::dodaj_sciane) {
        // The walls screen is brought up before it is told anything, since o_sciany need not exist
        // while the start screen is showing.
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
    } else if (said == word::uruchom_help) {
        // The word decides which type is taken out of event_obj. std::get throws if the two
        // disagree, so a new word in the walls screen needs the matching data set with it.
        uruchom_help(std::get<HelpRequest>(o_sciany->event_obj).nr);
    } else if (said == word::uruchom_define_window) {
        // This refers into the walls screen's event_obj and is not a copy, so that screen must not
        // make another report before the last use below. The editor is opened first and then given
        // its values; ustaw_startowo runs once both are in place.
        const auto& request = std::get<WindowsRequest>(o_sciany->event_obj);
        uruchom_edytor_windows();
        o_windows->ustaw_wartosc_k(request.k);
        o_windows->ustaw_windows_arr(request.windows_arr);
        o_windows->ustaw_startowo();
    } else if (said == word::uruchom_edytor_wyrazenia) {
        const auto& request = std::get<WallExpression>(o_sciany->event_obj);
        uruchom_edytor_wyrazen();
        o_wyrazenie->ustaw_wartosc_k(request.k);
        o_wyrazenie->ustaw_wartosc_wyrazenia(request.wyrazenie_str);
    } else if (said == word::uruchom_edytor_kalkulator_img) {
        const auto& request = std::get<PhotoRequest>(o_sciany->event_obj);
        uruchom_edytor_kalkulator_img(request.tryb, request.k_img_tab, request.k_img_tab_mc);
    }
}

void kalkulator::expressionEditorReported()
{
    const auto said = o_wyrazenie->event_str;
    if (said == word::wybrano_ok) {
        // The three names refer into the editor's event_obj. The walls screen therefore takes the
        // values before the editor is closed.
        const auto& [k, expression, value] = o_wyrazenie->event_obj;
        o_sciany->ustaw_wyrazenie(k, expression, value);
        wylacz_edytor_wyrazen();
    } else if (said == word::wybrano_anuluj) {
        // Cancelling passes no expression on, so the walls screen keeps the one it had.
        o_sciany->ustaw_focus();
        wylacz_edytor_wyrazen();
    }
}

void kalkulator::windowsEditorReported()
{
    const auto said = o_windows->event_str;
    if (said == word::wybrano_ok) {
        o_sciany->ustaw_windows(o_windows->event_obj.k, o_windows->event_obj.dane_arr);
        wylacz_edytor_windows();
    } else if (said == word::wybrano_anuluj) {
        wylacz_edytor_windows();
    }
}

void kalkulator::photoToolReported()
{
    const auto said = o_kalkulator_img->event_str;
    if (said == word::uruchom_hint) {
        // These are copies, unlike the references bound for wybrano_ok below. A hint also leaves
        // the photo tool open, while both other words close it.
        const auto [nr, forced] = std::get<HintRequest>(o_kalkulator_img->event_obj);
        uruchom_hint(nr, forced);
    } else if (said == word::wybrano_ok) {
        const auto& [k, area, measurements, photos] = std::get<PhotoAnswer>(o_kalkulator_img->event_obj);
        o_sciany->ustaw_dane_kalkulator_img(k, area, measurements, photos);
        wylacz_edytor_kalkulator_img();
    } else if (said == word::wybrano_anuluj) {
        wylacz_edytor_kalkulator_img();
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
    else if (said == word::bt_zapisz)
        zapisz_kalkulacje();
    else if (said == word::bt_otworz)
        otworz_kalkulacje();
}

void kalkulator::projectStoreReported()
{
    // The screen is switched only once a project has been loaded; until this word arrives, the
    // user stays where the opening was asked for.
    if (o_dysk->event_str == word::wgrano_projekt) {
        uruchom(screen::sciany);
        o_sciany->set_dane(std::get<OpenedProject>(o_dysk->event_obj).d);
    }
}

void kalkulator::wyczysc_kalkulacje()
{
    uruchom(screen::sciany);
    o_sciany->wyczysc_kalkulacje();
}

void kalkulator::zapisz_kalkulacje()
{
    // From the start screen that is a project without walls.
    create(o_sciany, "sciany");
    // The kind is set before the export, and likewise before the import in otworz_kalkulacje, so
    // neither depends on what o_dysk was last used for.
    o_dysk->ustaw_rodzaj_danych(DataKind::Project);
    o_dysk->eksportuj_dane(o_sciany->get_dane());
}

void kalkulator::otworz_kalkulacje()
{
    // With a user id set, opening does nothing. The start screen and the top bar both come through
    // here, so one check covers them.
    if (!data.id_user.isEmpty())
        return;
    o_dysk->ustaw_rodzaj_danych(DataKind::Project);
    o_dysk->importuj_dane();
}

// Back asks about leaving only on the walls screen with nothing open over it. On the results
// screen with the print preview open, it closes just the preview. All other cases lead to the
// walls screen, so from the start screen it takes one Back to get there and a second one to be
// asked. The walls screen with something open over it also falls into that last case.
void kalkulator::keyboard_down(const Event& event)
{
    if (event.key != platform::Key::Back)
        return;
    if (data.aktualny_param == screen::sciany && data.f_param == Modal::None) {
        askToExit();
    } else if (data.aktualny_param == screen::wynik && data.f_param == Modal::PrintPreview) {
        o_drukuj->wylacz();
    } else {
        uruchom(screen::sciany);
    }
}

void kalkulator::askToExit()
{
    // Quitting gives up a print that the print system has not answered yet.
    const QString printing = o_drukuj && o_drukuj->printing() ? lang.txt[137] + "<br>" : QString();
    // Only confirming has an effect; the other two callbacks are f_empty. The printing line is
    // empty, with its line break left out, unless a print is under way.
    confirm_connection::set_confirm(zamknij_aplikacjie_confirmed, f_empty, f_empty, lang.txt[15],
                                    lang.communication[4] + "<br>" + printing + lang.communication[5]);
}

// Passed to set_confirm by its bare name, which works only for a static member, so it has no
// kalkulator object to use.
void kalkulator::zamknij_aplikacjie_confirmed()
{
    platform::services().desktop->exit();
}

} // namespace app
