#pragma once

#include "app/calcData/stacjeMeteorologiczneDane/ClimateDataset.h"

namespace app {

/// The climate stations of the Netherlands, which have yearly degree days and no monthly data.
struct DutchStations final : ClimateDataset {
    DutchStations();

    const stacjaMeteo& de_built = named("de_built");
    const stacjaMeteo& wageningen = named("wageningen");
    const stacjaMeteo& zuid_limburg = named("zuid_limburg");
    const stacjaMeteo& de_kooy = named("de_kooy");
    const stacjaMeteo& amsterdam = named("amsterdam");
    const stacjaMeteo& rotterdam = named("rotterdam");
    const stacjaMeteo& eindhoven = named("eindhoven");
    const stacjaMeteo& groningen = named("groningen");
};

/// Built on first use.
const DutchStations& stacjeMeteo_NL();

} // namespace app
