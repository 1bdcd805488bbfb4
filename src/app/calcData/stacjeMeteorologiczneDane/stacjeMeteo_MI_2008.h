/*
 * Makes the Polish dataset one object whose stations are reached as plain members. The base class
 * is constructed first; the member initialisers then run from top to bottom, each asking named()
 * for one record and keeping a reference to it. The members own nothing, so they are usable only
 * as long as the records they refer to. Being references, they cannot be bound again later, and
 * the struct has no usable copy assignment.
 */
#pragma once

#include "app/calcData/stacjeMeteorologiczneDane/ClimateDataset.h"

namespace app {

/// The climate stations of Poland. The months of all but Warsaw, Białystok and Gdańsk are estimates.
struct PolishStations final : ClimateDataset {
    // The constructor's own list names none of the members, so the initialisers below apply. An
    // entry added there for one of them would replace its lookup.
    PolishStations();

    // Member and key are the same text throughout, in ASCII without Polish letters: Białystok
    // becomes Bialystok. Renaming a member alone leaves the lookup as it was, since named() sees
    // only the key.
    const stacjaMeteo& Bialystok = named("Bialystok");
    // An underscore takes the place of a hyphen or space, which a C++ identifier cannot hold:
    // Bielsko-Biała is Bielsko_Biala.
    const stacjaMeteo& Bielsko_Biala = named("Bielsko_Biala");
    const stacjaMeteo& Bydgoszcz = named("Bydgoszcz");
    const stacjaMeteo& Chojnice = named("Chojnice");
    const stacjaMeteo& Czestochowa = named("Czestochowa");
    const stacjaMeteo& Elblag = named("Elblag");
    const stacjaMeteo& Gdansk_Port_Polnocny = named("Gdansk_Port_Polnocny");
    const stacjaMeteo& Gorzow_Wielkopolski = named("Gorzow_Wielkopolski");
    const stacjaMeteo& Hel = named("Hel");
    const stacjaMeteo& Jelenia_Gora = named("Jelenia_Gora");
    const stacjaMeteo& Kalisz = named("Kalisz");
    const stacjaMeteo& Kasprowy_Wierch = named("Kasprowy_Wierch");
    const stacjaMeteo& Katowice = named("Katowice");
    const stacjaMeteo& Ketrzyn = named("Ketrzyn");
    const stacjaMeteo& Kielce_Sukow = named("Kielce_Sukow");
    const stacjaMeteo& Klodzko = named("Klodzko");
    const stacjaMeteo& Kolo = named("Kolo");
    const stacjaMeteo& Kolobrzeg = named("Kolobrzeg");
    const stacjaMeteo& Koszalin = named("Koszalin");
    const stacjaMeteo& Krakow_Balice = named("Krakow_Balice");
    const stacjaMeteo& Krosno = named("Krosno");
    const stacjaMeteo& Legnica = named("Legnica");
    const stacjaMeteo& Lesko = named("Lesko");
    const stacjaMeteo& Leszno_Strzyzowice = named("Leszno_Strzyzowice");
    const stacjaMeteo& Lebork = named("Lebork");
    const stacjaMeteo& Lublin_Radawiec = named("Lublin_Radawiec");
    // Leba and Lebork are separate stations with similar keys, as are Szczecin_Dabie and
    // Szczecinek. Swapped keys would still compile.
    const stacjaMeteo& Leba = named("Leba");
    const stacjaMeteo& Lodz_Lublinek = named("Lodz_Lublinek");
    const stacjaMeteo& Mikolajki = named("Mikolajki");
    const stacjaMeteo& Mlawa = named("Mlawa");
    const stacjaMeteo& Nowy_Sacz = named("Nowy_Sacz");
    const stacjaMeteo& Olsztyn = named("Olsztyn");
    const stacjaMeteo& Opole = named("Opole");
    const stacjaMeteo& Ostroleka = named("Ostroleka");
    const stacjaMeteo& Pila = named("Pila");
    const stacjaMeteo& Plock_Trzepowo = named("Plock_Trzepowo");
    const stacjaMeteo& Poznan = named("Poznan");
    const stacjaMeteo& Przemysl = named("Przemysl");
    const stacjaMeteo& Raciborz_Studzienna = named("Raciborz_Studzienna");
    const stacjaMeteo& Resko = named("Resko");
    const stacjaMeteo& Rzeszow_Jasionka = named("Rzeszow_Jasionka");
    const stacjaMeteo& Sandomierz = named("Sandomierz");
    const stacjaMeteo& Siedlce = named("Siedlce");
    const stacjaMeteo& Slubice = named("Slubice");
    const stacjaMeteo& Sulejow = named("Sulejow");
    const stacjaMeteo& Suwalki = named("Suwalki");
    const stacjaMeteo& Szczecin_Dabie = named("Szczecin_Dabie");
    const stacjaMeteo& Szczecinek = named("Szczecinek");
    const stacjaMeteo& Sniezka = named("Sniezka");
    const stacjaMeteo& Swinoujscie = named("Swinoujscie");
    const stacjaMeteo& Tarnow = named("Tarnow");
    const stacjaMeteo& Terespol = named("Terespol");
    const stacjaMeteo& Torun = named("Torun");
    const stacjaMeteo& Ustka = named("Ustka");
    const stacjaMeteo& Warszawa_Okecie = named("Warszawa_Okecie");
    const stacjaMeteo& Wielun = named("Wielun");
    const stacjaMeteo& Wlodawa = named("Wlodawa");
    const stacjaMeteo& Wroclaw = named("Wroclaw");
    const stacjaMeteo& Zakopane = named("Zakopane");
    const stacjaMeteo& Zamosc = named("Zamosc");
    const stacjaMeteo& Zielona_Gora = named("Zielona_Gora");
};

/// Built on first use.
const PolishStations& stacjeMeteo_MI_2008();

} // namespace app
