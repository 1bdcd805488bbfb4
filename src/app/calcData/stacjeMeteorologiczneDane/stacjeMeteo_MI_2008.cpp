/*
 * Configures the dataset in folder "pl", with heating days by zone, and returns one constant
 * instance from a function-local static.
 */
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_MI_2008.h"

#include "app/calcData/stacjeMeteorologiczneDane/heating_days.h"

namespace app {

PolishStations::PolishStations()
    : ClimateDataset({.folder = "pl", .src = "MI_2008", .heatingDays = heating_days::byZone})
{
}

const PolishStations& stacjeMeteo_MI_2008()
{
    static const PolishStations dataset;
    return dataset;
}

} // namespace app
