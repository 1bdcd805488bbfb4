/*
 * Runs the two pages of the results screen and keeps the wheels of page 1 in step with the choices
 * in `data`. The constructor builds both pages, fills the wheels and then adopts the choices,
 * since a choice can be matched with nothing before the items exist. After that a wheel's change
 * is written to `data` and the engine runs on it, whichever page is showing. Going to page 2 runs
 * the engine too, and the back button returns from there to page 1 or, on page 1, reports to the
 * owner.
 */
#include "app/kalkulator/wynik/wynik.h"

#include "app/calcData/materialy_baza.h"
#include "app/calcData/stacjeMeteorologiczne.h"
#include "app/fizykaBudowli/epd/epd_data.h"
#include "app/thicknesses.h"

namespace app {

namespace {

constexpr double bottomMargin = 20;
constexpr double rightMargin = 15;

// Positions on the wheels
constexpr int presetThickness = 4;
constexpr int presetStation = 1;
constexpr int presetHeatingAge = 2;

void shape(kit::select& wheel, QSizeF size, int fontSize)
{
    wheel.ustaw_szerokosc(size.width());
    wheel.ustaw_wysokosc(size.height());
    wheel.ustaw_wielkosc_czcionki(fontSize);
}

/// Turns the wheel to the choice. Where it has no such item, both go to the preset.
template <class Choice>
void adopt(kit::select& wheel, Choice& choice, int preset)
{
    // A thickness absent from its wheel has no index, so the wheel goes to index 4, its fifth
    // item, and that item's value is written back to the choice. Where the wheel gives no selected
    // item, the choice stays as it is.
    wheel.setSelectedIndex(wheel.indexOf(choice).value_or(preset));
    if (const auto item = wheel.get_selected_data())
        choice = item->data.value<Choice>();
}

} // namespace

wynik::wynik(std::string_view eventType) : protokol_ekranu(eventType)
{
    przemianuj_na_link(bt_powrot, bt_dalej);
    bt_powrot->setCaption(lang.txt[51]);
    bt_dalej->setCaption(lang.txt[77]);
    buildParametersPage();
    buildResultsPage();

    fillWheels();
    adoptChoices();
    selectMaterial(0);
    // Marks the tabs and runs the engine once, so the results exist before any event arrives; it
    // needs the choices that adoptChoices() has already settled.
    ustaw_link(wybrany_link_1, wybrany_link_2);
    ustaw_dane(parametersPage);
    ustaw_scene();
}

void wynik::refresh()
{
    adoptChoices();
    runEngine();
}

void wynik::ustaw_dane(int page)
{
    stan = page;
    mc_in_1->setVisible(page == parametersPage);
    mc_in_2->setVisible(page == resultsPage);
    bt_dalej->setVisible(page == parametersPage);
    txt_results->setText(lang.txt[page == parametersPage ? 76 : 35]); // Parameters, Results
    if (page == resultsPage)
        ustaw_link(wybrany_link_1, wybrany_link_2);
    // Written on each page change, so a text that counted as 0 while it was typed reads 0 from
    // then on.
    mc_in_2->mc_wyniki_fund->ti_fundings->setText(numberText(data.fundings));
    mc_in_2->mc_wyniki_fund->ti_funded_area->setText(numberText(data.funded_area));
}

void wynik::ustaw_scene()
{
    for (const auto& button : {bt_powrot, bt_dalej})
        button->setY(metody::round(wysokosc_sceny - button->height() - bottomMargin));
    bt_dalej->setX(metody::round(szerokosc_sceny - bt_dalej->width() - rightMargin));

    // Both pages are centred as a column of stageWidth: on a scene wider by 100 they start at 50.
    const double left = metody::round(szerokosc_sceny / 2 - clips::theme::stageWidth / 2);
    mc_in_1->setX(left);
    mc_in_2->setX(left);
    txt_results->setX(left + clips::theme::margin);

    mc_tlo->setSize(wysokosc_sceny, wysokosc_sceny);
    mc_tlo_2->setSize(wysokosc_sceny, wysokosc_sceny);
}

void wynik::events(const Event& event)
{
    if (event.from(bt_dalej)) {
        ustaw_dane(resultsPage);
    } else if (event.from(bt_powrot) && stan == resultsPage) {
        ustaw_dane(parametersPage);
    } else if (event.from(bt_powrot)) {
        report(word::wybrano_powrot);
    } else {
        // A wheel may still be gliding when page 2 shows.
        parametersPageEvent(event);
        resultsPageEvent(event);
    }
}

void wynik::buildParametersPage()
{
    auto& page = *mc_in_1;
    page.txt_im->setMarkup(lang.txt[36] + ':'); // Insulation material
    page.txt_cw->setMarkup(lang.txt[34] + ':'); // Cavity width
    page.txt_cs->setMarkup(lang.txt[49] + ':'); // Climate station
    page.txt_ef->show(lang.txt[48] + ':');      // Age of the heating system

    page.sel_stacja_klimatyczna->ustaw_event_name("select_stacja_klimatyczna_event");
    page.sel_eta->ustaw_event_name("select_eta_event");
    for (const auto& wheel : {page.sel_grubosci, page.sel_stacja_klimatyczna, page.sel_eta})
        listenTo(wheel);
    shape(*page.sel_grubosci, {272, 270}, 26);
    shape(*page.sel_stacja_klimatyczna, {252, 270}, 22);
    shape(*page.sel_eta, {302, 220}, 22);

    przemianuj_na_link(page.rb_0, page.rb_1, page.rb_2);
    // One material is on offer.
    page.rb_1->setVisible(false);
    page.rb_2->setVisible(false);
}

void wynik::fillWheels()
{
    auto& page = *mc_in_1;
    page.sel_grubosci->removeAll();
    for (int thickness = thinnest; thickness <= thickest; thickness += thicknessStep)
        page.sel_grubosci->addItem({double(thickness), thicknessText(thickness)});

    page.sel_stacja_klimatyczna->removeAll();
    for (const auto* station : stacjeMeteorologiczne::listaStacjiMeteo())
        page.sel_stacja_klimatyczna->addItem({station->id, station->desc});

    page.sel_eta->removeAll();
    for (const auto& age : epd_data::get_sprawnosci_lista())
        page.sel_eta->addItem({age.id, age.desc});
}

void wynik::adoptChoices()
{
    adopt(*mc_in_1->sel_grubosci, data.wybrana_grubosc, presetThickness);
    adopt(*mc_in_1->sel_stacja_klimatyczna, data.wybrana_stacja_klimatyczna, presetStation);
    adopt(*mc_in_1->sel_eta, data.wybrane_eta, presetHeatingAge);
    // A material number that names no product falls back to 0, as the wheels fall back to their
    // presets.
    if (!materialy_baza::productAt(data.wybrany_material))
        data.wybrany_material = 0;
}

std::array<Ptr<clips::mc_wynik_rb_1_485>, 3> wynik::materials() const
{
    return {mc_in_1->rb_0, mc_in_1->rb_1, mc_in_1->rb_2};
}

void wynik::selectMaterial(int number)
{
    // The number indexes materials(), so it must be 0 to 2.
    materials()[number]->rb->select();
    data.wybrany_produkt = number;
}

void wynik::parametersPageEvent(const Event& event)
{
    // Choice is deduced from the field in `data`, so the item's stored value is read back in the
    // type that the field has.
    const auto follow = [&]<class Choice>(const Ptr<kit::select>& wheel, Choice& choice) {
        // Words of the wheel other than its change of choice are passed over, so they start no
        // calculation.
        if (!event.from(wheel) || wheel->event_str != kit::word::zmieniono_wybor)
            return;
        choice = wheel->event_obj.data.value<Choice>();
        runEngine();
    };
    follow(mc_in_1->sel_grubosci, data.wybrana_grubosc);
    follow(mc_in_1->sel_stacja_klimatyczna, data.wybrana_stacja_klimatyczna);
    follow(mc_in_1->sel_eta, data.wybrane_eta);

    for (int number = 0; number < std::ssize(materials()); ++number) {
        if (event.from(materials()[number]))
            selectMaterial(number);
    }
}

} // namespace app
