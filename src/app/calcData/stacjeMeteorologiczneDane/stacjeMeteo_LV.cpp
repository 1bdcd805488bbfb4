/*
 * Passes the settings of folder "lv" to the dataset base, heating by the everyDay rule, and shares
 * one constant instance through a function-local static.
 */
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_LV.h"

#include "app/calcData/stacjeMeteorologiczneDane/heating_days.h"

namespace app {

LatvianStations::LatvianStations()
    : ClimateDataset({.folder = "lv",
                      .src = "estimate_lv",
                      .codePrefix = "estimate_",
                      .heatingDays = heating_days::everyDay})
{
}

const LatvianStations& stacjeMeteo_LV()
{
    static const LatvianStations dataset;
    return dataset;
}

} // namespace app
