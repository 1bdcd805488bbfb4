// The half of the results screen that shows what the engine gives.

#include "app/areas.h"
#include "app/calcData/materialy_baza.h"
#include "app/calcData/stacjeMeteorologiczne.h"
#include "app/fizykaBudowli/epd/epd_calc.h"
#include "app/fizykaBudowli/epd/epd_figures.h"
#include "app/kalkulator/wynik/wynik.h"
#include "app/style.h"

namespace app {

namespace {

// The captions of the tabs, not chosen and chosen: of the categories, then of the heating types
constexpr QColor kolor_1 = clips::theme::white;
constexpr QColor kolor_2 = clips::theme::blue;
constexpr QColor kolor_2_1 = clips::theme::rgb(0x666666);
constexpr QColor kolor_2_2 = clips::theme::blue;

constexpr int subsidyInputStyle = 1;

void mark(clips::Tab& tab, bool chosen, QColor captionColor, QColor chosenCaptionColor)
{
    tab.setFrame(chosen ? clips::Tab::chosen : clips::Tab::notChosen);
    tab.txt->setColor(chosen ? chosenCaptionColor : captionColor);
}

QString smallPrint(const QString& unit)
{
    return "<font size='22' color='#aaaaaa'>" + unit + "</font>";
}

QString figureText(double figure, const QString& unit)
{
    return numberText(figure) + ' ' + smallPrint(unit);
}

/// With exactly one decimal, rounded as every other figure: 12.35 gives 12.4, 100 gives 100.0.
QString oneDecimal(double figure)
{
    const QString text = numberText(metody::round(figure, 1));
    return text.contains('.') ? text : text + ".0";
}

/// Some languages have no lead-in.
QString equivalentText(const QString& leadIn, std::optional<double> amount, const QString& unit)
{
    // A missing amount shows as 0. With an empty lead-in the text would begin with a blank, which
    // trimmed() takes off.
    return (leadIn + ' ' + metody::formatuj_int(epd_figures::whole(amount.value_or(0))) + ' ' + unit)
        .trimmed();
}

/// Not rounded, unlike the total of the walls screen.
double totalNetArea()
{
    double area = 0;
    for (const auto& wall : *data.dane_arr)
        area += wall.powierzchnia_calc.value_or(0);
    return area;
}

/// One run of a new engine on the choices in `data`. A thickness that the product lacks saves nothing.
std::vector<wspolczynnik_epd_rekord> calculateSavings(double area)
{
    epd_calc engine;
    engine.meteo_id = data.wybrana_stacja_klimatyczna;
    engine.eta_id = data.wybrane_eta;
    engine.material_A = area;

    const auto* product = materialy_baza::productAt(data.wybrany_material);
    // A choice of 85 becomes 0.085, and the rounding keeps the thickness that is looked up to
    // whole thousandths.
    const double metres = metody::round(data.wybrana_grubosc / 1000, 3);
    if (const auto* row = product ? materialy_baza::get_grubosc_dane(product->hash, metres) : nullptr) {
        // The amount applies per unit of funded area, and the product is rounded to two decimals:
        // 10.5 at 3.333 is 34.9965 and counts as 35. If either input is 0, there is no subsidy.
        const double subsidy = metody::round(data.funded_area * data.fundings, 2);
        engine.set_data(row->d, row->lambda, row->pe, row->gwp, row->cost_m2, subsidy);
    }
    // Runs even where set_data() was passed over, so that the caller gets a result list for an
    // unknown product or thickness too.
    return engine.calc();
}

} // namespace

void wynik::buildResultsPage()
{
    auto& page = *mc_in_2;
    page.txt_param_1->setMarkup(lang.txt[86] + ':'); // Insulation material
    page.txt_param_2->setMarkup(lang.txt[87] + ':'); // Cavity width
    page.txt_param_3->setMarkup(lang.txt[88] + ':'); // Climate station
    page.txt_param_4->setMarkup(lang.txt[89] + ':'); // Heating system
    page.txt_przypis->show(lang.txt[62]);

    for (const auto& [tab, caption] : {std::pair{page.bt_energy_saving, 37},
                                       {page.bt_cost_saving, 38},
                                       {page.bt_co2, 39},
                                       {page.bt_payback, 82},
                                       {page.bt_gas_heating, 40},
                                       {page.bt_electric_heating, 42}}) {
        tab->txt->show(lang.txt[caption]);
        przemianuj_na_link(tab);
    }

    auto& subsidy = *page.mc_wyniki_fund;
    subsidy.txt_fundings->show(lang.txt[80] + ':');
    subsidy.txt_funded_area->show(lang.txt[81] + ':');
    for (const auto& input : {subsidy.ti_fundings, subsidy.ti_funded_area}) {
        style::ustaw_text_input(*input, subsidyInputStyle);
        input->setMaxLength(longestTypedArea); // An area, and an amount that no subsidy comes near.
        listenTo(*input, event::change);
    }
}

// Pairs each tab with its category in one place, which both the click handling and the marking
// walk through; a tab absent from here would neither react nor change its look.
std::array<std::pair<Ptr<clips::Tab>, wynik::Category>, 4> wynik::categoryTabs() const
{
    return {{{mc_in_2->bt_energy_saving, Category::Energy},
             {mc_in_2->bt_cost_saving, Category::Cost},
             {mc_in_2->bt_co2, Category::Co2},
             {mc_in_2->bt_payback, Category::Payback}}};
}

std::array<std::pair<Ptr<clips::Tab>, wynik::Heating>, 2> wynik::heatingTabs() const
{
    return {{{mc_in_2->bt_gas_heating, Heating::Gas}, {mc_in_2->bt_electric_heating, Heating::Electric}}};
}

// A click on a tab replaces one half of the choice and passes on the other half as it stands, so
// the heating type survives a change of category and the reverse. Events from anything else fall
// through the checks without effect.
void wynik::resultsPageEvent(const Event& event)
{
    for (const auto& [tab, category] : categoryTabs()) {
        if (event.from(tab))
            ustaw_link(category, wybrany_link_2);
    }
    for (const auto& [tab, heating] : heatingTabs()) {
        if (event.from(tab))
            ustaw_link(wybrany_link_1, heating);
    }

    // Takes the value into `data` first, as the engine reads the subsidy from there and not from
    // the input. The input's text is left alone, so typing is not disturbed.
    const auto follow = [&](const Ptr<clips::NumberInput>& input, double& value) {
        if (!event.from(input))
            return;
        // One that the input cannot take counts as none, and the payback then reads as without a subsidy.
        value = readTypedSizeOrZero(input->text(), largestArea);
        runEngine();
    };
    follow(mc_in_2->mc_wyniki_fund->ti_fundings, data.fundings);
    follow(mc_in_2->mc_wyniki_fund->ti_funded_area, data.funded_area);
}

void wynik::ustaw_link(Category category, Heating heating)
{
    // The choice is stored before the view is drawn, because runEngine() later redraws from these
    // two fields when a wheel or a subsidy input changes.
    wybrany_link_1 = category;
    wybrany_link_2 = heating;
    for (const auto& [tab, own] : categoryTabs())
        mark(*tab, own == category, kolor_1, kolor_2);
    for (const auto& [tab, own] : heatingTabs())
        mark(*tab, own == heating, kolor_2_1, kolor_2_2);
    ustaw_disp(category, heating);
}

void wynik::ustaw_disp(Category category, Heating heating)
{
    // The order matters: the engine's results go into `data.print_wyniki` first, since resultFor()
    // looks them up there. The area is taken once and shared, so that the payback view names the
    // same area that the savings were worked out for.
    const double area = totalNetArea();
    data.print_wyniki = calculateSavings(area);

    auto& display = *mc_in_2->mc_disp;
    const bool hasEquivalents = category == Category::Energy || category == Category::Co2;
    const bool isPayback = category == Category::Payback;
    // Frames count from 1 and the enum from 0: Energy shows frame 1 and Payback frame 4.
    display.setFrame(int(category) + 1);
    display.txt_wartosc->setVisible(!isPayback);
    display.txt_info_1->setVisible(hasEquivalents);
    display.txt_info_2->setVisible(hasEquivalents);
    // showPayback() may hide the years again further down, so this must stay ahead of it.
    display.txt_lat->setVisible(isPayback);
    display.txt_miesiecy->setVisible(isPayback);
    display.txt_wyniki_powierzchnia->setVisible(isPayback);
    mc_in_2->mc_wyniki_fund->setVisible(isPayback);
    mc_in_2->txt_przypis->setVisible(category == Category::Co2);

    // Refers into `data.print_wyniki`, so the list must not be replaced until the view has been
    // filled.
    const auto& result = resultFor(category, heating);
    switch (category) {
    case Category::Energy:
        showEnergy(result);
        break;
    case Category::Cost:
        showCost(result);
        break;
    case Category::Co2:
        showCo2(result);
        break;
    case Category::Payback:
        showPayback(result, area);
        break;
    }
    ustaw_opis_parametrow();
}

// Picks the row by category and then the column by heating type. `data.print_wyniki` has to hold a
// list by now, which ustaw_disp() sees to.
const wynik_paliwa_rekord& wynik::resultFor(Category category, Heating heating)
{
    // Indexed by Category, so the order must follow the enum: Cost is 1 and picks COST.
    constexpr std::array symbols{epd_symbol::PE, epd_symbol::COST, epd_symbol::GWP, epd_symbol::PAYBACK};
    const auto* row = findResultRow(*data.print_wyniki, symbols[int(category)]);
    Q_ASSERT(row);
    if (heating == Heating::Gas)
        return row->wynik_gaz_ziemny;
    // Fuel, which no tab chooses, is what remains here and reads wynik_wegiel.
    return heating == Heating::Electric ? row->wynik_elektr : row->wynik_wegiel;
}

void wynik::showEnergy(const wynik_paliwa_rekord& result)
{
    auto& display = *mc_in_2->mc_disp;
    const QString years = lang.txt[53];
    display.txt_naglowek->show(lang.txt[43]);
    display.txt_wartosc->show(figureText(epd_figures::saving(result), lang.txt[46] + '/' + lang.txt[92]));
    display.txt_info_1->show(equivalentText(lang.txt[52], result.zarowka_liczba_lat, years));
    display.txt_info_2->show(equivalentText(lang.txt[54], result.tv_liczba_lat, years));
}

void wynik::showCost(const wynik_paliwa_rekord& result)
{
    auto& display = *mc_in_2->mc_disp;
    display.txt_naglowek->show(lang.txt[44]);
    display.txt_wartosc->show(figureText(epd_figures::saving(result), lang.txt[47] + '/' + lang.txt[92]));
}

void wynik::showCo2(const wynik_paliwa_rekord& result)
{
    auto& display = *mc_in_2->mc_disp;
    display.txt_naglowek->show(lang.txt[45]);
    display.txt_wartosc->show(
        figureText(epd_figures::tonnesSaved(result), lang.txt[50] + "/50 " + lang.txt[92]));
    display.txt_info_1->show(equivalentText(lang.txt[55], result.drzewa_liczba, lang.txt[56]));
    display.txt_info_2->show(equivalentText(lang.txt[57], result.samochod_km, lang.txt[58]));
}

// Without a payback time the years are 0 and the months field carries the text for never. Zero
// years are hidden, so 0 years and 7 months shows the months alone, while 2 years and 3 months
// shows both.
void wynik::showPayback(const wynik_paliwa_rekord& result, double area)
{
    const auto time = epd_figures::payback(result);
    const int years = time ? time->y : 0;
    const QString months = time ? numberText(time->m) : epd_figures::never;
    auto& display = *mc_in_2->mc_disp;
    display.txt_naglowek->show(lang.txt[84]);
    display.txt_lat->show(numberText(years) + "<br>" + smallPrint(lang.txt[53]));
    display.txt_lat->setVisible(years != 0);
    display.txt_miesiecy->show(months + "<br>" + smallPrint(lang.txt[83]));
    display.txt_wyniki_powierzchnia->show(lang.txt[31] + ":<br><font size='32' color='#1C2B33'><b>" +
                                          oneDecimal(area) + " m²</b></font>");
}

// Names the choices that the figures belong to. It runs at the end of ustaw_disp(), so page 2
// follows a wheel that comes to rest after the page has changed.
void wynik::ustaw_opis_parametrow()
{
    auto& page = *mc_in_2;
    page.txt_param_1_w->setText(materialy_baza::nameAt(data.wybrany_material));
    page.txt_param_2_w->setText(thicknessText(data.wybrana_grubosc));

    // The list is kept in a local, since findRecord() gives a pointer into it. Its elements are
    // pointers themselves, hence the second dereference; an id that is not in the list leaves the
    // text empty.
    const auto stations = stacjeMeteorologiczne::listaStacjiMeteo();
    const auto* station = utils::findRecord(stations, &stacjaMeteo::id, data.wybrana_stacja_klimatyczna);
    page.txt_param_3_w->setText(station ? (*station)->desc : QString());

    const auto& ages = epd_data::get_sprawnosci_lista();
    const auto* age = utils::findRecord(ages, &sprawnosc_zrodla_rekord::id, data.wybrane_eta);
    page.txt_param_4_w->setText(age ? age->desc : QString());
}

} // namespace app
