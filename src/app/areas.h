#pragma once

#include "app/metody.h"

#include <cmath>
#include <functional>
#include <optional>

namespace app {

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
