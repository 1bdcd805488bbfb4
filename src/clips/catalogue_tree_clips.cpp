/*
 * Draws the catalogue's tree: its tabs, the rows for groups and members, and a heading with an
 * icon and a value that shrinks to fit. One row class serves groups and members alike; its
 * TreeRowLook sets the indent and text size and decides whether it gets arrows. Stacking follows
 * the order in which children are added.
 */
#include "clips/catalogue_tree_clips.h"

namespace clips {

using catalogue::rowWidth;

namespace {
constexpr QSizeF tabSize(200, theme::touchSize);
constexpr double surfaceInset = 8; // keeps a row's surfaces out of the card's corners
constexpr QSizeF surfaceSize(rowWidth - 2 * surfaceInset, theme::touchSize);
constexpr double arrowSize = 28;
constexpr double arrowLeft = rowWidth - theme::margin - arrowSize;
constexpr double headingHeight = 96;
} // namespace

CatalogueTabClip::CatalogueTabClip()
    : Button(tabSize, Kind::Bare), mc_tlo_set(add<Card>("mc_tlo_set", {}, tabSize))
{
    // The 24 is half the line's width of 48, which centres it: on a tab 200 wide it runs from 76
    // to 124.
    mc_tlo_set->add<Box>("underline", {tabSize.width() / 2 - 24, tabSize.height() - 14}, QSizeF(48, 4),
                         BoxStyle{catalogue::activeText, 2});
    // The shade of a press and the name lie over the card.
    addChild(mc_tlo);
    addChild(txt);
    setFormat(txt->format().weighted(Weight::Bold).colored(catalogue::tabText));
}

void RowLink::pressedChanged(bool pressed)
{
    setFill(pressed ? platform::pressedShade(theme::clear) : theme::clear);
}

const TreeRowLook TreeRowLook::topGroup{.indent = 20, .textSize = 28, .isGroup = true};
const TreeRowLook TreeRowLook::subGroup{.indent = 48, .textSize = 26, .isGroup = true};
const TreeRowLook TreeRowLook::member{.indent = 48, .textSize = 24, .isGroup = false};
const TreeRowLook TreeRowLook::deepMember{.indent = 58, .textSize = 24, .isGroup = false};

// The text field ends where an arrow would begin, even on a row without one, so names have the
// same right limit at each indent. The link is added after the text, so that the shade of a press
// lies over it.
TreeRowClip::TreeRowClip(const TreeRowLook& look)
    : drawnFormat{look.textSize, catalogue::rowText},
      mc_tlo(add<Box>("mc_tlo", {}, QSizeF(rowWidth, theme::touchSize))),
      mc_tlo_2(
          add<Box>("mc_tlo_2", {surfaceInset, 0}, surfaceSize, BoxStyle{theme::blue, theme::inputRadius})),
      mc_kwadrat(add<Box>("mc_kwadrat", {4, 26}, QSizeF(12, 12))),
      txt(add<TextField>("txt", {look.indent, 0}, drawnFormat, arrowLeft - look.indent)),
      mc_link(add<RowLink>("mc_link", {surfaceInset, 0}, surfaceSize)), mc_pod(add("mc_pod"))
{
    // A row of one line is as high as a finger needs.
    txt->setY(std::ceil((theme::touchSize - txt->height()) / 2));
    // Drawn at the top edge, it parts the row from whatever is above, and it starts level with the
    // name.
    mc_tlo->add<Rule>("rule", {look.indent, 0}, rowWidth - theme::margin - look.indent);
    // A member leaves both arrows null, which is what showOpen() tests for.
    if (!look.isGroup)
        return;
    const QPointF arrow(arrowLeft, (theme::touchSize - arrowSize) / 2);
    m_closedArrow = mc_tlo->add<Icon>("closed", arrow, "forward", theme::muted, arrowSize);
    m_openArrow = mc_tlo->add<Icon>("open", arrow, "down", catalogue::activeText, arrowSize);
    showOpen(false);
}

void TreeRowClip::showOpen(bool open)
{
    if (!m_openArrow)
        return;
    m_closedArrow->setVisible(!open);
    m_openArrow->setVisible(open);
}

mc_tree_zestawienie::mc_tree_zestawienie()
    : Box({rowWidth, headingHeight}),
      txt(add<TextField>("txt", {rowWidth - theme::margin, 18},
                         theme::body.colored(theme::deep).aligned(Align::Right)))
{
    add<IconDisc>("icon", {theme::margin, 16}, "calculator", theme::touchSize);
    add<TextField>("label", txt->position(), theme::smallLabel.aligned(Align::Right))->setText("Zestawienie");
    add<Rule>("rule", {theme::margin, headingHeight - 2}, rowWidth - 2 * theme::margin);
    // The width left for the value is the row less the icon disc and three margins: one at each
    // end and one between the disc and the text.
    txt->shrinkToFit({rowWidth - 3 * theme::margin - theme::touchSize, headingHeight});
}

} // namespace clips
