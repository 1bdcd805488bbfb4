/*
 * Lays out the mail form as a white panel over a backdrop. Each label stands 36 above its input,
 * and each group starts 124 below the one before.
 */
#pragma once

#include "clips/parts/parts.h"

namespace clips {

/// The card with the e-mail form's three inputs and two buttons.
class MailPanel : public Box {
    static constexpr double inset = 30;
    static constexpr double inputWidth = 520;

public:
    // The width comes to 580, the inputs with an inset on both sides.
    MailPanel() : Box({inputWidth + 2 * inset, 610}, {theme::white, theme::radius})
    {
        // The inputs are members and already exist when this body runs.
        ti_email->setKeyboard(Input::Keyboard::Email);
    }

    const Ptr<TextField> txt_email = add<TextField>("txt_email", {inset, 34}, theme::label);
    const Ptr<Input> ti_email = add<Input>("ti_email", {inset, 70}, inputWidth);
    const Ptr<TextField> txt_temat = add<TextField>("txt_temat", {inset, 158}, theme::label);
    const Ptr<Input> ti_temat = add<Input>("ti_temat", {inset, 194}, inputWidth);
    const Ptr<TextField> txt_tresc = add<TextField>("txt_tresc", {inset, 282}, theme::label);
    // Ends at 478, which leaves 26 above the buttons, as much as they leave below them.
    const Ptr<platform::TextInput> ti_tresc = add<platform::TextInput>(
        "ti_tresc", {inset, 318}, QSizeF(inputWidth, 160), theme::control, Input::Lines::Several);
    const Ptr<Button> bt_anuluj =
        add<Button>("bt_anuluj", {inset, 504}, QSizeF(200, 80), Button::Kind::Plain);
    // Starts 20 after the other button and ends at 550, flush with the inputs.
    const Ptr<Button> bt_wyslij = add<Button>("bt_wyslij", {250, 504}, QSizeF(300, 80), Button::Kind::Main);
};

class MailClip : public Clip {
public:
    const Ptr<Backdrop> mc_tlo = add<Backdrop>("mc_tlo", {}, theme::deep);
    const Ptr<MailPanel> mc_in = add<MailPanel>("mc_in");
};

} // namespace clips
