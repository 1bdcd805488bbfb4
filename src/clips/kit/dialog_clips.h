#pragma once

#include "clips/parts/parts.h"

namespace clips {

/// What the message, the question and the wait notice have in common. All of it is in `mc`.
class DialogClip : public Clip {
public:
    DialogClip();

    const Ptr<Clip> mc = add("mc");
    const Ptr<Backdrop> o_tlo_1 = mc->add<Backdrop>("o_tlo_1", {}, theme::deep, 0.95);
    const Ptr<TextField> t_temat =
        mc->add<TextField>("t_temat", {}, TextFormat{34, theme::white, Weight::Bold});
    const Ptr<TextField> t_tresc =
        mc->add<TextField>("t_tresc", {}, TextFormat{28, theme::white}, theme::contentWidth);
};

/// Three of them fill the width of the stage.
inline constexpr QSizeF dialogButtonSize(193, 88);

/// OK and YES.
class bt_alert_tak : public Button {
public:
    bt_alert_tak() : Button(dialogButtonSize, Kind::Main) {}
};

/// NO and CANCEL.
class bt_alert_nie : public Button {
public:
    bt_alert_nie() : Button(dialogButtonSize, Kind::Plain) {}
};

/// The tooltip's bubble. All of it is in `mc`.
class TooltipClip : public Clip {
public:
    TooltipClip();

    const Ptr<Clip> mc = add("mc");
    const Ptr<Box> o_tlo_1 =
        mc->add<Box>("o_tlo_1", {}, QSizeF(100, 100), BoxStyle{theme::white, 0, theme::muted, 1});
    const Ptr<TextField> t_temat =
        mc->add<TextField>("t_temat", {}, TextFormat{15, theme::deep, Weight::Bold});
    const Ptr<TextField> t_tresc = mc->add<TextField>("t_tresc", {}, theme::body.sized(12), 100);
    const Ptr<Clip> scena_na_mc = mc->add("scena_na_mc");
    const Ptr<Button> bt_ok = mc->add<Button>("bt_ok", {}, QSizeF(96, theme::touchSize), Button::Kind::Main);
};

} // namespace clips
