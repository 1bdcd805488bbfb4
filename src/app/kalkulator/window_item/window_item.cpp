#include "app/kalkulator/window_item/window_item.h"

#include "app/areas.h"
#include "app/style.h"

#include <cmath>

namespace app {

namespace {
constexpr auto wholeNumberCharacters = "0123456789";
}

window_item::window_item(std::string_view eventType) : protokol_ekranu(eventType)
{
    for (const auto& input : {ti_width, ti_height, ti_ilosc}) {
        style::ustaw_text_input(*input, 1);
        input->setMaxLength(input == ti_ilosc ? longestQuantity : longestOpeningSide);
        listenTo(*input, event::change);
    }
    // Openings come in whole numbers. A paste is refused whole: with its decimal sign, its blank or its
    // minus dropped, "2,5", "1 000" and "-2" would be other quantities.
    ti_ilosc->setAcceptedCharacters(wholeNumberCharacters);
    ti_ilosc->setWholeEditsOnly(true);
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
    take(m_window.ilosc, *ti_ilosc, quantity);
}

void window_item::ustaw_szerokosc(double width)
{
    take(m_window.szerokosc, *ti_width, width);
}

void window_item::ustaw_wysokosc(double height)
{
    take(m_window.wysokosc, *ti_height, height);
}

void window_item::restore(const window_rekord& window)
{
    take(m_window.ilosc, *ti_ilosc, window.ilosc);
    take(m_window.szerokosc, *ti_width, window.szerokosc);
    take(m_window.wysokosc, *ti_height, window.wysokosc);
}

void window_item::events(const Event& event)
{
    if (event.from(ti_ilosc))
        typed(m_window.ilosc, *ti_ilosc, largestQuantity);
    else if (event.from(ti_width))
        typed(m_window.szerokosc, *ti_width, largestOpeningSide);
    else if (event.from(ti_height))
        typed(m_window.wysokosc, *ti_height, largestOpeningSide);
    else if (event.from(bt_usun))
        report(word::wybrano_usun, {k, m_window});
}

/// What is no number, such as a lone decimal sign that was typed, shows 0, as an input never shows "NaN".
void window_item::take(double& field, platform::TextInput& input, double value)
{
    field = std::isfinite(value) ? value : 0;
    input.setText(numberText(field));
    oblicz_powierzchnie();
}

/// The inputs' lengths keep what is typed within the largest, but a longer text that an editor put there
/// could lose its decimal sign and pass it. What lies outside is no number, as a lone decimal sign is.
void window_item::typed(double& field, const platform::TextInput& input, double largest)
{
    field = readTypedSize(input.text(), largest);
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
