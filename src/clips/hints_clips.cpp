/*
 * Draws the pointer to the menu tab, an outlined tab with an arrow aimed at it, and places the
 * text of a hint page.
 */
#include "clips/hints_clips.h"

#include "app/metody_display.h"

namespace clips {

namespace {
constexpr double tabHeight = 72;
// The pictures start at 170 and are 560 high, so this leaves 50 below them.
constexpr double textTop = 780;
constexpr TextFormat hintText{.size = 32, .color = theme::white, .align = Align::Center, .leading = 8};
} // namespace

MenuPointer::MenuPointer()
    : txt_s_10(add<TextField>("txt_s_10", {176, 0}, theme::caption.colored(theme::amber)))
{
    // Its left corners lie off the stage, as the real tab's do.
    add<Box>("tab", {-theme::radius, 0}, QSizeF(theme::touchSize + theme::radius, tabHeight),
             BoxStyle{theme::deep, theme::radius, theme::amber, 3});
    add<Icon>("chevron", {14, 18}, "forward", theme::white);

    const double middle = tabHeight / 2;
    const auto arrow = add<Shape>("arrow");
    arrow->drawLine(QPolygonF({QPointF(158, middle), QPointF(84, middle)}), theme::amber, 4);
    // The head's tip is the shaft's left end, at 84, with wings 14 above and below.
    arrow->drawLine(QPolygonF({{100, middle - 14}, {84, middle}, {100, middle + 14}}), theme::amber, 4);
}

void MenuPointer::setCaption(const QString& caption)
{
    txt_s_10->setMarkup(caption);
    // Must follow setMarkup(), as a caption of more lines needs a higher start.
    app::metody::centreDown(*txt_s_10, tabHeight);
}

Ptr<TextField> HintsClip::addText(std::string name, int page)
{
    return onFrames({page}, add<TextField>(std::move(name), {0, textTop}, hintText, GesturePicture::side));
}

} // namespace clips
