/*
 * Fills the result window from the two catalogue trees in `data` and reports the row that the user
 * picks. A fill empties the list, appends one row per record that passes the stored query, then
 * lays everything out again. A row carries its record's id, and its name tells systems from
 * products, which is how a click finds its way to the right id map. The window is either open or
 * folded to a strip, and a pick folds it.
 */
#include "app/materialowy/wyszukiwarka/wyniki_wyszukiwania.h"

#include "app/materialowy/wyszukiwarka/search_filter.h"

namespace app {

namespace {
constexpr QPointF bodyInset(100, 50);
constexpr QSizeF listInset(20, 60);
constexpr QPointF closeFromBottomCentre(-50, -25);
constexpr double stripTop = 84;

constexpr std::string_view systemRow = "mc_item";
constexpr std::string_view productRow = "mc_item_produkt";
} // namespace

using ResultRow = clips::mc_wyniki_wyszukiwania_item;

wyniki_wyszukiwania::wyniki_wyszukiwania(std::string_view eventType) : protokol_ekranu(eventType)
{
    mc_lista->setName("mc_lista");
    mc_in->sp_lista->source(mc_lista);
    przemianuj_na_link(mc_in->bt_zamknij, mc_przywroc);
    przywroc_okno();
    ustaw_scene();
}

void wyniki_wyszukiwania::wypelnij_liste()
{
    // The fill methods below only append, so rows of the last search would stay without this.
    metody::wyczysc_obiekt(*mc_lista);
    mc_in->sp_lista->setVerticalScrollPosition(0);
    przywroc_okno();
    if (data.szukaj_rodzaj == search_kind::systems)
        wypelnij_systemy();
    else if (data.szukaj_rodzaj == search_kind::products)
        wypelnij_produkty();
    // New rows have no place in the stack until the layout runs, so it has to follow the fill.
    ustaw_scene();
}

void wyniki_wyszukiwania::wypelnij_produkty()
{
    if (!data.tree_produkty)
        return;
    const NameFilter filter(data.szukaj_nazwa);
    for (const auto& product : *data.tree_produkty) {
        if (filter.accepts(product.nazwa))
            addRow(productRow, product);
    }
}

void wyniki_wyszukiwania::wypelnij_systemy()
{
    if (!data.tree_systemy)
        return;
    const NameFilter filter(data.szukaj_nazwa);
    for (const auto& system : *data.tree_systemy) {
        // The ranges apply to systems only; the numeric test goes first, so a system out of range
        // never reaches the pattern.
        if (withinSearchRanges(system) && filter.accepts(system.nazwa))
            addRow(systemRow, system);
    }
}

void wyniki_wyszukiwania::addRow(std::string_view name, const katalog_pozycja_rekord& record)
{
    // The name is read back in `events` to choose between the system and the product map.
    const auto row = mc_lista->add<ResultRow>(std::string(name), {}, record.id, record.nazwa, listWidth());
    przemianuj_na_link(row);
}

void wyniki_wyszukiwania::ustaw_scene()
{
    auto& body = *mc_in->mc_tlo;
    mc_in->setPosition(bodyInset);
    // The body must have its new size before the lines below, as the button, the rows and the list
    // are measured from it. On a scene of 1000 by 700 it becomes 800 by 600, the button goes to
    // (350, 575) and the list gets 780 by 540.
    body.setSize(szerokosc_sceny - 2 * bodyInset.x(), wysokosc_sceny - 2 * bodyInset.y());
    mc_in->bt_zamknij->setPosition(QPointF(body.width() / 2, body.height()) + closeFromBottomCentre);

    for (const auto& row : mc_lista->children())
        row->setWidth(listWidth());
    metody::stackDown(mc_lista->children());
    mc_in->sp_lista->setSize(listWidth(), body.height() - listInset.height());

    mc_przywroc->setPosition({mc_tlo_4_x, stripTop});
    mc_przywroc->setWidth(szerokosc_sceny - mc_tlo_4_x);
    mc_tlo->setSize(szerokosc_sceny, wysokosc_sceny);
}

double wyniki_wyszukiwania::listWidth() const
{
    return mc_in->mc_tlo->width() - listInset.width();
}

void wyniki_wyszukiwania::events(const Event& event)
{
    if (event.from(mc_in->bt_zamknij))
        report(word::zamknij);
    else if (event.from(mc_przywroc))
        przywroc_okno();
    else if (const auto& row = static_cast<const ResultRow&>(*event.target); row.name() == systemRow)
        wybierz_system_id(row.id);
    else
        wybierz_produkt_id(row.id);
}

void wyniki_wyszukiwania::pick(std::string_view chosen, int id, const std::optional<ById<int>>& values)
{
    const int* value = lookUp(values, id);
    // An id that the map lacks is still reported, with `i` left empty.
    report(chosen, {id, value ? std::optional(*value) : std::nullopt});
    ukryj_okno();
}

void wyniki_wyszukiwania::showFolded(bool folded)
{
    mc_in->setVisible(!folded);
    mc_tlo->setVisible(!folded);
    mc_przywroc->setVisible(folded);
}

} // namespace app
