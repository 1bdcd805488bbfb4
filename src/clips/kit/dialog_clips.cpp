/*
 * Gives the dialogs' texts and the tooltip's bubble the same soft shadow, and the tooltip's button
 * its caption.
 */
#include "clips/kit/dialog_clips.h"

namespace clips {

namespace {
constexpr platform::Shadow softShadow{.distance = 2, .blur = 6, .color = QColor(0, 0, 0, 90)};
}

DialogClip::DialogClip()
{
    t_temat->setShadow(softShadow);
    t_tresc->setShadow(softShadow);
}

TooltipClip::TooltipClip()
{
    o_tlo_1->setShadow(softShadow);
    bt_ok->setCaption("OK");
}

} // namespace clips
