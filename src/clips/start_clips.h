/*
 * Lays out the start screen and its country and language rows as clips whose members are added as
 * they are built. The order of declaration is therefore the stacking order, background first.
 */
#pragma once

#include "clips/parts/parts.h"
#include "kit/select_2/select_2.h"

namespace clips {

/// The holder of the start screen's one button.
class StartAction : public Clip {
public:
    const Ptr<Button> bt_new_wall_start =
        add<Button>("bt_new_wall_start", {}, QSizeF(theme::contentWidth, 96), Button::Kind::Main, "", 32);
};

class StartClip : public Clip {
public:
    // The members are built before this body runs, so the art is there to scale.
    StartClip() { mc_grafika->setScale(1.2); }

    const Ptr<Backdrop> mc_tlo = add<Backdrop>("mc_tlo");
    const Ptr<Box> mc_tlo_2 = add<Box>("mc_tlo_2");
    const Ptr<Art> mc_grafika = add<Art>("mc_grafika", {}, "art/house.svg");
    const Ptr<StartAction> mc_animacja = add<StartAction>("mc_animacja");
};

/// The rows for the country and the language.
class LanguageClip : public Clip {
public:
    // Each label starts 17 below the top of its selector, and the rows are 80 apart.
    const Ptr<TextField> txt_kraj = add<TextField>("txt_kraj", {0, 27}, theme::label.sized(26));
    const Ptr<kit::select_2> sel_kraj = add<kit::select_2>("sel_kraj", {0, 10});
    const Ptr<TextField> txt_jezyk = add<TextField>("txt_jezyk", {0, 107}, theme::label.sized(26));
    const Ptr<kit::select_2> sel_jezyk = add<kit::select_2>("sel_jezyk", {0, 90});
};

} // namespace clips
