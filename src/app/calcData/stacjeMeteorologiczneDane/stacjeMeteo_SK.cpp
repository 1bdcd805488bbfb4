/*
 * Sets up the dataset base for folder "sk" with the everyDay heating rule, and gives all callers
 * the same constant instance from a function-local static.
 */
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_SK.h"

#include "app/calcData/stacjeMeteorologiczneDane/heating_days.h"

namespace app {

SlovakStations::SlovakStations()
    : ClimateDataset({.folder = "sk",
                      .src = "meteonorm_sk",
                      .codePrefix = "interpolation_",
                      .heatingDays = heating_days::everyDay})
{
}

const SlovakStations& stacjeMeteo_SK()
{
    static const SlovakStations dataset;
    return dataset;
}

} // namespace app
