/*
 * Handles how the drop-down's parts react to presses and resizing.
 */
#include "clips/kit/drop_down_clips.h"

namespace clips {

void DropButton::setHeight(double height)
{
    Box::setHeight(height);
    // Keeps the arrow in the middle, since its own y is fixed when it is added.
    mc_strz->setY((height - mc_strz->height()) / 2);
}

void DropDownClip::pressedChanged(bool pressed)
{
    // A field that is not acting as a button stays white.
    mc_tlo->setFill(pressed && isButton() ? platform::pressedShade(theme::white) : theme::white);
}

RadioMark::RadioMark()
{
    const QPointF centre(16.5, 16.5);
    drawCircle(centre, 15, theme::white, QPen(theme::blue, 3));
    mc_set->drawCircle(centre, 8, theme::blue);
}

void mc_select_item_2::pressedChanged(bool pressed)
{
    mc_tlo->setFill(pressed ? platform::pressedShade(theme::white) : theme::white);
}

} // namespace clips
