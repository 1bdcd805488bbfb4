/*
 * Takes the catalogue query from the user and keeps it in `data`, where the result window reads
 * it. A change of kind is stored at once, while the name and the bounds are stored only when the
 * search button is pressed, just before the report.
 */
#include "app/materialowy/wyszukiwarka/wyszukiwarka.h"

#include "app/materialowy/wyszukiwarka/search_filter.h"

namespace app {

wyszukiwarka::wyszukiwarka(std::string_view eventType) : protokol_ekranu(eventType)
{
    przemianuj_na_link(bt_szukaj, bt_wyczysc);
    listenTo(*cb_rodzaj, event::change);
    // Also stores the kind, so `data` holds a valid one before the user touches the box.
    wypelnij_cb_rodzaj();
}

void wyszukiwarka::events(const Event& event)
{
    if (event.from(cb_rodzaj))
        wybierz_rodzaj(cb_rodzaj->selectedData());
    else if (event.from(bt_szukaj))
        pobierz_szukaj();
    else if (event.from(bt_wyczysc))
        wyczysc_szukaj();
}

std::array<wyszukiwarka::Bound, 8> wyszukiwarka::bounds() const
{
    // The pairs hold references, so a write to `stored` lands in `data` itself.
    return {{{*ti_grubosc_od, data.szukaj_grubosc_od},
             {*ti_grubosc_do, data.szukaj_grubosc_do},
             {*ti_ia_od, data.szukaj_ia_od},
             {*ti_ia_do, data.szukaj_ia_do},
             {*ti_dw_od, data.szukaj_dw_od},
             {*ti_dw_do, data.szukaj_dw_do},
             {*ti_oo_od, data.szukaj_oo_od},
             {*ti_oo_do, data.szukaj_oo_do}}};
}

void wyszukiwarka::wypelnij_cb_rodzaj()
{
    cb_rodzaj->removeAll();
    cb_rodzaj->addItem(search_kind::systems, "Systemy");
    cb_rodzaj->addItem(search_kind::products, "Produkty");
    wybierz_rodzaj(search_kind::systems);
}

void wyszukiwarka::wybierz_rodzaj(int kind)
{
    data.szukaj_rodzaj = kind;
    for (const Bound& bound : bounds())
        bound.input.setEnabled(kind == search_kind::systems);
}

void wyszukiwarka::pobierz_szukaj()
{
    data.szukaj_nazwa = ti_nazwa->text();
    for (const Bound& bound : bounds())
        bound.stored = platform::readTypedNumber(bound.input.text());
    report(word::szukaj);
}

// Empties the inputs only: the kind stays, and `data` keeps the last query until the next search.
void wyszukiwarka::wyczysc_szukaj()
{
    ti_nazwa->setText({});
    for (const Bound& bound : bounds())
        bound.input.setText({});
}

} // namespace app
