/*
 * Keeps one wall's openings as a list of records and draws a row for each, so that a row's
 * position and its record's index are the same. A row's edit goes into its record and changes the
 * total; adding and deleting change the list first and then rebuild the rows from it, which
 * renumbers them. Nothing reaches the owner until OK reports the list under the wall's k; cancel
 * reports no values.
 */
#include "app/kalkulator/windows/windows.h"

#include "app/areas.h"
#include "app/kalkulator/window_item/window_item.h"

namespace app {

namespace {
constexpr double panelTop = 120;
constexpr double rowGap = 5;
} // namespace

windows::windows(std::string_view eventType) : protokol_ekranu(eventType)
{
    przemianuj_na_link(mc_in->bt_dodaj, mc_in->bt_anuluj, mc_in->bt_ok);
    mc_in->txt_naglowek->setText(lang.txt[21]);
    mc_in->bt_dodaj->setCaption(lang.txt[85]);
    oblicz_total();

    mc_in->sp_windows->setContent(scena_mc);
    mc_in->sp_windows->setDragScrolling(true);
    mc_in->sp_windows->setDirections(Qt::Vertical);
    ustaw_scene();
}

void windows::ustaw_windows_arr(const std::vector<window_rekord>& list)
{
    dane_arr = metody::clone(list);
    wyswietl_elementy();
    mc_in->sp_windows->setScrollPosition({});
}

void windows::ustaw_startowo()
{
    if (dane_arr.empty())
        addWindow();
}

void windows::ustaw_scene()
{
    mc_tlo->setSize(szerokosc_sceny, wysokosc_sceny);
    metody::centreAcross(*mc_in, szerokosc_sceny);
    mc_in->setY(panelTop);
    mc_in->setHeight(wysokosc_sceny - panelTop);
    mc_in->sp_windows->refresh();
}

void windows::events(const Event& event)
{
    if (event.from(mc_in->bt_dodaj))
        addWindow();
    else if (event.from(mc_in->bt_ok))
        report(word::wybrano_ok, {k, dane_arr});
    else if (event.from(mc_in->bt_anuluj))
        report(word::wybrano_anuluj);
    else if (auto* row = dynamic_cast<window_item*>(event.target))
        rowReported(*row);
}

void windows::rowReported(window_item& row)
{
    if (row.event_str == word::wybrano_ok) {
        rowEdited(row);
    } else if (row.event_str == word::wybrano_usun) {
        // The answer comes through a callback, so the row's position is kept here and the row
        // itself is not needed again.
        mem_k = row.event_obj.k;
        askToDelete(guarded([this] { removeAskedWindow(); }));
    }
}

/// An edit that would take the total past the largest area of a wall is refused, as the wall form refuses
/// such an area, and the row shows what it held before.
void windows::rowEdited(window_item& row)
{
    window_rekord& record = dane_arr.at(row.event_obj.k);
    // The new record is in the list before the total is taken, so the sum counts the edited
    // opening once and with its new area.
    const window_rekord before = std::exchange(record, row.event_obj.window);
    if (openingsTotal(dane_arr) > largestArea) {
        record = before;
        row.restore(before);
        // The alert of the wall form for an area that it cannot take
        alert_connection::set_alert(lang.txt[64], lang.txt[65]);
    }
    oblicz_total();
}

void windows::addWindow()
{
    if (std::ssize(dane_arr) >= longestList) {
        alert_connection::set_alert(lang.txt[64], lang.txt[134] + ": " + numberText(double(longestList)));
        return;
    }
    dane_arr.emplace_back();
    wyswietl_elementy();
    // Below a full pane the new row would go unnoticed.
    mc_in->sp_windows->setScrollPosition({0, scena_mc->height()});
}

void windows::removeAskedWindow()
{
    // A rebuild since the question, say after another row was added, has emptied mem_k, as its
    // index might now name a different opening.
    if (!mem_k)
        return;
    dane_arr.erase(dane_arr.begin() + *mem_k);
    wyswietl_elementy();
}

void windows::wyswietl_elementy()
{
    mem_k.reset();
    metody::wyczysc_obiekt(*scena_mc);

    double top = 0;
    for (int index = 0; const window_rekord& window : dane_arr) {
        const auto row = scena_mc->add<window_item>("window_item", {0, top}, "window_item_event");
        listenTo(row);
        // For the first record k becomes 0 and index then 1, so the row is numbered "1." while its
        // reports carry list position 0.
        row->k = index++;
        row->ustaw_lp(index);
        row->ustaw_ilosc(window.ilosc);
        row->ustaw_szerokosc(window.szerokosc);
        row->ustaw_wysokosc(window.wysokosc);
        top += row->mc_tlo->height() + rowGap;
    }
    oblicz_total();
    // Refreshes the scroll pane now that the rows have changed the height of its content.
    ustaw_scene();
}

void windows::oblicz_total()
{
    const double total = sumOfAreas(dane_arr, &window_rekord::powierzchnia);
    mc_in->txt_total->setMarkup(lang.txt[61] + ": <font size='18'>" + areaText(total) + "</font>");
}

} // namespace app
