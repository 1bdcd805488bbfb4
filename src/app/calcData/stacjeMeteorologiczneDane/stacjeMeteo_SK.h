/*
 * Lets code name a Slovak station as a member, checked by the compiler, instead of passing a text.
 * Construction first builds the base dataset and then binds each reference through named(). The
 * references hold no data of their own, so the records have to outlive their use.
 */
#pragma once

#include "app/calcData/stacjeMeteorologiczneDane/ClimateDataset.h"

namespace app {

/// The climate stations of Slovakia. The months of all but Banská Bystrica are estimates. For
/// radiation all borrow the table of Warsaw.
struct SlovakStations final : ClimateDataset {
    // Runs the base constructor with the folder and source before any reference below is bound.
    SlovakStations();

    // Members and keys are lower case here, unlike those of the Polish and Latvian stations,
    // without accents and with underscores for spaces. Both spellings agree on each line.
    const stacjaMeteo& banska_bystrica = named("banska_bystrica");
    const stacjaMeteo& banska_stiavnica = named("banska_stiavnica");
    const stacjaMeteo& bardejov = named("bardejov");
    const stacjaMeteo& bratislava = named("bratislava");
    const stacjaMeteo& brezno = named("brezno");
    const stacjaMeteo& cadca = named("cadca");
    const stacjaMeteo& hurbanova = named("hurbanova");
    const stacjaMeteo& kosice = named("kosice");
    const stacjaMeteo& liesek = named("liesek");
    const stacjaMeteo& liptovsky_mikulas = named("liptovsky_mikulas");
    const stacjaMeteo& martin = named("martin");
    const stacjaMeteo& medzilaborce = named("medzilaborce");
    const stacjaMeteo& michalovce = named("michalovce");
    const stacjaMeteo& mochovce = named("mochovce");
    const stacjaMeteo& myjava = named("myjava");
    const stacjaMeteo& nitra = named("nitra");
    const stacjaMeteo& poprad = named("poprad");
    const stacjaMeteo& presov = named("presov");
    const stacjaMeteo& prievidza = named("prievidza");
    const stacjaMeteo& revuca = named("revuca");
    const stacjaMeteo& rimavska_sobota = named("rimavska_sobota");
    const stacjaMeteo& roznava = named("roznava");
    const stacjaMeteo& ruzomberok = named("ruzomberok");
    const stacjaMeteo& strbske_pleso = named("strbske_pleso");
    const stacjaMeteo& tisinec = named("tisinec");
    const stacjaMeteo& topolcany = named("topolcany");
    const stacjaMeteo& trencin = named("trencin");
    const stacjaMeteo& zeliezovce = named("zeliezovce");
    const stacjaMeteo& ziar_nad_hronom = named("ziar_nad_hronom");
    const stacjaMeteo& zilina = named("zilina");
};

/// Built on first use.
const SlovakStations& stacjeMeteo_SK();

} // namespace app
