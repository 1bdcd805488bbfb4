#pragma once

#include "app/calcData/stacjeMeteorologiczneDane/ClimateDataset.h"

namespace app {

/// The climate stations of Slovenia. The temperatures of all but Jesenice and Koper are estimates. For
/// radiation all borrow the table of Warsaw.
struct SlovenianStations final : ClimateDataset {
    SlovenianStations();

    const stacjaMeteo& jesenice = named("jesenice");
    const stacjaMeteo& kranj = named("kranj");
    const stacjaMeteo& skofja_loka = named("skofja_loka");
    const stacjaMeteo& ljubljana = named("ljubljana");
    const stacjaMeteo& kocevje = named("kocevje");
    const stacjaMeteo& celje = named("celje");
    const stacjaMeteo& maribor = named("maribor");
    const stacjaMeteo& velenje = named("velenje");
    const stacjaMeteo& slovenj_gradec = named("slovenj_gradec");
    const stacjaMeteo& murska_sobota = named("murska_sobota");
    const stacjaMeteo& krsko = named("krsko");
    const stacjaMeteo& trbovlje = named("trbovlje");
    const stacjaMeteo& novo_mesto = named("novo_mesto");
    const stacjaMeteo& postojna = named("postojna");
    const stacjaMeteo& idrija = named("idrija");
    const stacjaMeteo& koper = named("koper");
    const stacjaMeteo& nova_gorica = named("nova_gorica");
    const stacjaMeteo& ajdovscina = named("ajdovscina");
    const stacjaMeteo& tolmin = named("tolmin");
};

/// Built on first use.
const SlovenianStations& stacjeMeteo_SLO();

} // namespace app
