#pragma once

#include "app/kalkulator/screen.h"
#include "clips/shell_clips.h"
#include "kit/drukuj/druk_records.h"

namespace kit {
class alert;
class chmurka;
class confirm;
class drukuj;
class komunikat;
} // namespace kit

namespace app {

class dysk;
class footer;
class help;
class hints;
class kalkulator_img;
class sciany;
class startowa;
class top;
class wynik;
class windows;
class wyrazenie;

/// The application's shell and the root of its display. It holds the layers, creates each screen, editor
/// and overlay on first use and keeps it, maps the window onto the logical stage, and routes what they
/// report (router.cpp).
class kalkulator final : public clips::ShellClip {
public:
    kalkulator();

    /// One layout pass: the logical stage is 640 wide and at least 1136 high, and grows to fill the window.
    void ustaw_scene();
    void ustaw_lang();
    /// Shows the screen of that name, closing the editors and the photo tool. A name that no screen has
    /// leaves only the top bar. No screen takes parameters.
    void uruchom(std::string_view name, const QVariantMap& parameters = {});

    // The editors of the wall form. The router hands them their data once they are open.
    void uruchom_edytor_wyrazen();
    void wylacz_edytor_wyrazen();
    void uruchom_edytor_windows();
    void wylacz_edytor_windows();

    void uruchom_help(int nr);
    void wylacz_help();
    /// Shows the hint page if hints are switched on or `f` forces it; any page before it goes in any case.
    void uruchom_hint(int nr, bool f);
    void wylacz_hints();

    void uruchom_edytor_kalkulator_img(PhotoMode tryb, const std::vector<zdjecie_rekord>& k_img_tab,
                                       const std::vector<foto_rekord>& k_img_tab_mc);
    void wylacz_edytor_kalkulator_img();

    /// The window, in pixels.
    double szerokosc_sceny = 640;
    double wysokosc_sceny = 960;

private:
    /// Creates the object unless it exists, and tells whether it did. Its reports go to the router.
    template <class Hosted>
    bool create(Ptr<Hosted>& object, const char* name)
    {
        if (object)
            return false;
        object = std::make_shared<Hosted>(std::string(name) + "_event");
        if constexpr (std::is_base_of_v<Clip, Hosted>)
            object->setName(name);
        object->listen(object->event_name(), this, &kalkulator::events);
        return true;
    }

    /// Likewise; a new object gets the size of the stage at once.
    template <class Hosted>
    void createLaidOut(Ptr<Hosted>& object, const char* name)
    {
        if (create(object, name))
            ustaw_scene();
    }

    /// Builds the dialog on that layer, laid out, when it is first raised; null once the shell is gone.
    template <class Dialog>
    std::function<Ptr<Dialog>()> dialogOnDemand(Ptr<Dialog>& dialog, const Ptr<Clip>& layer, const char* name)
    {
        return [this, &dialog, layer = std::weak_ptr(layer), name]() -> Ptr<Dialog> {
            const auto host = layer.lock();
            if (host && !dialog) {
                dialog = host->template add<Dialog>(name, {}, std::string(name) + "_event");
                ustaw_scene();
            }
            return host ? dialog : nullptr;
        };
    }

    void windowResized();
    void main_mouse_up();
    void paintBeneathPhotoTool(bool painted);

    // The report (wybrano_drukuj.cpp)
    void wybrano_drukuj();
    /// Readies the print preview for its next opening; with a flag of 0 it is left off its layer.
    void uruchom_drukowanie(int flag);
    static Ptr<kit::lista_elementow> zwroc_naglowek_drukowania();

    // The router
    void events(const Event& event);
    void startScreenReported();
    void wallsScreenReported();
    void resultsScreenReported();
    void expressionEditorReported();
    void windowsEditorReported();
    void photoToolReported();
    void topBarReported();
    void projectStoreReported();
    void wyczysc_kalkulacje();
    void zapisz_kalkulacje();
    void otworz_kalkulacje();
    void keyboard_down(const Event& event);
    /// The exit question, which the Back key raises on the list of walls and closing the window anywhere.
    void askToExit();
    static void zamknij_aplikacjie_confirmed();
    static void f_empty() {}

    // The layers, bottom to top
    const Ptr<Clip> mc = add("mc");
    const Ptr<Clip> scena_sciany = mc->add("scena_sciany");
    const Ptr<Clip> scena_wynik = mc->add("scena_wynik");
    const Ptr<Clip> scena_startowa = mc->add("scena_startowa");
    const Ptr<Clip> scena_top = mc->add("scena_top");
    const Ptr<Clip> scena_footer = mc->add("scena_footer");
    const Ptr<Clip> scena_wyrazenie = mc->add("scena_wyrazenie");
    const Ptr<Clip> scena_kalkulator_img = mc->add("scena_kalkulator_img");
    const Ptr<Clip> scena_windows = mc->add("scena_windows");
    const Ptr<Clip> scena_help = mc->add("scena_help");
    const Ptr<Clip> scena_hints = mc->add("scena_hints");
    const Ptr<Clip> scena_drukuj = add("scena_drukuj");
    const Ptr<Clip> m_dropDownLayer = add("drop_down_layer");
    const Ptr<Clip> scena_komunikat = add("scena_komunikat");
    const Ptr<Clip> scena_alert = add("scena_alert");
    const Ptr<Clip> scena_confirm = add("scena_confirm");
    const Ptr<Clip> scena_chmurka = add("scena_chmurka");

    // Created at start-up
    Ptr<dysk> o_dysk;
    Ptr<top> o_top;
    Ptr<footer> o_footer;
    Ptr<kit::komunikat> o_komunikat;
    Ptr<kit::alert> o_alert;
    Ptr<kit::confirm> o_confirm;
    Ptr<kit::chmurka> o_chmurka;

    // Created on first use
    Ptr<startowa> o_startowa;
    Ptr<sciany> o_sciany;
    Ptr<wynik> o_wynik;
    Ptr<wyrazenie> o_wyrazenie;
    Ptr<windows> o_windows;
    Ptr<kalkulator_img> o_kalkulator_img;
    Ptr<help> o_help;
    Ptr<hints> o_hints;
    Ptr<kit::drukuj> o_drukuj;

    // The last report's body and page header
    Ptr<kit::lista_sekcji> d;
    Ptr<kit::lista_elementow> d_n;
};

} // namespace app
