/*
 * Builds the two help pages on a shared card. The HelpPage base adds the mark, cross and card
 * first, so that rows and texts come after them. The areas page divides the card into five equal
 * rows through addRow(), while the results page places its parts at fixed heights.
 */
#include "clips/help_clips.h"

#include "app/metody_display.h"

namespace clips {

namespace {

constexpr QRectF card(0, 120, theme::contentWidth, 980);
constexpr double padding = 30;
constexpr double innerWidth = card.width() - 2 * padding;
// Gives 196 for each of the five rows.
constexpr double rowHeight = card.height() / 5;
constexpr double discSize = 96;
constexpr double rowTextLeft = discSize + 26;
constexpr TextFormat prose{.size = 26, .color = theme::ink, .leading = 6};

} // namespace

HelpPage::HelpPage()
{
    add<IconDisc>("mark", {0, 30}, "help", theme::touchSize);
    add<Icon>("cross", {card.width() - 52, 44}, "cross", theme::white);
    add<Card>("card", card.topLeft(), card.size());
}

HelpRow::HelpRow(const QString& icon)
    : txt(add<TextField>("txt", {rowTextLeft, 0}, prose, innerWidth - rowTextLeft))
{
    add<IconDisc>("icon", {0, (rowHeight - discSize) / 2}, icon, discSize);
    txt->shrinkToFit({innerWidth - rowTextLeft, rowHeight - theme::margin});
}

void HelpRow::setMarkup(const QString& markup)
{
    txt->setMarkup(markup);
    // Centring comes after the markup, because the height of the text depends on it.
    app::metody::centreDown(*txt, rowHeight);
}

Ptr<HelpRow> AreasHelpPage::addRow(std::string name, int row, const QString& icon)
{
    const QPointF position(padding, card.top() + row * rowHeight);
    // The line belongs to the top of a row, so the first row, at the card's edge, has none. Row 2
    // starts at 120 + 2 * 196 = 512.
    if (row > 0)
        add<Rule>("rule", position, innerWidth);
    return add<HelpRow>(std::move(name), position, icon);
}

ResultsHelpPage::ResultsHelpPage()
    : txt_4(add<TextField>("txt_4", {padding, 530}, prose.aligned(Align::Center), innerWidth)),
      txt_5(add<TextField>("txt_5", {padding, 700},
                           TextFormat{.size = 21, .color = theme::muted, .leading = 4}, innerWidth))
{
    add<Art>("house", {padding, 160}, "art/house.svg")->setScale(0.76);
    double top = 170;
    for (const char* saving : {"bolt", "euro", "leaf"}) {
        add<IconDisc>(saving, {card.width() - padding - discSize - 20, top}, saving, discSize);
        // Puts the discs at 170, 280 and 390; the last ends at 486, above txt_4 at 530.
        top += discSize + 14;
    }
    add<Rule>("rule", {padding, 670}, innerWidth);
    txt_4->shrinkToFit({innerWidth, 130});
    // Leaves 1100 - 30 - 700 = 370 down to the card's padding.
    txt_5->shrinkToFit({innerWidth, card.bottom() - padding - txt_5->y()});
}

} // namespace clips
