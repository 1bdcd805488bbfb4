#pragma once

#include "app/calcData/stacjeMeteorologiczneDane/ClimateDataset.h"

namespace app {

/// The climate stations of Belgium. For radiation they borrow the table of Warsaw.
struct BelgianStations final : ClimateDataset {
    BelgianStations();

    const stacjaMeteo& uccle = named("uccle");
    const stacjaMeteo& saint_hubert = named("saint_hubert");
    const stacjaMeteo& oostende = named("oostende");
};

/// Built on first use.
const BelgianStations& stacjeMeteo_BE();

} // namespace app
