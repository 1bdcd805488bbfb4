#include "app/metody.h"

#include <cmath>

namespace app::metody {

double round(double x, int n)
{
    const double factor = std::pow(10.0, n);
    return std::floor(x * factor + 0.5) / factor;
}

} // namespace app::metody
