/*
 * Builds the month-less dataset of folder "nl" once; its source name is read from Config during
 * that first call.
 */
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_NL.h"

#include "app/AppConfig/Config.h"

namespace app {

DutchStations::DutchStations()
    : ClimateDataset(
          {.folder = "nl", .src = Config::DEFAUL_METEO_DB["nl"], .codePrefix = "svn_", .hasMonths = false})
{
}

const DutchStations& stacjeMeteo_NL()
{
    static const DutchStations dataset;
    return dataset;
}

} // namespace app
