#pragma once

#include "app/calcData/Monthly.h"

namespace app {

/// A month in the ground: three temperatures, °C, and the relative humidity, %.
struct daneGruntuMiesiaca {
    double temperature_R0 = platform::notANumber;
    double temperature_R1 = platform::notANumber;
    double temperature_R3 = platform::notANumber;
    double humidity = platform::notANumber;
};

} // namespace app

/// Two sets of monthly ground temperatures, which belong to no station.
namespace app::daneMeteo_Grunt {

const Monthly<daneGruntuMiesiaca>& GRUNT_METEO_DATA_0();
const Monthly<daneGruntuMiesiaca>& GRUNT_METEO_DATA_10();

} // namespace app::daneMeteo_Grunt
