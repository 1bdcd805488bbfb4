#pragma once

#include "platform/shapes.h"
#include "platform/text_format.h"

namespace platform {

/// What the standard controls are drawn with. The application's theme supplies it.
struct ControlLook {
    BoxStyle frame;
    QColor accent{0, 0, 0, 0}; ///< The focus ring, arrows, marks and scroll bars.
    TextFormat text;
    double padding = 0; ///< Between the frame and the text.
};

/// The colour of a surface while it is pressed.
inline QColor pressedShade(QColor fill)
{
    return fill.alpha() == 0 ? QColor(0, 0, 0, 28) : fill.darker(114);
}

} // namespace platform
