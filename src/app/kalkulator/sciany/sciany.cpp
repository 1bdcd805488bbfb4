/*
 * Keeps the project's walls in dane_arr and derives what is on the screen from their states.
 * Adding, editing, storing, cancelling and removing a wall each change the list or a wall's typ
 * and then call rebuild(), which shows the form if openWall() finds a wall for it and the list
 * otherwise. The form is one reused object: showForm() fills it, formReported() takes its words,
 * and the editors' answers go into it through the public setters. The list is held by a shared
 * pointer that is also given out, so changes made in place are seen by its other holders.
 */
#include "app/kalkulator/sciany/sciany.h"

#include "app/areas.h"
#include "app/kalkulator/sciana_item/sciana_item.h"
#include "kit/scroll/scroll.h"

namespace app {

namespace {

constexpr double gap = 20;
constexpr double rowGap = 5;
constexpr double scrollerWidth = 615;
// These two put the rows in line with the buttons and the scroll bar beside them.
constexpr double rowInset = 7;
constexpr double scrollBarWidth = 6;

/// The wall whose form is open. Only an opened project can have several; they take turns from the last.
std::optional<int> openWall(const lista_scian& walls)
{
    // The size becomes an int before 1 is taken off, so an empty list starts at -1 and skips the
    // loop. With Stored, Edited, New the result is 2; once that wall is stored it is 1, and after
    // that nothing.
    for (int k = int(walls.size()) - 1; k >= 0; --k) {
        if (walls[k].typ == WallState::New || walls[k].typ == WallState::Edited)
            return k;
    }
    return {};
}

std::optional<double> listedArea(const sciana_rekord& wall)
{
    return wall.typ == WallState::Stored ? wall.powierzchnia_calc : std::nullopt;
}

} // namespace

sciany::sciany(std::string_view eventType)
    : protokol_ekranu(eventType), o_scroll(scena_scroll->add<kit::scroll>("scroll"))
{
    przemianuj_na_link(bt_wyniki, bt_new_wall, bt_new_wall_start);
    m_totalRow->setName("total_row");
    m_list->setName("wall_list");
    m_list->setX(rowInset);
    o_scroll->szerokosc_pasek_tlo = o_scroll->szerokosc_pasek = scrollBarWidth;
    o_scroll->dodaj_element(m_list);

    // The constructor does not call rebuild(), so these stay hidden until a list is set or a wall
    // is added.
    bt_new_wall->setVisible(false);
    bt_wyniki->setVisible(false);
    mc_sciany_line->setVisible(false);
    scena_scroll->setVisible(false);
    ustaw_lang();
}

projekt_rekord sciany::get_dane() const
{
    return {data.wybrana_grubosc, data.wybrany_material, data.wybrana_stacja_klimatyczna, data.wybrane_eta,
            dane_arr};
}

void sciany::set_dane(const projekt_rekord& project)
{
    if (!project.dane_arr)
        return;
    // These four choices live in the shared data, not in the screen; get_dane() reads them back
    // from there.
    data.wybrana_grubosc = project.wybrana_grubosc;
    data.wybrany_material = project.wybrany_material;
    data.wybrana_stacja_klimatyczna = project.wybrana_stacja_klimatyczna;
    data.wybrane_eta = project.wybrane_eta;
    ustaw_dane_arr(*project.dane_arr);
}

void sciany::ustaw_dane_arr(const lista_scian& walls)
{
    // A new list object, not an assignment into the old one: whoever still holds the earlier
    // pointer keeps the earlier walls.
    dane_arr = std::make_shared<lista_scian>(walls);
    rebuild();
}

void sciany::wyczysc_kalkulacje()
{
    // Empties the list alone; the four choices in data stay as they were.
    ustaw_dane_arr({});
}

void sciany::dodaj_nowa_sciane()
{
    if (std::ssize(*dane_arr) >= longestList) {
        alert_connection::set_alert(lang.txt[64], lang.txt[133] + ": " + numberText(double(longestList)));
        return;
    }
    // Nothing here opens the form directly: rebuild() finds the wall to open by its state.
    dane_arr->emplace_back();
    rebuild();
}

void sciany::ustaw_windows(int /*k*/, const std::vector<window_rekord>& windows)
{
    if (m_form)
        m_form->ustaw_windows(windows);
}

void sciany::ustaw_wyrazenie(int /*k*/, const QString& expression, double value)
{
    if (!m_form)
        return;
    // The value goes in twice, as the gross area and as the expression's result. Typing over the
    // area later changes the first and leaves the second.
    m_form->ustaw_powierzchnie(value);
    m_form->ustaw_powierzchnie_typ(AreaSource::Expression);
    m_form->ustaw_wyrazenie_w(value);
    m_form->ustaw_wyrazenie_str(expression);
    m_form->ustaw_focus();
}

void sciany::ustaw_dane_kalkulator_img(int /*k*/, double area,
                                       const std::vector<zdjecie_rekord>& measurements,
                                       const std::vector<foto_rekord>& photos)
{
    if (!m_form)
        return;
    m_form->ustaw_powierzchnie(area);
    m_form->ustaw_k_img_tab(measurements);
    m_form->ustaw_k_img_tab_mc(photos);
    m_form->ustaw_powierzchnie_typ(AreaSource::Photo);
}

void sciany::ustaw_focus()
{
    if (m_form)
        m_form->ustaw_focus();
}

void sciany::ustaw_lang()
{
    bt_wyniki->setCaption(lang.txt[1]);
    bt_wyniki_n->setCaption(lang.txt[1]);
    bt_new_wall->setCaption(lang.txt[2]);
    bt_new_wall_start->setCaption(lang.txt[2]);
    ustaw_scene();
}

void sciany::ustaw_scene()
{
    mc_tlo->setSize(szerokosc_sceny, wysokosc_sceny);

    // The layout is worked out from the bottom up, each step using the one before. With a stage
    // 800 high and buttons of 50, the results button is at 730, the new wall button at 660, the
    // line at 640, and the scroller ends at 620.
    metody::centreAcross(*bt_new_wall, szerokosc_sceny);
    bt_wyniki->setPosition({bt_new_wall->x(), metody::round(wysokosc_sceny - gap - bt_wyniki->height())});
    bt_wyniki_n->setPosition(bt_wyniki->position());
    bt_new_wall->setY(metody::round(bt_wyniki->y() - gap - bt_new_wall->height()));
    bt_new_wall_start->setPosition(bt_new_wall->position());
    mc_sciany_line->setY(bt_new_wall->y() - gap);
    mc_sciany_line->setWidth(szerokosc_sceny - 2 * mc_sciany_line->x());

    o_scroll->fitTo(scrollerWidth, mc_sciany_line->y() - gap - scena_scroll->y());
    scena_scroll->setX(metody::round(szerokosc_sceny / 2 - scrollerWidth / 2));
    metody::centreAcross(*mc_grafika, szerokosc_sceny);
    // The sum of the two heights puts the picture's middle halfway between them: a scroller at 100
    // and a line at 640 give 370.
    metody::centreDown(*mc_grafika, scena_scroll->y() + mc_sciany_line->y());

    if (m_form)
        m_form->fitTo(szerokosc_sceny, wysokosc_sceny);
}

void sciany::main_mouse_up()
{
    o_scroll->main_mouse_up();
}

void sciany::events(const Event& event)
{
    if (event.from(m_form)) {
        formReported();
    } else if (event.from(bt_wyniki)) {
        // Both places get the live list, not a copy, so later edits on this screen show up there
        // until ustaw_dane_arr() puts another list in its place.
        data.dane_arr = dane_arr;
        report(word::uruchom_wynik, ResultsRequest{dane_arr});
    } else if (event.from(bt_new_wall) || event.from(bt_new_wall_start)) {
        dodaj_nowa_sciane();
    }
}

void sciany::formReported()
{
    // The word decides which alternative is read from the payload. std::get throws if they
    // disagree, so a new word in the form needs its matching type here.
    const auto said = m_form->event_str;
    const auto& payload = m_form->event_obj;
    if (said == word::uruchom_define_window) {
        report(said, std::get<WindowsRequest>(payload));
    } else if (said == word::uruchom_edytor_wyrazenia) {
        report(said, std::get<WallExpression>(payload));
    } else if (said == word::uruchom_edytor_kalkulator_img) {
        // Cuts the request down to its base part, since WallsPayload has no alternative with the
        // wall's k. The answer needs none, as it goes into the open form.
        handOver(said, PhotoRequest(std::get<WallPhotoRequest>(payload)));
    } else if (said == word::wybrano_ok) {
        const auto& [k, wall] = std::get<AcceptedWall>(payload);
        storeWall(k, wall);
    } else if (said == word::wybrano_anuluj) {
        cancelWall(std::get<CancelledWall>(payload).k);
    }
}

void sciany::storeWall(int k, const sciana_rekord& wall)
{
    dane_arr->at(k) = wall;
    // The form never sets this state in its own record, so it has to be set after the copy;
    // without it the wall might not count as listed.
    dane_arr->at(k).typ = WallState::Stored;
    rebuild();
}

void sciany::cancelWall(int k)
{
    // A new wall has nothing to go back to and is removed. An edited one only changes state: if
    // 12.5 was retyped as 20 in the form, the list still holds 12.5.
    if (dane_arr->at(k).typ == WallState::New) {
        removeWall(k);
    } else {
        dane_arr->at(k).typ = WallState::Stored;
        rebuild();
    }
}

void sciany::editWall(int k)
{
    dane_arr->at(k).typ = WallState::Edited;
    rebuild();
}

void sciany::askToRemoveWall(int k)
{
    // rebuild() clears mem_k, so a YES that comes after the list has changed removes nothing. A
    // captured k could by then name another wall or none.
    mem_k = k;
    askToDelete(guarded([this] {
        if (mem_k)
            removeWall(*mem_k);
    }));
}

void sciany::removeWall(int k)
{
    dane_arr->erase(dane_arr->begin() + k);
    rebuild();
}

void sciany::rebuild()
{
    mem_k.reset();
    metody::wyczysc_obiekt(*m_list);
    metody::wyczysc_obiekt(*mc_sciany);
    if (m_form)
        m_form->ustaw_k_img_tab_mc({}); // A closed form must not keep a deleted wall's photo in memory.

    // Has to follow the clearing above, because showForm() puts the form back on the stage and
    // gives it the open wall's photos.
    const auto open = openWall(*dane_arr);
    // Stays 0 while the form is open, which also hides the results button below.
    double total = 0;
    if (open)
        showForm(*open);
    else
        total = showList();

    mc_grafika->setVisible(dane_arr->empty());
    bt_new_wall_start->setVisible(dane_arr->empty());
    bt_new_wall->setVisible(!open && !dane_arr->empty());
    bt_wyniki->setVisible(total != 0);
    mc_sciany_line->setVisible(!open);
    scena_scroll->setVisible(!open);
    // Gives a form that has just been put on the stage its size.
    ustaw_scene();
}

void sciany::showForm(int k)
{
    // Created and listened to once, then reused. It still holds the previous wall's values, so
    // each field it sends back with OK must be set again below.
    if (!m_form) {
        m_form = std::make_shared<sciana_item>("sciana_item_event");
        m_form->setName("sciana_item");
        listenTo(m_form);
    }
    mc_sciany->addChild(m_form);

    const sciana_rekord& wall = dane_arr->at(k);
    m_form->k = k;
    m_form->ustaw_powierzchnie(wall.powierzchnia);
    m_form->ustaw_powierzchnie_typ(wall.powierzchnia_typ);
    m_form->ustaw_wyrazenie_w(wall.wyrazenie_w);
    m_form->ustaw_wyrazenie_str(wall.wyrazenie_str);
    m_form->ustaw_k_img_tab(wall.k_img_tab);
    m_form->ustaw_k_img_tab_mc(wall.k_img_tab_mc);
    // Corrects the net area, which ustaw_powierzchnie() worked out with the previous wall's
    // windows. For a gross area of 10, old openings of 3 gave 7; this wall's openings of 2 make it
    // 8.
    m_form->ustaw_windows(wall.windows_arr);
}

double sciany::showList()
{
    double top = 0;
    for (int k = 0; k < std::ssize(*dane_arr); ++k) {
        if (dane_arr->at(k).typ != WallState::Stored)
            continue;
        const auto row = addRow(k);
        row->setY(top);
        // Rows 40 high land at 0, 45 and 90, and the total row takes the next place, 135.
        top += row->height() + rowGap;
    }

    const double total = sumOfAreas(*dane_arr, listedArea);
    m_totalRow->txt->setText(lang.txt[31] + ": " + areaText(total));
    m_totalRow->setY(top);
    m_list->addChild(m_totalRow);
    return total;
}

Ptr<Clip> sciany::addRow(int k)
{
    const auto row = m_list->add<clips::mc_sciany_lista_item>("wall_row");
    // Rounded as the form rounds a net area, which a file may hold with more decimals.
    const QString area = areaText(metody::round(dane_arr->at(k).powierzchnia_calc.value_or(0), 2));
    // Wall 2 (area: 12.5 m²)
    row->txt_nazwa->setText(lang.txt[14] + ' ' + QString::number(k + 1) + " (" + lang.txt[27] + ": " + area +
                            ')');
    metody::centreDown(*row->txt_nazwa, row->mc_tlo->height());
    // The handlers keep k as it is now. Removing a wall moves the later ones down by one, so the
    // rows must be made anew after each removal, as rebuild() does.
    platform::makeButton(*row->bt_edit, this, [this, k] { editWall(k); });
    platform::makeButton(*row->bt_del, this, [this, k] { askToRemoveWall(k); });
    return row;
}

} // namespace app
