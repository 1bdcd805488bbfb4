/*
 * Lays out one catalogue row around its name and switches its look by comparing its id with the
 * selection. Naming and restyling both end in ustaw_scene, which fits the backgrounds and the
 * child container to the text; the rows below do not move by themselves, so the owner must restack
 * them.
 */
#include "app/materialowy/tree/tree_item.h"

namespace app {

namespace {
constexpr double lowestRow = 50;
constexpr double wrappedLeading = -2;
constexpr double deeperIndent = 10;
} // namespace

tree_item::tree_item(std::string_view eventType, int id, int i, const clips::TreeRowLook& look)
    : protokol_ekranu(eventType, {}, look), id(id), i(i), m_isGroup(look.isGroup)
{
    przemianuj_na_link(mc_link);
    mc_tlo_2->setVisible(false);
    mc_kwadrat->setVisible(false);
}

void tree_item::ustaw_nazwe(const QString& name)
{
    // Starting from drawnFormat drops the weight and colour that ustaw_aktywnosc left. The line
    // count is known only once the text is set, hence the second setFormat.
    platform::TextFormat format = drawnFormat;
    txt->setUniform(false);
    txt->setFormat(format);
    txt->setMarkup(name);
    format.leading = txt->lineCount() > 1 ? wrappedLeading : 0;
    txt->setFormat(format);
    showOpen(false);
    ustaw_scene();
}

void tree_item::ustaw_aktywnosc()
{
    using namespace clips;
    const bool active = id == selectedId();
    const QColor activeText = m_isGroup ? catalogue::activeText : theme::white;
    txt->setFormat(txt->format()
                       .weighted(active ? Weight::Bold : Weight::Regular)
                       .colored(active ? activeText : catalogue::rowText));
    txt->setUniform(true);
    mc_tlo_2->setVisible(active && !m_isGroup);
    showOpen(active);
    ustaw_scene();
}

void tree_item::ustaw_scene()
{
    // A name 44 high at y 10 needs 64; one 20 high needs 40 and is raised to 50.
    const double height = std::max(lowestRow, txt->height() + 2 * txt->y());
    mc_tlo->setHeight(height);
    mc_link->setHeight(height);
    mc_tlo_2->setHeight(height);
    metody::centreDown(*txt, height);
    mc_pod->setY(mc_tlo->y() + height);
}

void tree_item::indentName()
{
    txt->setX(txt->x() + deeperIndent);
    txt->setWidth(txt->width() - deeperIndent);
}

void tree_item::events(const Event& /*event*/)
{
    report(word::wybrano_item, {id, i});
}

} // namespace app
