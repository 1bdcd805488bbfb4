#pragma once

#include "app/metody.h"

#include <cmath>
#include <functional>
#include <optional>

namespace app {

/// The largest area, in m², that a wall, its openings or one opening may have. No real wall comes near it,
/// and under it every figure of the screens and the report stays finite and is printed in plain decimals,
/// even for a thousand walls.
inline constexpr double largestArea = 1e9;

/// Typed into an input of at most this many characters, which takes only digits and a decimal sign, an area
/// stays below `largestArea`: 999999999 m².
inline constexpr int longestTypedArea = 9;

inline constexpr double squareCentimetresPerSquareMetre = 10000;

/// The area in m² of an opening given in centimetres, that many times over, before any rounding.
constexpr double openingArea(double quantity, double width, double height)
{
    return quantity * width * height / squareCentimetresPerSquareMetre;
}

/// Whether an area can be taken as a wall's or an opening's: a number, and at most `largestArea` either way.
inline bool withinLargestArea(double area)
{
    return std::abs(area) <= largestArea;
}

/// Adds up one area of each record, in order: `sumOfAreas(walls, &sciana_rekord::powierzchnia_calc)`.
/// The sum is rounded to 2 decimals after each addition, so that 0.1 and 0.2 make 0.3. An area that is
/// absent or not a number counts 0.
template <class Records, class AreaOf>
double sumOfAreas(const Records& records, AreaOf areaOf)
{
    double sum = 0;
    for (const auto& record : records) {
        const std::optional<double> area = std::invoke(areaOf, record);
        if (area && *area != 0 && !std::isnan(*area))
            sum = metody::round(sum + *area, 2);
    }
    return sum;
}

} // namespace app
