/*
 * Turns one results button into a bare grey caption that can't be pressed, and gives the screen's
 * buttons their common width.
 */
#include "clips/wall_clips.h"

namespace clips {

WallsClip::WallsClip()
{
    bt_wyniki_n->mc_tlo->setVisible(false);
    bt_wyniki_n->txt->setColor(theme::rgb(0x98A6AF));
    bt_wyniki_n->setInteractive(false);
}

Ptr<Button> WallsClip::addButton(const char* name, double height, Button::Kind kind, const QString& icon)
{
    return add<Button>(name, {}, QSizeF(theme::contentWidth, height), kind, icon);
}

} // namespace clips
