/*
 * Lays out the camera screen: a backdrop, an empty holder, a veiled strip as wide as the stage,
 * the shutter and a cross button.
 */
#pragma once

#include "clips/parts/parts.h"

namespace clips {

/// The round shutter: an amber disc in a white ring.
class Shutter : public Button {
public:
    static constexpr double diameter = 112;

    Shutter() : Button({diameter, diameter}, Kind::Main, "camera")
    {
        // A corner radius of half the side, 56, turns the square button into a disc.
        setFrame({theme::amber, diameter / 2, theme::white, 6});
    }
};

class CameraClip : public Clip {
public:
    const Ptr<Backdrop> mc_tlo = add<Backdrop>("mc_tlo", {}, theme::ink);
    const Ptr<mc_empty> mc = add("mc");
    const Ptr<Box> mc_tlo_2 = add<Box>("mc_tlo_2", {}, QSizeF(theme::stageWidth, 144), BoxStyle{theme::veil});
    const Ptr<Shutter> bt_shot = add<Shutter>("bt_shot");
    const Ptr<Button> bt_x = add<Button>("bt_x", {}, QSizeF(72, 72), Button::Kind::Plain, "cross");
};

} // namespace clips
