/*
 * Describes the dataset in folder "lt" to the common base, with the everyDay heating rule, and
 * returns the same constant object, a function-local static, on each call.
 */
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_LT.h"

#include "app/calcData/stacjeMeteorologiczneDane/heating_days.h"

namespace app {

LithuanianStations::LithuanianStations()
    : ClimateDataset({.folder = "lt",
                      .src = "meteonorm_lt",
                      .codePrefix = "interpolation_",
                      .heatingDays = heating_days::everyDay})
{
}

const LithuanianStations& stacjeMeteo_LT()
{
    static const LithuanianStations dataset;
    return dataset;
}

} // namespace app
