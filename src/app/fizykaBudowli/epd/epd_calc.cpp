/*
 * Estimates what added insulation saves in energy, emissions and money, and when it has paid for
 * itself. The inputs come from the constructor, a saved state or set_data(). calc() then takes the
 * yearly change in energy per m² from calc_delta_q(), multiplies it by the factors of each row and
 * fuel, and lets completeResult() scale it to the area. The payback row comes last, as it needs
 * the prices in the cost row. A saving is negative throughout; only calc_costs() drops the sign.
 */
#include "app/fizykaBudowli/epd/epd_calc.h"

#include "app/calcData/stacjeMeteorologiczne.h"
#include "utils/StringUtils.h"
#include "utils/loose_values.h"

#include <cmath>

namespace app {

namespace {

constexpr double lifeYears = 50;
// One watt over a day is 86,400 J, which is 0.0000864 GJ.
constexpr double gigajoulesPerWattDay = 0.0000864;
constexpr double kilowattHoursPerGigajoule = 277.78;
constexpr double kilo = 1000;
constexpr double daysPerYear = 365;
constexpr double monthsPerYear = 12;

long calcRuns = 0; // The engine runs on the one thread of the screens.

/// One year of the payback table, in €.
struct przeplyw_roku_rekord {
    // Year 0 is the state before the first year, with nothing accumulated.
    int rok = 0;
    double koszt_energii = 0;      ///< What the year's saved energy is worth.
    double przeplyw_gotowkowy = 0; ///< Cash flow.
    double npv = 0;                ///< The cash flow discounted.
    double npv_suma = 0;
};

// Energy to hours, then days, then years: 73 kWh at 10 W is 7,300 hours, which at 2 hours a day
// lasts 10 years.
double yearsOfUse(double kilowattHours, double watts, double hoursPerDay)
{
    return kilowattHours * kilo / watts / hoursPerDay / daysPerYear;
}

double storedNumber(const QVariant& value, double fallback)
{
    const double number = utils::numberOf(value);
    return std::isnan(number) ? fallback : number;
}

std::optional<QString> storedText(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional(value.toString());
}

// The inverse of storedText(): no text becomes a null value, so that reading it back gives no text
// again.
QVariant textOrNull(const std::optional<QString>& text)
{
    return text ? QVariant(*text) : QVariant();
}

} // namespace

// A NaN newU keeps the default of u_new. The saved state comes last but cannot override the kind,
// the new U-value or the layers, as its reader leaves those alone.
epd_calc::epd_calc(QString kind, double newU, std::vector<warstwa_przegrody_rekord> addedLayers,
                   const std::optional<QVariantMap>& state)
    : przegroda_rodzaj(std::move(kind))
{
    if (!std::isnan(newU))
        u_new = newU;
    set_layers(std::move(addedLayers));
    if (state)
        data(*state);
}

void epd_calc::set_layers(std::vector<warstwa_przegrody_rekord> list)
{
    layers = std::move(list);
}

QVariantMap epd_calc::data() const
{
    return {{"hash", textOrNull(hash)},
            {"meteo_id", meteo_id},
            {"material_A", material_A},
            {"przegroda_rodzaj", przegroda_rodzaj},
            {"przegroda_opcja", textOrNull(przegroda_opcja)},
            {"rok_id", rok_id},
            {"u_status", u_status},
            {"u_value", u_value},
            {"u_new", u_new},
            {"obl_status", obl_status}};
}

// Values that yield no number take their defaults, and a state without a hash gets a fresh id. The
// kind and u_new are written by the other overload but not read here.
void epd_calc::data(const QVariantMap& state)
{
    hash = storedText(state["hash"]).value_or(utils::StringUtils::uniqid());
    meteo_id = storedNumber(state["meteo_id"], DEFAULT_METEO_ID);
    material_A = storedNumber(state["material_A"], 0);
    przegroda_opcja = storedText(state["przegroda_opcja"]);
    rok_id = storedNumber(state["rok_id"], 0);
    u_status = storedNumber(state["u_status"], U_STATUS_ZNANY);
    u_value = storedNumber(state["u_value"], U_WITHOUT_INSULATION);
    obl_status = storedNumber(state["obl_status"], OBL_STATUS_NOWY);
}

void epd_calc::set_data(double d, double lambda, double pe, double gwp, double cost_m2, double fundings,
                        double wzrost_ceny, double inflacja)
{
    const double resistance = d / lambda;
    u_value = epd_data::U_OLD_VALUE;
    obl_status = OBL_STATUS_MODERNIZOWANY;
    u_status = U_STATUS_ZNANY;
    u_new = 1 / (epd_data::R_ZERO_VALUE + resistance + RSE_POZIOMY + RSI_POZIOMY);
    this->cost_m2 = cost_m2;
    this->fundings = fundings;
    this->wzrost_ceny = wzrost_ceny;
    this->inflacja = inflacja;
    set_layers({{.R = resistance, .eko_efekt_PE = pe, .eko_efekt_GWP = gwp}});
}

// The order matters: a new building ignores any known U-value, and the table by year, kind, zone
// and option is asked only when none is known.
double epd_calc::u_old() const
{
    if (obl_status == OBL_STATUS_NOWY)
        return U_WITHOUT_INSULATION;
    if (u_status == U_STATUS_ZNANY)
        return u_value;
    return epd_data::get_u(rok_id, przegroda_rodzaj, strefa_id(), przegroda_opcja);
}

// Strips the surface resistances from a U-value, leaving the construction itself. If the two came
// to 0.2, a U of 0.5 would give 1 / (2 - 0.2), about 0.56. They depend on the direction of heat
// flow; an unlisted kind gets U back unchanged.
double epd_calc::u_korekta(double U) const
{
    const auto without = [U](double outer, double inner) { return 1 / (1 / U - outer - inner); };
    if (przegroda_rodzaj == przegroda::sciana)
        return without(RSE_POZIOMY, RSI_POZIOMY);
    if (przegroda_rodzaj == przegroda::stropodach || przegroda_rodzaj == przegroda::strop)
        return without(RSE_W_GORE, RSI_W_GORE);
    if (przegroda_rodzaj == przegroda::podloga)
        return without(RSE_W_DOL, RSI_W_DOL);
    return without(0, 0);
}

double epd_calc::strefa_id() const
{
    const int zone = stacjeMeteorologiczne::getStrefaKlimatyczna(meteo_id);
    return zone != 0 ? zone : stacjeMeteorologiczne::defaultZone;
}

// Without layers, the embodied energy follows from the resistance gained over the old state, and
// flag picks the uninsulated value as that state. With layers, flag has no effect. The share f
// scales only the area totals: R 4, effect 50, area 10 and f 0.5 give em 200 but em_A 1000.
energia_wbudowana_rekord epd_calc::calc_energy_for_manufakturing(bool flag) const
{
    if (layers.empty()) {
        const double before = flag ? u_korekta(U_WITHOUT_INSULATION) : u_old_korekta();
        const double gained = 1 / u_new_korekta() - 1 / before;
        const double em = gained * epd_data::TOTAL_ENERGY_CONSUMPTION_PER_FU;
        const double em_CO2 = gained * epd_data::TOTAL_CO2_EMISSIONS_PER_FU;
        return {em, em_CO2, em * material_A, em_CO2 * material_A};
    }
    energia_wbudowana_rekord sum;
    for (const warstwa_przegrody_rekord& layer : layers) {
        sum.em += layer.R * layer.eko_efekt_PE;
        sum.em_CO2 += layer.R * layer.eko_efekt_GWP;
        sum.em_A += layer.R * layer.eko_efekt_PE * material_A * layer.f.value_or(1);
        sum.em_CO2_A += layer.R * layer.eko_efekt_GWP * material_A * layer.f.value_or(1);
    }
    return sum;
}

// Yearly change per m², with the embodied energy spread over the lifetime. Losses of 0.3 before
// and 0.05 after with 0.5 embodied give 2.5 + 0.5 - 15 = -12, or -0.24 a year before the two
// correction factors.
double epd_calc::calc_delta_q() const
{
    const double degreeDays = stacjeMeteorologiczne::getKlimatHDD(meteo_id);
    const double oldLoss = u_old_korekta() * degreeDays * gigajoulesPerWattDay;
    const double newLoss = u_new_korekta() * degreeDays * gigajoulesPerWattDay;
    const double embodied = calc_energy_for_manufakturing(true).em;
    const double changeOverLife = lifeYears * newLoss + embodied - lifeYears * oldLoss;
    return REBOUND_EFFECT * INTERMITTENT_COEFFICIENT * changeOverLife / lifeYears;
}

// Adds up discounted yearly cash flows until the sum turns positive, and returns years and months.
// The price rises from the second year on, while discounting starts in the first. The investment
// falls in year 1 and the subsidy in year 2.
okres_zwrotu_rekord epd_calc::calc_costs(double energy, double investment, double price, int years) const
{
    przeplyw_roku_rekord previous;
    while (previous.rok < years) {
        przeplyw_roku_rekord year{.rok = previous.rok + 1};
        year.koszt_energii = price * std::pow(1 + wzrost_ceny, year.rok - 1) * std::abs(energy);
        year.przeplyw_gotowkowy = year.koszt_energii;
        if (year.rok == 1)
            year.przeplyw_gotowkowy -= investment;
        if (year.rok == 2)
            year.przeplyw_gotowkowy += fundings;
        year.npv = year.przeplyw_gotowkowy / std::pow(1 + inflacja, year.rok);
        year.npv_suma = previous.npv_suma + year.npv;

        if (year.npv_suma > 0) {
            if (year.rok == 1)
                return {1, 0};
            // The previous sum was not positive and this one is, so the year's npv is above zero.
            // With -100 left after year 4 and 240 in year 5, that is 20 a month: 4 years and 5
            // months. Rounding up can reach 12 months, hence the carry.
            const double months = std::ceil(std::abs(previous.npv_suma) / (year.npv / monthsPerYear));
            return withMonthsCarried({previous.rok, platform::toInt(months)});
        }
        previous = year;
    }
    // Not paid back within the given years.
    return {0, 0};
}

std::vector<wspolczynnik_epd_rekord> epd_calc::calc() const
{
    ++calcRuns;
    const double deltaQ = calc_delta_q();
    const energia_wbudowana_rekord embodied = calc_energy_for_manufakturing(true);
    // A copy of the factor table, so results are written into this run's rows and not into the
    // shared ones.
    std::vector<wspolczynnik_epd_rekord> rows = epd_data::EPD_WSPOLCZYNNIKI_EMISJI();
    for (wspolczynnik_epd_rekord& row : rows) {
        for (const EpdFuel& fuel : epd_fuel::all) {
            row.*fuel.result = {.value_1m2 = row.*fuel.factor * deltaQ,
                                .value_em = embodied.em_A,
                                .value_em_CO2 = embodied.em_CO2_A};
            completeResult(row, fuel);
        }
    }
    // The pointer into rows is used up before push_back() can move the elements.
    rows.push_back(paybackRow(findResultRow(rows, epd_symbol::COST), deltaQ));
    return rows;
}

long epd_calc::runs()
{
    return calcRuns;
}

/// From the result per m² to the whole area, in the row's own unit and with its everyday equivalents.
void epd_calc::completeResult(wspolczynnik_epd_rekord& row, const EpdFuel& fuel) const
{
    wynik_paliwa_rekord& result = row.*fuel.result;
    const double overArea = result.value_1m2 * material_A;
    // Efficiency of the heat source by age and fuel. It divides cost, emissions and primary
    // energy; the remaining rows do without it.
    const double eta = epd_data::get_eta(eta_id, fuel.key);
    if (row.symbol == epd_symbol::COST) {
        result.value = overArea / eta;
    } else if (row.symbol == epd_symbol::GWP) {
        // Emissions cover the whole lifetime, unlike the yearly cost and energy. The tree count
        // therefore divides by the years again.
        const double kilograms = overArea * kilo * lifeYears / eta;
        result.value = kilograms;
        result.drzewa_liczba = kilograms / DRZEWO_ASYMILACJA / lifeYears;
        result.samochod_km = kilograms / SAMOCHOD_EMISJA_KM;
    } else if (row.symbol == epd_symbol::PE) {
        const double gigajoules = overArea / eta;
        result.value_gj = gigajoules;
        result.value = gigajoules * kilowattHoursPerGigajoule;
        // Bulbs and televisions run on the electricity that this primary energy would make, whatever the
        // fuel.
        const double electricity = gigajoules / row.elektr * kilowattHoursPerGigajoule;
        result.zarowka_liczba_lat = yearsOfUse(electricity, ZAROWKA_MOC, ZAROWKA_CZAS_PRACY_DZIEN);
        result.tv_liczba_lat = yearsOfUse(electricity, TV_MOC, TV_CZAS_PRACY_DZIEN);
    } else {
        result.value = overArea * kilo;
    }
}

/// Without prices nothing is ever paid back.
wspolczynnik_epd_rekord epd_calc::paybackRow(const wspolczynnik_epd_rekord* prices, double deltaQ) const
{
    wspolczynnik_epd_rekord row{.symbol = epd_symbol::PAYBACK};
    for (const EpdFuel& fuel : epd_fuel::all) {
        // Heat saved becomes fuel saved through the efficiency, so each fuel gets its own payback
        // from its own price.
        const double energy = deltaQ * material_A / epd_data::get_eta(eta_id, fuel.key);
        (row.*fuel.result).value =
            prices ? calc_costs(energy, cost_m2 * material_A, prices->*fuel.factor) : okres_zwrotu_rekord{};
    }
    return row;
}

} // namespace app
