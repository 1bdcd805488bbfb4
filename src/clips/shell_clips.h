#pragma once

#include "clips/parts/parts.h"

namespace clips {

/// The two backgrounds beneath all screens: the whole stage, and the part below the top bar. One colour
/// serves for both, so only the first is painted.
class ShellClip : public Clip {
public:
    const Ptr<Backdrop> mc_tlo = add<Backdrop>("mc_tlo");
    const Ptr<Box> mc_tlo_2 = add<Box>("mc_tlo_2");
};

/// A project button of the top bar: an icon over a small caption, so that three fit on a narrow stage.
class ProjectButton : public Button {
public:
    explicit ProjectButton(const QString& icon);
};

/// The name of the user who is logged in, hanging in the top bar's lower left corner.
class LoginBadge : public Clip {
public:
    const Ptr<TextField> txt_nazwa =
        add<TextField>("txt_nazwa", {}, TextFormat{16, theme::amber, Weight::SemiBold});
};

class TopBarClip : public Clip {
public:
    const Ptr<Box> mc_tlo =
        add<Box>("mc_tlo", {}, QSizeF(theme::stageWidth, theme::topBarHeight), BoxStyle{theme::deep});
    const Ptr<FirmLogo> mc_logo = add<FirmLogo>("mc_logo", {0, 24});
    const Ptr<ProductLogo> mc_logo_2 = add<ProductLogo>("mc_logo_2", {0, 31});
    const Ptr<Button> bt_nowa = add<ProjectButton>("bt_nowa", {0, 18}, "page");
    const Ptr<Button> bt_otworz = add<ProjectButton>("bt_otworz", {0, 18}, "folder");
    const Ptr<Button> bt_zapisz = add<ProjectButton>("bt_zapisz", {0, 18}, "save");
    const Ptr<Button> bt_print = add<Button>("bt_print", {0, 18}, QSizeF(180, theme::touchSize),
                                             Button::Kind::Secondary, "printer", 24);
    const Ptr<LoginBadge> mc_login = add<LoginBadge>("mc_login", {theme::margin, 79});
};

class BottomBarClip : public Clip {
public:
    const Ptr<Box> mc_tlo = add<Box>("mc_tlo", {}, QSizeF(theme::stageWidth, 40), BoxStyle{theme::deep});
    const Ptr<ProductLogo> mc_logo = add<ProductLogo>("mc_logo", {0, 6}, theme::amber, 24);
};

} // namespace clips
