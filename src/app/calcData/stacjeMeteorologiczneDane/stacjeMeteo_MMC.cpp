/*
 * Configures the dataset in folder "ru", with heating days by zone, and shares one constant
 * instance through a function-local static.
 */
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_MMC.h"

#include "app/calcData/stacjeMeteorologiczneDane/heating_days.h"

namespace app {

RussianStations::RussianStations()
    : ClimateDataset({.folder = "ru", .src = "velmor", .heatingDays = heating_days::byZone})
{
}

const RussianStations& stacjeMeteo_MMC()
{
    static const RussianStations dataset;
    return dataset;
}

} // namespace app
