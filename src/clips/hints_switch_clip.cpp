/*
 * Draws both states of the switch once, each on its own frame, so that changing the frame flips it
 * without redrawing.
 */
#include "clips/hints_switch_clip.h"

#include "app/metody_display.h"

namespace clips {

namespace {

constexpr QRectF track(20, 16, 88, 48);
// Its middle is at y 40, half the card's height of 80.
constexpr double knobRadius = 19;
constexpr double captionPadding = 12;

void drawSwitch(Shape& shape, QColor color, double knobX)
{
    QPainterPath path;
    path.addRoundedRect(track, track.height() / 2, track.height() / 2);
    shape.drawPath(path, color);
    shape.drawCircle({knobX, track.center().y()}, knobRadius, theme::white);
}

} // namespace

HintsSwitchClip::HintsSwitchClip()
{
    // The knob sits at the centre of the track's rounded end: x 44 when off, 84 when on.
    drawSwitch(*onFrames({offFrame}, add<Shape>("off")), theme::muted, track.left() + track.height() / 2);
    drawSwitch(*onFrames({onFrame}, add<Shape>("on")), theme::blue, track.right() - track.height() / 2);
    // Leaves 310 - 124 - 12 = 174 for the caption's width.
    txt->shrinkToFit({mc_tlo->width() - txt->x() - captionPadding, mc_tlo->height()});
}

void HintsSwitchClip::setCaption(const QString& caption)
{
    txt->setMarkup(caption);
    app::metody::centreDown(*txt, mc_tlo->height());
}

} // namespace clips
