#pragma once

#include "app/calcData/stacjeMeteorologiczneDane/ClimateDataset.h"

namespace app {

/// The climate stations of Estonia. Every monthly value is an estimate.
struct EstonianStations final : ClimateDataset {
    EstonianStations();

    const stacjaMeteo& Haapsalu = named("Haapsalu");
    const stacjaMeteo& Marjamaa = named("Marjamaa");
    const stacjaMeteo& Mustvee = named("Mustvee");
    const stacjaMeteo& Narva = named("Narva");
    const stacjaMeteo& Otepaa = named("Otepaa");
    const stacjaMeteo& Parnu = named("Parnu");
    const stacjaMeteo& Rakvere = named("Rakvere");
    const stacjaMeteo& Saarde = named("Saarde");
    const stacjaMeteo& Tallinn = named("Tallinn");
    const stacjaMeteo& Tartu = named("Tartu");
    const stacjaMeteo& Torva = named("Torva");
    const stacjaMeteo& Viljandi = named("Viljandi");
};

/// Built on first use.
const EstonianStations& stacjeMeteo_EE();

} // namespace app
