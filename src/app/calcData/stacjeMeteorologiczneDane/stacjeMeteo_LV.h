/*
 * Gives each Latvian station a member, so that a misspelt name in calling code fails to compile.
 * The base dataset is built first, and only then do the member initialisers look up their records
 * in it through named().
 */
#pragma once

#include "app/calcData/stacjeMeteorologiczneDane/ClimateDataset.h"

namespace app {

/// The climate stations of Latvia. Every monthly value is an estimate.
struct LatvianStations final : ClimateDataset {
    LatvianStations();

    // Adding a station takes both the member and its key, as the key is all the lookup receives.
    const stacjaMeteo& Cesis = named("Cesis");
    const stacjaMeteo& Daugavpils = named("Daugavpils");
    const stacjaMeteo& Dundaga = named("Dundaga");
    const stacjaMeteo& Gulbene = named("Gulbene");
    const stacjaMeteo& Jekabpils = named("Jekabpils");
    const stacjaMeteo& Jelgava = named("Jelgava");
    const stacjaMeteo& Kandava = named("Kandava");
    const stacjaMeteo& Kuldiga = named("Kuldiga");
    const stacjaMeteo& Liepaja = named("Liepaja");
    const stacjaMeteo& Madona = named("Madona");
    const stacjaMeteo& Pale = named("Pale");
    const stacjaMeteo& Rezekne = named("Rezekne");
    const stacjaMeteo& Riga = named("Riga");
    const stacjaMeteo& Tukums = named("Tukums");
    const stacjaMeteo& Valmiera = named("Valmiera");
    const stacjaMeteo& Vecumi = named("Vecumi");
};

/// Built on first use.
const LatvianStations& stacjeMeteo_LV();

} // namespace app
