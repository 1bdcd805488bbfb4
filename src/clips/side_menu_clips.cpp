/*
 * Builds the shapes and buttons of a slide-out menu. A button that adds art of its own adds its
 * background, and where needed its caption, once more afterwards, so that these lie above that
 * art.
 */
#include "clips/side_menu_clips.h"

namespace clips {

namespace {
constexpr QSizeF tabSize(theme::touchSize, 72);
constexpr QSizeF toolSize(120, 70);
constexpr double knobRadius = 17;
constexpr double offsetCaptionHeight = 44;
} // namespace

Drawer::Drawer(QSizeF size)
{
    const double corner = 2 * theme::radius;
    QPainterPath path;
    // Angles count anticlockwise, so -90 runs clockwise round the corner. The box is that of the
    // whole circle, twice theme::radius wide.
    path.arcTo(size.width() - corner, 0, corner, corner, 90, -90);
    path.arcTo(size.width() - corner, size.height() - corner, corner, corner, 0, -90);
    path.lineTo(0, size.height());
    path.closeSubpath();
    drawPath(path, theme::veil);
}

ShowTab::ShowTab() : Button(tabSize, Kind::OnDeep)
{
    add<Drawer>("drawer", {}, tabSize);
    addChild(mc_tlo);
    add<Icon>("icon", {14, 18}, "forward", theme::white);
}

ToolButton::ToolButton()
    : Button(toolSize, Kind::OnDeep, {}, 17),
      mc_set(add<Box>("mc_set", {}, toolSize, BoxStyle{theme::amber, theme::inputRadius}))
{
    // The shade of a press and the caption lie over the mark.
    addChild(mc_tlo);
    addChild(txt);
    setFrame({theme::clear, theme::inputRadius});
    setCaptionMargins({5, 4, 5, 4});
}

Knob::Knob()
{
    const double reach = theme::touchSize / 2;
    drawRect({-reach, -reach, 2 * reach, 2 * reach}, theme::clear);
    drawCircle({}, knobRadius, theme::white);
}

SideMenuPanel::SideMenuPanel()
{
    // Held to a height of 44, the caption ends at 538, clear of the offset knob, whose disc starts
    // at 549.
    txt_fo->shrinkToFit({txt_fo->width(), offsetCaptionHeight});
}

Ptr<Button> SideMenuPanel::addButton(std::string name, double top, double width, const QString& icon)
{
    return add<Button>(std::move(name), {0, top}, QSizeF(width, theme::touchSize), Button::Kind::OnDeep,
                       icon);
}

} // namespace clips
