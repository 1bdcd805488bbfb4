#pragma once

#include "clips/parts/parts.h"

namespace clips {

/// One row of a picker wheel.
class mc_select_item : public Clip {
public:
    mc_select_item() { txt->setWrapping(false); }

    const Ptr<Box> mc_tlo = add<Box>("mc_tlo");
    const Ptr<TextField> txt = add<TextField>("txt", {}, labelFormat);

private:
    static constexpr TextFormat labelFormat{
        .color = theme::deep, .weight = Weight::SemiBold, .align = Align::Center, .margin = 10};
};

/// A picker wheel without its rows: a card with a band across its middle.
class WheelClip : public Clip {
public:
    const Ptr<Card> mc_tlo = add<Card>("mc_tlo", {}, drawnSize);
    const Ptr<Box> mc_tlo_set = add<Box>("mc_tlo_set", {}, QSizeF(drawnSize.width(), 70), band);
    const Ptr<mc_empty> mc = add<mc_empty>("mc");
    /// Square, since no row reaches the card's corners and a rectangle is much the cheapest to clip to.
    const Ptr<Box> mc_maska = add<Box>("mc_maska", {}, drawnSize);
    const Ptr<mc_empty> mc_t = add<mc_empty>("mc_t");
    const Ptr<Button> bt_up = add<Button>("bt_up", {}, stepSize, Button::Kind::Bare, "minus");
    const Ptr<Button> bt_down =
        add<Button>("bt_down", {0, stepSize.height()}, stepSize, Button::Kind::Bare, "plus");

private:
    static constexpr QSizeF drawnSize{240, 220};
    static constexpr QSizeF stepSize{theme::touchSize, theme::touchSize};
    /// The theme's tint when it lies on white, and sheer enough to leave the card its border.
    static constexpr BoxStyle band{QColor(0x01, 0x83, 0xB4, 32)};
};

} // namespace clips
