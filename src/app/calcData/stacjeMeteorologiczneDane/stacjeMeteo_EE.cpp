/*
 * Sets up the shared dataset base for folder "ee" with the everyDay heating rule, and hands all
 * callers one constant instance held in a function-local static.
 */
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_EE.h"

#include "app/calcData/stacjeMeteorologiczneDane/heating_days.h"

namespace app {

EstonianStations::EstonianStations()
    : ClimateDataset({.folder = "ee",
                      .src = "estimate_ee",
                      .codePrefix = "estimate_",
                      .heatingDays = heating_days::everyDay})
{
}

const EstonianStations& stacjeMeteo_EE()
{
    static const EstonianStations dataset;
    return dataset;
}

} // namespace app
