/*
 * Lays out a button with its icon from 6 to 34 and its caption below.
 */
#include "clips/shell_clips.h"

namespace clips {

ProjectButton::ProjectButton(const QString& icon) : Button({96, theme::touchSize}, Kind::Secondary, {}, 18)
{
    add<Icon>("icon", {34, 6}, icon, theme::white, 28);
    setCaptionMargins({4, 34, 4, 4});
}

} // namespace clips
