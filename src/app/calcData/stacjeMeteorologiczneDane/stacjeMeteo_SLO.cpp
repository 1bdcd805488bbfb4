/*
 * Sets up the dataset base for folder "si" with heating days by season, and returns one constant
 * instance, a function-local static, to all callers.
 */
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_SLO.h"

#include "app/calcData/stacjeMeteorologiczneDane/heating_days.h"

namespace app {

SlovenianStations::SlovenianStations()
    : ClimateDataset({.folder = "si",
                      .src = "meteonorm_slo",
                      .codePrefix = "svn_",
                      .heatingDays = heating_days::bySeason})
{
}

const SlovenianStations& stacjeMeteo_SLO()
{
    static const SlovenianStations dataset;
    return dataset;
}

} // namespace app
