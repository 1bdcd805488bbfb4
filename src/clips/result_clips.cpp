/*
 * Assembles the two pages of the results screen: material cards and labels on one, a summary, tabs
 * and figures on the other. Many members are created by helpers called from their initialisers, so
 * the order of declaration is also the order of creation. Tabs restyle themselves when their frame
 * changes, and ResultDisplay shows a picture according to its frame, with none on frame 4.
 */
#include "clips/result_clips.h"

namespace clips {

namespace {

/// The caption of the material radios, which the screen does not set.
constexpr auto productName = "Mirovel Cavity Wall";

constexpr TextFormat figureFormat{.size = 96, .color = theme::blue, .align = Align::Right, .leading = -10};
constexpr double figureHeight = 140;

constexpr double summaryRowHeight = 28;
constexpr double summaryValueX = 250;

// Rows count from 1: row 1 is at 184 and row 4 at 268, so the last one ends at 296, above the tabs
// at 310.
double summaryRowY(int row)
{
    return 184 + (row - 1) * summaryRowHeight;
}

} // namespace

FigureField::FigureField(double widest) : TextField(figureFormat)
{
    shrinkToFit({widest, figureHeight});
}

void FigureField::show(const QString& markup)
{
    // Both cuts are made at the font tag, so the markup must have one. A figure "12", a blank and
    // the tagged unit become a bold "12", a line break and the unit; a break already before the
    // tag is removed, so there is just one.
    const qsizetype unitStart = markup.indexOf("<font");
    const QString figure = markup.left(unitStart).remove("<br>").trimmed();
    setMarkup("<b>" + figure + "</b><br>" + markup.mid(unitStart));
}

mc_wynik_rb_1_485::mc_wynik_rb_1_485(const Ptr<platform::RadioButton::Group>& group, const QString& caption)
    : Card({552, 76}),
      rb(add<platform::RadioButton>("rb", {24, 21.5},
                                    platform::ControlLook{theme::card, theme::blue, theme::caption}, group))
{
    rb->setCaption(caption);
}

void mc_wynik_rb_1_485::pressedChanged(bool pressed)
{
    // The shade is worked out from the theme's fill and not from the current one, so it does not
    // build up over repeated presses.
    setFill(pressed ? platform::pressedShade(theme::card.fill) : theme::card.fill);
}

// Runs from the initialisers of rb_0 to rb_2, so m_materials must stay declared before them. Cards
// 76 high at a pitch of 84 leave gaps of 8: 238, 322, 406.
Ptr<mc_wynik_rb_1_485> ParametersPage::addMaterial(int number)
{
    constexpr double rowPitch = 84;
    return add<mc_wynik_rb_1_485>("rb_" + std::to_string(number), {44, 238 + number * rowPitch}, m_materials,
                                  productName);
}

Tab::Tab(QSizeF size, const TextFormat& format, double captionHeight)
    : mc_tlo(add<Box>("mc_tlo", {}, size, BoxStyle{theme::clear, theme::radius})),
      txt(add<FittedText>("txt", {9, (size.height() - captionHeight) / 2}, format.aligned(Align::Center),
                          QSizeF(size.width() - 18, captionHeight)))
{
}

void Tab::setSurface(QColor fill)
{
    // Kept so that pressedChanged can go back to it on release.
    m_surface = fill;
    mc_tlo->setFill(fill);
}

void Tab::pressedChanged(bool pressed)
{
    mc_tlo->setFill(pressed ? platform::pressedShade(m_surface) : m_surface);
}

CategoryTab::CategoryTab(const QString& icon)
    : Tab({147, 160}, theme::caption.sized(22), 50), m_icon(add<Icon>("icon", {55.5, 16}, icon))
{
    // The base class cannot call this override during construction, and m_icon has to exist first.
    // The call gives a new tab its colours before any change of frame.
    CategoryTab::frameChanged();
}

void CategoryTab::frameChanged()
{
    setSurface(frame() == chosen ? theme::white : theme::blue);
    m_icon->setColor(frame() == chosen ? theme::blue : theme::white);
}

HeatingTab::HeatingTab() : Tab({280, theme::touchSize}, theme::label, 54)
{
    // Both lines end at the tab's foot: 62 + 2 and 59 + 5 are 64, its height.
    onFrames({notChosen}, add<Rule>("rule", {0, 62}, 280));
    onFrames({chosen}, add<Box>("underline", {0, 59}, QSizeF(280, 5), BoxStyle{theme::blue, 2}));
}

void HeatingTab::frameChanged()
{
    txt->setFormat(txt->format().weighted(frame() == chosen ? Weight::Bold : Weight::Regular));
}

ResultDisplay::ResultDisplay()
{
    onFrames({1}, add<energy_saving_energy_277>("energy_picture"));
    // No equivalents stand beneath the coins, which take their room.
    onFrames({2}, add<energy_saving_money_286>("cost_picture", {0, 150}))->setScale(1.3);
    onFrames({3}, add<co2_saving_co2_347>("co2_picture"));
}

Ptr<FittedText> ResultDisplay::addInfo(const char* name, QPointF row)
{
    // The room starts 2 above the row and is 4 higher than an icon, so the text is centred on an
    // icon that starts at the row.
    return add<FittedText>(name, row + QPointF(Illustration::iconSize + 18, -2), theme::body.sized(22),
                           QSizeF(458, Illustration::iconSize + 4));
}

// The order of the boxes matters: the strip comes last, to square off the card's round top
// corners. Tabs 160 high at 310 reach 50 below the card's top at 420, within the cover's 52.
TabbedCard::TabbedCard()
{
    // Wider than the card, or the smoothed edges of the outer tabs would show beside it.
    add<Box>("tab_cover", {-2, 0}, QSizeF(theme::contentWidth + 4, 52), BoxStyle{theme::paper});
    add<Box>("card", {}, QSizeF(theme::contentWidth, 580), BoxStyle{theme::white, theme::radius});
    add<Box>("top_edge", {}, QSizeF(theme::contentWidth, theme::radius), BoxStyle{theme::white});
}

Ptr<FittedLine> ResultsPage::addLabel(int row)
{
    // The label is 250 - 20 - 10 = 220 wide, which keeps 10 clear before the value.
    return add<FittedLine>("txt_param_" + std::to_string(row), {theme::margin, summaryRowY(row)},
                           theme::smallLabel, summaryValueX - theme::margin - 10);
}

Ptr<FittedLine> ResultsPage::addValue(int row)
{
    return add<FittedLine>("txt_param_" + std::to_string(row) + "_w", {summaryValueX, summaryRowY(row)},
                           theme::caption.sized(22), theme::stageWidth - theme::margin - summaryValueX);
}

} // namespace clips
