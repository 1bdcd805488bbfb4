/*
 * Builds the Belgian dataset from its folder; with no heating-day rule set, those days come from
 * the files.
 */
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_BE.h"

#include "app/AppConfig/Config.h"

namespace app {

BelgianStations::BelgianStations()
    : ClimateDataset({.folder = "be", .src = Config::DEFAUL_METEO_DB["bl"], .codePrefix = "svn_"})
{
}

const BelgianStations& stacjeMeteo_BE()
{
    static const BelgianStations dataset;
    return dataset;
}

} // namespace app
