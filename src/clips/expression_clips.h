/*
 * Lays out a panel with a heading, a label, one input, two text lines under it and a cancel and OK
 * pair, set over a backdrop. The parts are public and the texts start out empty, to be filled by
 * the clip's user.
 */
#pragma once

#include "clips/parts/parts.h"

namespace clips {

class ExpressionPanel : public Box {
public:
    ExpressionPanel() : Box({510, 400}, {theme::white, theme::radius}) {}

    const Ptr<TextField> txt_naglowek =
        add<FittedLine>("txt_naglowek", {30, 33}, theme::heading.sized(34), 450);
    const Ptr<TextField> txt_1 = add<TextField>("txt_1", {30, 121}, theme::label);
    const Ptr<Input> ti_wyrazenie = add<Input>("ti_wyrazenie", {0, 102}, 380);
    const Ptr<TextField> txt_eg = add<TextField>("txt_eg", {0, 178}, theme::smallLabel);
    const Ptr<TextField> txt_wynik =
        add<FittedLine>("txt_wynik", {0, 225}, TextFormat{30, theme::blue, Weight::Bold}, 380);
    const Ptr<Button> bt_anuluj = add<CancelButton>("bt_anuluj", {240, 294});
    const Ptr<Button> bt_ok = add<OkButton>("bt_ok", {348, 294});
};

class ExpressionClip : public Clip {
public:
    // Declared before the panel, so that it is added to the clip first.
    const Ptr<Backdrop> mc_tlo = add<Backdrop>("mc_tlo", {}, theme::deep, 0.8);
    const Ptr<ExpressionPanel> mc_in = add<ExpressionPanel>("mc_in");
};

} // namespace clips
