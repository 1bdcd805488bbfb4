/*
 * Builds the shell, switches its screens and modal layers and fits them to the window. To open an
 * editor, its layer is emptied, its object is created on first use and then put there; closing
 * only empties the layer, so the object stays for the next time. The mark data.f_param names the
 * open modal and is set after the closing call, which resets it. A window size is turned into a
 * logical size for the layout, and one scale maps that back to pixels.
 */
#include "app/kalkulator/kalkulator.h"

#include "app/kalkulator/core/dysk.h"
#include "app/kalkulator/footer/footer.h"
#include "app/kalkulator/help/help.h"
#include "app/kalkulator/hints/hints.h"
#include "app/kalkulator/kalkulator_img/kalkulator_img.h"
#include "app/kalkulator/sciany/sciany.h"
#include "app/kalkulator/startowa/startowa.h"
#include "app/kalkulator/top/top.h"
#include "app/kalkulator/windows/windows.h"
#include "app/kalkulator/wynik/wynik.h"
#include "app/kalkulator/wyrazenie/wyrazenie.h"
#include "kit/communication/dialogs.h"
#include "kit/drukuj/drukuj.h"
#include "platform/stage.h"

namespace app {

namespace {

constexpr double footerHeight = 16;

// Keeps the window's ratio while neither side falls below the smallest stage. A ratio of 0.5 gives
// a height of 640 / 0.5 = 1280 and a stage of 640 by 1280; a ratio of 2 would give 320, so the
// height stays 1136 and the width becomes 2272.
QSizeF logicalStage(double windowRatio)
{
    const QSizeF smallest = clips::theme::stageSize;
    const double height = metody::round(smallest.width() / windowRatio);
    if (height >= smallest.height())
        return {smallest.width(), height};
    return {metody::round(smallest.height() * windowRatio), smallest.height()};
}

// Also resets the mark when the layer was already empty, so an opener has to set its own mark
// after this call, not before.
void closeModal(Clip& layer)
{
    data.f_param = Modal::None;
    metody::wyczysc_obiekt(layer);
}

} // namespace

kalkulator::kalkulator()
{
    platform::stage().listen(event::release, this, &kalkulator::main_mouse_up);
    create(o_dysk, "dysk");
    platform::stage().listen(event::keyDown, this, &kalkulator::keyboard_down);
    platform::stage().listen(event::closeAsked, this, &kalkulator::askToExit);

    // Both must exist before uruchom(), since the layout pass uses the top bar and the footer
    // without a check for null.
    create(o_top, "top");
    scena_top->addChild(o_top);
    create(o_footer, "footer");
    kit::select_2::mc = m_dropDownLayer;

    // None shows on the start screen, whose first frame the layout of their buttons would delay.
    komunikat_connection::set_link(dialogOnDemand(o_komunikat, scena_komunikat, "komunikat"));
    alert_connection::set_link(dialogOnDemand(o_alert, scena_alert, "alert"));
    confirm_connection::set_link(dialogOnDemand(o_confirm, scena_confirm, "confirm"));
    kit::chmurka_connection::set_link(dialogOnDemand(o_chmurka, scena_chmurka, "chmurka"));

    uruchom(screen::startowa);
    platform::stage().listen(event::resize, this, &kalkulator::windowResized);
    // The resize event tells of later changes only, so the first size is read here.
    windowResized();
}

void kalkulator::windowResized()
{
    // An empty window keeps the last size, as a width or height of 0 would end in a division by
    // zero in the layout.
    const QSize window = platform::stage().windowSize();
    if (window.isEmpty())
        return;
    szerokosc_sceny = window.width();
    wysokosc_sceny = window.height();
    ustaw_scene();
}

void kalkulator::ustaw_scene()
{
    const QSizeF size = logicalStage(szerokosc_sceny / wysokosc_sceny);
    // Skips what has not been created yet; createLaidOut() runs the pass again for a new object.
    const auto fit = [&](const auto&... hosted) {
        ((hosted ? hosted->fitTo(size.width(), size.height()) : void()), ...);
    };

    mc_tlo->setSize(size.width(), size.height());
    mc_tlo_2->setY(o_top->height());
    mc_tlo_2->setSize(size.width(), size.height() - o_top->height());

    o_top->szerokosc_sceny = size.width();
    o_top->ustaw_scene();
    fit(o_hints, o_drukuj);

    kit::select_2::szerokosc_sceny = size.width();
    kit::select_2::wysokosc_sceny = size.height();
    for (kit::select_2* field : kit::select_2::mc_arr)
        field->ustaw_scene();

    o_footer->setY(size.height() - footerHeight);
    fit(o_footer, o_help);
    fit(o_startowa, o_wynik, o_wyrazenie, o_kalkulator_img, o_windows, o_sciany);
    fit(o_chmurka, o_alert, o_confirm, o_komunikat);

    // One scale serves both axes: a window of 1280 by 2272 has a stage of 640 by 1136 and a scale
    // of 2.
    setScale(szerokosc_sceny / size.width());
}

void kalkulator::ustaw_lang()
{
    if (o_startowa)
        o_startowa->ustaw_lang();
    o_top->ustaw_lang();
    if (o_sciany)
        o_sciany->ustaw_lang();
}

void kalkulator::uruchom(std::string_view name, const QVariantMap& /*parameters*/)
{
    // These layers are emptied whatever the name, so the screen and an editor over it go together,
    // while their objects stay in the shell's members.
    for (const auto& layer :
         {scena_wynik, scena_startowa, scena_wyrazenie, scena_kalkulator_img, scena_windows, scena_sciany})
        metody::wyczysc_obiekt(*layer);
    // The lists open above every screen, and one left open would choose for a screen that did not offer it.
    kit::select_2::zamknij_rozwiniecie();
    paintBeneathPhotoTool(true);
    data.aktualny_param = name;
    // Printing is off unless the results screen turns it on again below.
    o_top->wylacz_wydruk();
    data.f_param = Modal::None;

    if (name == screen::startowa) {
        create(o_startowa, "startowa");
        scena_startowa->addChild(o_startowa);
    } else if (name == screen::sciany) {
        create(o_sciany, "sciany");
        scena_sciany->addChild(o_sciany);
    } else if (name == screen::wynik) {
        // The report is made of the latest run, so a screen that is not new must catch up first.
        if (!create(o_wynik, "wynik"))
            o_wynik->refresh();
        o_top->wlacz_wydruk();
        scena_wynik->addChild(o_wynik);
    }
    o_top->ustaw_stan();
    ustaw_scene();
}

void kalkulator::uruchom_edytor_wyrazen()
{
    wylacz_edytor_wyrazen();
    data.f_param = Modal::Expression;
    createLaidOut(o_wyrazenie, "wyrazenie");
    o_wyrazenie->ustaw_focus();
    scena_wyrazenie->addChild(o_wyrazenie);
}

void kalkulator::wylacz_edytor_wyrazen()
{
    closeModal(*scena_wyrazenie);
}

void kalkulator::uruchom_edytor_windows()
{
    wylacz_edytor_windows();
    data.f_param = Modal::Windows;
    createLaidOut(o_windows, "windows");
    scena_windows->addChild(o_windows);
}

void kalkulator::wylacz_edytor_windows()
{
    closeModal(*scena_windows);
}

void kalkulator::uruchom_help(int nr)
{
    data.f_param = Modal::Help;
    createLaidOut(o_help, "help");
    o_help->ustaw_strone(nr);
    scena_help->addChild(o_help);
}

void kalkulator::wylacz_help()
{
    closeModal(*scena_help);
}

void kalkulator::uruchom_hint(int nr, bool f)
{
    wylacz_hints();
    if (!data.pokazuj_hints && !f)
        return;
    createLaidOut(o_hints, "hints");
    o_hints->ustaw_strone(nr);
    scena_hints->addChild(o_hints);
}

void kalkulator::wylacz_hints()
{
    metody::wyczysc_obiekt(*scena_hints);
}

void kalkulator::uruchom_edytor_kalkulator_img(PhotoMode tryb, const std::vector<zdjecie_rekord>& k_img_tab,
                                               const std::vector<foto_rekord>& k_img_tab_mc)
{
    // The order matters: closing first takes the tool off the stage, which makes it drop its old
    // photos, and the new photos come last, because a record with a picture moves the tool on from
    // the choice that uruchom() has just opened.
    wylacz_edytor_kalkulator_img();
    data.f_param = Modal::PhotoTool;
    createLaidOut(o_kalkulator_img, "kalkulator_img");
    scena_kalkulator_img->addChild(o_kalkulator_img);
    paintBeneathPhotoTool(false);
    o_kalkulator_img->ustaw_tryb(tryb);
    o_kalkulator_img->uruchom(screen::wybor_zdjecia);
    o_kalkulator_img->ustaw_dane_zdjecia(k_img_tab, k_img_tab_mc);
}

void kalkulator::wylacz_edytor_kalkulator_img()
{
    closeModal(*scena_kalkulator_img);
    paintBeneathPhotoTool(true);
}

/// The tool hides all that lies beneath it, and a pan repaints the whole window in every frame.
void kalkulator::paintBeneathPhotoTool(bool painted)
{
    for (Clip* beneath : std::initializer_list<Clip*>{mc_tlo.get(), scena_sciany.get(), scena_top.get()})
        beneath->setAlpha(painted ? 1 : 0);
}

/// Ends a drag wherever the finger is lifted.
void kalkulator::main_mouse_up()
{
    // Each gets the release, whether or not it is the one being dragged, and may not exist yet.
    if (o_kalkulator_img)
        o_kalkulator_img->main_mouse_up();
    if (o_drukuj)
        o_drukuj->main_mouse_up();
    if (o_sciany)
        o_sciany->main_mouse_up();
}

} // namespace app
