#pragma once

#include "app/calcData/stacjeMeteorologiczneDane/ClimateDataset.h"

namespace app {

/// The climate stations of Lithuania. Most monthly values outside Vilnius are estimates. For
/// radiation all borrow the table of Warsaw.
struct LithuanianStations final : ClimateDataset {
    LithuanianStations();

    const stacjaMeteo& Alytus = named("Alytus");
    const stacjaMeteo& Ignalina = named("Ignalina");
    const stacjaMeteo& Kaunas = named("Kaunas");
    const stacjaMeteo& Kedainiai = named("Kedainiai");
    const stacjaMeteo& Klaipeda = named("Klaipeda");
    const stacjaMeteo& Marijampole = named("Marijampole");
    const stacjaMeteo& Mazeikiai = named("Mazeikiai");
    const stacjaMeteo& Panevezys = named("Panevezys");
    const stacjaMeteo& Rokiskis = named("Rokiskis");
    const stacjaMeteo& Siauliai = named("Siauliai");
    const stacjaMeteo& Vilnius = named("Vilnius");
};

/// Built on first use.
const LithuanianStations& stacjeMeteo_LT();

} // namespace app
