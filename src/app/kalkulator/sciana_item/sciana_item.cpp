/*
 * Edits one wall at a time in m_wall, a working record that the setters fill and that typing
 * changes. A new gross area or new windows go through oblicz_powierzchnie_koncowa(), which derives
 * the net area and refreshes the figures, so those two can be set in either order. Clicks arrive
 * in events() and leave as a word with a payload that carries k, the wall's index. OK sends m_wall
 * out if its net area is usable, while cancel sends k alone, and that after a question.
 */
#include "app/kalkulator/sciana_item/sciana_item.h"

#include "app/areas.h"
#include "app/style.h"
#include "platform/stage.h"

namespace app {

namespace {
constexpr double halfGutter = 10;
constexpr double bottomPanelHeight = 121;
} // namespace

sciana_item::sciana_item(std::string_view eventType) : protokol_ekranu(eventType, {0, 0})
{
    txt_wall_detail->setMarkup(lang.txt[3] + "...");
    mc_opis_gora->txt_ow->setMarkup(lang.txt[132]);
    mc_tlo_powierzchni->txt_powierzchnia_opis->setText(lang.txt[10]);
    bt_area_calkulator->setCaption(lang.txt[11]);
    bt_area_img->setCaption(lang.sciany[0]);
    bt_area_img_simple->setCaption(lang.sciany[7]);
    bt_define_windows->setCaption(lang.txt[9]);
    style::ustaw_text_input(*ti_powierzchnia, 1);
    ti_powierzchnia->setMaxLength(longestTypedArea);

    przemianuj_na_link(bt_area_calkulator, bt_area_img, bt_area_img_simple, bt_define_windows, mc_dol->bt_ok,
                       mc_dol->bt_anuluj);
    listenTo(*ti_powierzchnia, event::change);
    // Comes last because the layout reads the widths of clips that get their texts above.
    ustaw_scene();
}

void sciana_item::ustaw_powierzchnie(double area)
{
    ti_powierzchnia->setText(numberText(area));
    // The record keeps the number as given, not what could be read back from the text.
    m_wall.powierzchnia = area;
    oblicz_powierzchnie_koncowa();
}

void sciana_item::ustaw_windows(const std::vector<window_rekord>& windows)
{
    m_wall.windows_arr = metody::clone(windows);
    oblicz_powierzchnie_koncowa();
}

void sciana_item::ustaw_focus()
{
    platform::stage().setFocus(nullptr);
}

void sciana_item::oblicz_powierzchnie_koncowa()
{
    const double openings = sumOfAreas(m_wall.windows_arr, &window_rekord::powierzchnia);
    // Gross 12.5 with openings of 3.2 leaves 9.3. Openings of 15 give -2.5, which becomes 0 below,
    // and accept() then refuses the wall.
    const double difference = metody::round(m_wall.powierzchnia - openings, 2);
    const double net = difference < 0 ? 0 : difference; // NaN has to stay.
    m_wall.powierzchnia_windows = openings;
    m_wall.powierzchnia_calc = net;

    mc_dol->txt_ca->show(lang.txt[28], areaText(net));
    txt_wa->show(lang.txt[29], areaText(m_wall.powierzchnia));
    txt_wda->show(lang.txt[30], areaText(openings));
}

void sciana_item::ustaw_scene()
{
    mc_tlo->setSize(szerokosc_sceny, wysokosc_sceny);

    // Two columns stand either side of the middle, 20 apart. On a stage 640 wide with a tile of
    // 300, the right one starts at 330 and the left one at 10.
    const double rightColumn = metody::round(szerokosc_sceny / 2 + halfGutter);
    bt_area_calkulator->setX(rightColumn);
    bt_area_img->setX(rightColumn);
    const double rightEdge = rightColumn + bt_area_img->width();
    for (Clip* clip : std::initializer_list<Clip*>{mc_opis_gora.get(), txt_wa.get(), txt_wda.get()})
        clip->setX(metody::round(rightEdge - clip->width()));

    const double tileWidth = mc_tlo_powierzchni->width();
    const double leftColumn = metody::round(szerokosc_sceny / 2 - halfGutter - tileWidth);
    txt_wall_detail->setX(leftColumn);
    mc_tlo_powierzchni->setX(leftColumn);
    bt_area_img_simple->setX(leftColumn);
    bt_define_windows->setX(leftColumn);
    metody::centreAcross(*mc_tlo_powierzchni->txt_powierzchnia_opis, tileWidth);
    // Measured from the form's left edge, not the tile's: with the tile at 10 and 300 wide,
    // centring across 320 puts the middle at 160, which is the tile's own middle.
    metody::centreAcross(*ti_powierzchnia, 2 * leftColumn + tileWidth);

    // Repeats the left margin on the right: a line at 20 on a stage of 640 is 600 wide. A stage
    // narrower than both margins gives 0, not a negative width.
    const double lineWidth = std::max(0.0, szerokosc_sceny - 2 * mc_line_1->x());
    mc_line_1->setWidth(lineWidth);
    mc_line_2->setWidth(lineWidth);
    metody::centreAcross(*mc_dol, szerokosc_sceny);
    mc_dol->setY(wysokosc_sceny - bottomPanelHeight);
}

void sciana_item::events(const Event& event)
{
    if (event.from(ti_powierzchnia))
        areaTyped();
    else if (event.from(bt_area_calkulator))
        askForEditor(word::uruchom_edytor_wyrazenia,
                     WallExpression{k, m_wall.wyrazenie_str, m_wall.wyrazenie_w});
    else if (event.from(bt_area_img))
        askForPhotoTool(PhotoMode::Marker);
    else if (event.from(bt_area_img_simple))
        askForPhotoTool(PhotoMode::Rectangle);
    else if (event.from(bt_define_windows))
        askForEditor(word::uruchom_define_window, WindowsRequest{k, m_wall.windows_arr});
    else if (event.from(mc_dol->bt_ok))
        accept();
    else if (event.from(mc_dol->bt_anuluj))
        askToCancel();
}

/// A project that arrives under the cancel question takes the form off the stage, and the question is then
/// about a wall that is gone.
void sciana_item::stageChanged()
{
    m_cancelAsked = false;
}

void sciana_item::areaTyped()
{
    // Typing changes the source and the gross area but leaves the expression and the photo data in
    // m_wall, so their editors still open with them.
    m_wall.powierzchnia_typ = AreaSource::Typed;
    m_wall.powierzchnia = readTypedArea(ti_powierzchnia->text());
    oblicz_powierzchnie_koncowa();
}

void sciana_item::askForEditor(std::string_view word, WallFormPayload request)
{
    ustaw_focus();
    handOver(word, std::move(request));
}

void sciana_item::askForPhotoTool(PhotoMode mode)
{
    askForEditor(word::uruchom_edytor_kalkulator_img,
                 WallPhotoRequest{{mode, m_wall.k_img_tab, m_wall.k_img_tab_mc}, k});
}

void sciana_item::accept()
{
    // A net area that was never worked out counts as 0. NaN fails the first test and infinity the
    // second, so both end in the alert.
    const double net = m_wall.powierzchnia_calc.value_or(0);
    if (net > 0 && std::isfinite(net))
        handOver(word::wybrano_ok, AcceptedWall{k, m_wall});
    else
        alert_connection::set_alert(lang.txt[64], lang.txt[65]); // Area must be greater than 0
}

void sciana_item::askToCancel()
{
    // The flag is tested when the answer comes, not when the question is put: if stageChanged()
    // has cleared it in between, YES does nothing.
    m_cancelAsked = true;
    askToDelete(guarded([this] {
        if (m_cancelAsked)
            report(word::wybrano_anuluj, CancelledWall{k});
    }));
}

} // namespace app
