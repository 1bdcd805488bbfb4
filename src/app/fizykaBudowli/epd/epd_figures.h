#pragma once

#include "app/fizykaBudowli/epd/epd_records.h"

/// The engine's results as people are shown them, on the results screen and in the report alike.
namespace app::epd_figures {

/// What stands in for the time of a payback that never comes.
inline constexpr auto never = "–";

/// A whole number without its sign. Savings are negative and rounding comes first, so -12.5 is 12.
double whole(double amount);
/// In the row's own unit.
double saving(const wynik_paliwa_rekord& result);
/// For the row "GWP", which counts kilograms.
double tonnesSaved(const wynik_paliwa_rekord& result);
/// Nothing when the savings never cover the investment.
std::optional<okres_zwrotu_rekord> payback(const wynik_paliwa_rekord& result);

} // namespace app::epd_figures
