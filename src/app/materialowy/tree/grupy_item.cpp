/*
 * Sets up a catalogue tab that acts as a link over its whole area and reports its own id on a
 * click. Its colour and background follow the state that the owner passes in; the tab does not
 * look up the selection itself.
 */
#include "app/materialowy/tree/grupy_item.h"

namespace app {

namespace {
constexpr double nameLift = 2;
} // namespace

grupy_item::grupy_item(std::string_view eventType, int id) : protokol_ekranu(eventType), id(id)
{
    setName("item");
    przemianuj_na_link(this);
}

void grupy_item::ustaw_nazwe(const QString& name)
{
    txt->setUniform(false);
    txt->setMarkup(name);
    metody::centreDown(*txt, mc_tlo->height());
    // Corrects the centring just done: a name centred at y 12 ends at 10.
    txt->setY(txt->y() - nameLift);
}

void grupy_item::ustaw_aktywnosc(State state)
{
    mc_tlo_set->setVisible(state == State::Active);
    if (state == State::Inactive)
        txt->setColor(clips::catalogue::tabText);
    else if (state == State::Active || state == State::Marked)
        txt->setColor(clips::catalogue::activeText);
    txt->setUniform(true);
}

void grupy_item::events(const Event& /*event*/)
{
    report(word::wybrano_item, {id});
}

} // namespace app
