#include "app/kalkulator/window_item/window_item.h"

#include "app/areas.h"
#include "app/style.h"

#include <cmath>

namespace app {

window_item::window_item(std::string_view eventType) : protokol_ekranu(eventType)
{
    for (const auto& input : {ti_width, ti_height, ti_ilosc}) {
        style::ustaw_text_input(*input, 1);
        input->setMaxLength(input == ti_ilosc ? longestQuantity : longestOpeningSide);
        listenTo(*input, event::change);
    }
    txt_width_opis->setText(lang.txt[24]);  // cm
    txt_height_opis->setText(lang.txt[25]); // cm
    txt_ilosc_opis->setText(lang.txt[59] + ':');
    przemianuj_na_link(bt_usun);
    oblicz_powierzchnie();
}

void window_item::ustaw_lp(int number)
{
    txt_1->setText(QString::number(number) + '.');
}

void window_item::ustaw_ilosc(double quantity)
{
    // Not through an int: ten typed digits would wrap round to a negative quantity.
    take(m_window.ilosc, *ti_ilosc, std::isfinite(quantity) ? std::trunc(quantity) : 0);
}

void window_item::ustaw_szerokosc(double width)
{
    take(m_window.szerokosc, *ti_width, width);
}

void window_item::ustaw_wysokosc(double height)
{
    take(m_window.wysokosc, *ti_height, height);
}

void window_item::events(const Event& event)
{
    if (event.from(ti_ilosc))
        typed(m_window.ilosc, *ti_ilosc);
    else if (event.from(ti_width))
        typed(m_window.szerokosc, *ti_width);
    else if (event.from(ti_height))
        typed(m_window.wysokosc, *ti_height);
    else if (event.from(bt_usun))
        report(word::wybrano_usun, {k, m_window});
}

void window_item::take(double& field, platform::TextInput& input, double value)
{
    field = value;
    input.setText(numberText(value));
    oblicz_powierzchnie();
}

void window_item::typed(double& field, const platform::TextInput& input)
{
    field = platform::readTypedNumber(input.text());
    oblicz_powierzchnie();
    report(word::wybrano_ok, {k, m_window});
}

void window_item::oblicz_powierzchnie()
{
    const double area = roundedOpeningArea(m_window);
    m_window.powierzchnia = area;
    txt_2->setMarkup(lang.txt[21] + ": <font size='22'>" + numberText(area) + "</font> " + lang.txt[22]);
}

} // namespace app
