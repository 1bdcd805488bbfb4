#pragma once

#include "app/calcData/stacjeMeteorologiczneDane/ClimateDataset.h"

namespace app {

/// Moscow and Vyborg. Only their mean temperatures are their own: the other monthly values are those of a
/// Polish station of the same zone.
struct RussianStations final : ClimateDataset {
    RussianStations();

    const stacjaMeteo& Moskwa = named("Moskwa");
    const stacjaMeteo& Vyborg = named("Vyborg");
};

/// Built on first use.
const RussianStations& stacjeMeteo_MMC();

} // namespace app
