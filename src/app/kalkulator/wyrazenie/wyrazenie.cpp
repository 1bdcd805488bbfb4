/*
 * Lets an area be typed as an arithmetic expression and shows its value while it is typed. Each
 * change is parsed at once and leaves the expression and its value in two fields, which OK reports
 * together with k; cancel reports neither. An expression that cannot be used keeps its text but
 * has the value 0 and an empty result line.
 */
#include "app/kalkulator/wyrazenie/wyrazenie.h"

#include "app/areas.h"
#include "app/style.h"
#include "parser/Parser.h"
#include "platform/stage.h"

namespace app {

namespace {
constexpr double labelGap = 15;
constexpr double inputRight = 480;
constexpr double lowestPanelTop = 200;
constexpr int focusDelays[] = {1, 100}; // ms
} // namespace

wyrazenie::wyrazenie(std::string_view eventType) : protokol_ekranu(eventType)
{
    mc_in->txt_naglowek->setText(lang.txt[17]);
    mc_in->txt_eg->setText(lang.txt[66]);
    mc_in->txt_1->setText(lang.txt[18] + ':');
    style::ustaw_text_input(*mc_in->ti_wyrazenie, 2);
    przemianuj_na_link(mc_in->bt_ok, mc_in->bt_anuluj);
    listenTo(*mc_in->ti_wyrazenie, event::change);
    ustaw_scene();
}

void wyrazenie::ustaw_wartosc_wyrazenia(const QString& expression)
{
    mc_in->ti_wyrazenie->setText(expression);
    evaluate(expression);
}

void wyrazenie::ustaw_focus()
{
    // The focus is asked for twice, after 1 and after 100 ms, and ustaw_focus_in() checks each
    // time that the panel is on the stage.
    for (const int delay : focusDelays)
        platform::after(delay, this, [this] { ustaw_focus_in(); });
}

void wyrazenie::ustaw_focus_in()
{
    if (onStage())
        platform::stage().setFocus(mc_in->ti_wyrazenie.get());
}

void wyrazenie::ustaw_scene()
{
    // With a label that ends at 120 the input starts at 135 and is 345 wide, so its right edge
    // stays at 480 whatever the label's length.
    const double left = metody::round(mc_in->txt_1->x() + mc_in->txt_1->width() + labelGap);
    mc_in->ti_wyrazenie->setX(left);
    mc_in->ti_wyrazenie->setWidth(inputRight - left);
    mc_in->txt_eg->setX(left);
    mc_in->txt_wynik->setX(left);
    mc_in->txt_wynik->setWidth(inputRight - left);

    metody::centreAcross(*mc_in, szerokosc_sceny);
    metody::centreDown(*mc_in, wysokosc_sceny);
    // A centred top of 260 becomes 200, while one of 150 stays.
    mc_in->setY(std::min(mc_in->y(), lowestPanelTop));
    mc_tlo->setSize(szerokosc_sceny, wysokosc_sceny);
}

void wyrazenie::events(const Event& event)
{
    if (event.from(mc_in->ti_wyrazenie))
        evaluate(mc_in->ti_wyrazenie->text().replace(',', '.'));
    else if (event.from(mc_in->bt_ok))
        report(word::wybrano_ok, {k, wyrazenie_str, wyrazenie_w});
    else if (event.from(mc_in->bt_anuluj))
        report(word::wybrano_anuluj);
}

void wyrazenie::evaluate(const QString& expression)
{
    wyrazenie_str = expression;
    parser::Parser reader;
    const auto tokens = reader.parse(expression);
    // The tokens are evaluated only after a successful parse.
    const double value = reader.success ? parser::Parser::eval(tokens) : 0;
    // A division by zero, an area past any wall's or one too small to print without an exponent would
    // become a figure of Infinity or an exponent in the form and the savings, so such a value counts as an
    // invalid expression.
    const bool valid = reader.success && withinAreaRange(value);
    wyrazenie_w = valid ? value : 0;
    mc_in->txt_wynik->setText(valid ? lang.txt[19] + ": " + numberText(wyrazenie_w) : QString());
}

} // namespace app
