/*
 * Turns the results of single fuels into the plain figures that people read, dropping signs and
 * months that make a full year.
 */
#include "app/fizykaBudowli/epd/epd_figures.h"

#include "app/metody.h"
#include "platform/base/numbers.h"

#include <cmath>

namespace app::epd_figures {

namespace {

constexpr double kilogramsPerTonne = 1000;

double amountOf(const wynik_paliwa_rekord& result)
{
    const double* amount = std::get_if<double>(&result.value);
    return amount ? *amount : platform::notANumber;
}

} // namespace

double whole(double amount)
{
    return std::abs(metody::round(amount));
}

double saving(const wynik_paliwa_rekord& result)
{
    return whole(amountOf(result));
}

// Divides before it rounds: -12500 kg is -12.5 t and is shown as 12.
double tonnesSaved(const wynik_paliwa_rekord& result)
{
    return whole(amountOf(result) / kilogramsPerTonne);
}

std::optional<okres_zwrotu_rekord> payback(const wynik_paliwa_rekord& result)
{
    const auto* time = std::get_if<okres_zwrotu_rekord>(&result.value);
    // Tested before the carry, as {0, 0} stands for never and not for an immediate payback.
    if (!time || *time == okres_zwrotu_rekord{})
        return {};
    return withMonthsCarried(*time);
}

} // namespace app::epd_figures
