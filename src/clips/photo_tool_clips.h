#pragma once

#include "clips/parts/parts.h"

namespace clips {

/// The buttons in the lower corners of the photo scene and of the accept view are this high.
inline constexpr double photoActionHeight = 96;

/// A source of photos: a large card with a picture above its caption.
class PhotoSourceButton : public Button {
public:
    explicit PhotoSourceButton(const QString& art);
};

/// The screen on which the user says where the photo comes from.
class PhotoChoiceClip : public Clip {
public:
    PhotoChoiceClip();

    const Ptr<Backdrop> mc_tlo = add<Backdrop>("mc_tlo");
    const Ptr<TextField> txt_naglowek_1 = add<TextField>("txt_naglowek_1", {0, 44}, theme::heading);
    const Ptr<TextField> txt_naglowek_2 = add<TextField>("txt_naglowek_2", {0, 112}, theme::label.sized(26));
    const Ptr<Button> bt_galeria = add<PhotoSourceButton>("bt_galeria", {}, "art/photo_library.svg");
    const Ptr<Button> bt_aparat = add<PhotoSourceButton>("bt_aparat", {}, "art/photo_camera.svg");
};

/// The buttons to the left of the close button.
class PhotoMenuClip : public Clip {
public:
    const Ptr<Button> bt_help = add<Button>("bt_help", {}, QSizeF(72, 72), Button::Kind::Plain, "help");
    const Ptr<Button> bt_zmien_zdjecie =
        add<Button>("bt_zmien_zdjecie", {77, 0}, QSizeF(138, 72), Button::Kind::Plain, "", 22);
};

/// The panel for the reference rectangle's size. It stands on the stage's bottom edge.
class mc_kalkulator_img_in_scena_menu_4_153 : public Shape {
public:
    mc_kalkulator_img_in_scena_menu_4_153();

    const Ptr<TextField> txt_naglowek =
        add<TextField>("txt_naglowek", {20, 18}, theme::caption.colored(theme::white));
    const Ptr<TextField> txt_szerokosc =
        add<TextField>("txt_szerokosc", {20, 60}, theme::smallLabel.colored(theme::mist));
    const Ptr<TextField> txt_wysokosc =
        add<TextField>("txt_wysokosc", {205, 60}, theme::smallLabel.colored(theme::mist));
    const Ptr<Input> ti_znacznik_szerokosc = add<NumberInput>("ti_znacznik_szerokosc", {20, 88}, 165);
    const Ptr<Input> ti_znacznik_wysokosc = add<NumberInput>("ti_znacznik_wysokosc", {205, 88}, 165);
};

/// The measured area, on a ground of its own since the photo may lie beneath it.
class AreaBox : public Box {
public:
    AreaBox();

    const Ptr<TextField> txt_powierzchnia = add<TextField>(
        "txt_powierzchnia", {}, TextFormat{20, theme::white, Weight::SemiBold, Align::Center}, width());
};

/// The screen on which the photo is measured. Its background is clear: the tool's own shows through.
class PhotoSceneClip : public Clip {
public:
    PhotoSceneClip() { scena_zdjecie->setMask(mc_maska); }

    const Ptr<Box> mc_tlo = add<Box>("mc_tlo");
    const Ptr<mc_empty> scena_zdjecie = add("scena_zdjecie");
    const Ptr<Box> mc_maska = add<Box>("mc_maska");
    const Ptr<mc_empty> scena_menu_boczne = add("scena_menu_boczne");
    const Ptr<PhotoMenuClip> mc_menu_3 = add<PhotoMenuClip>("mc_menu_3", {0, 30});
    const Ptr<mc_kalkulator_img_in_scena_menu_4_153> mc_menu_4 =
        add<mc_kalkulator_img_in_scena_menu_4_153>("mc_menu_4", {theme::margin, 0});
    const Ptr<Button> mc_in_scena_bt_akceptuj =
        add<Button>("mc_in_scena_bt_akceptuj", {}, QSizeF(190, photoActionHeight), Button::Kind::Main);
    const Ptr<Button> mc_in_scena_bt_edytuj_znacznik = add<Button>(
        "mc_in_scena_bt_edytuj_znacznik", {}, QSizeF(190, photoActionHeight), Button::Kind::Plain);
    const Ptr<AreaBox> mc_powierzchnia = add<AreaBox>("mc_powierzchnia");
};

class PhotoToolClip : public Clip {
public:
    const Ptr<Backdrop> mc_tlo = add<Backdrop>("mc_tlo", {}, theme::ink);
    const Ptr<PhotoChoiceClip> mc_in = add<PhotoChoiceClip>("mc_in");
    const Ptr<PhotoSceneClip> mc_in_scena = add<PhotoSceneClip>("mc_in_scena");
    const Ptr<Button> bt_anuluj =
        add<Button>("bt_anuluj", {0, 30}, QSizeF(72, 72), Button::Kind::Plain, "cross");
};

class PhotoAcceptClip : public Clip {
public:
    PhotoAcceptClip() { scena_zdjecie->setMask(mc_maska); }

    const Ptr<Backdrop> mc_tlo = add<Backdrop>("mc_tlo", {}, theme::ink);
    const Ptr<mc_empty> scena_zdjecie = add("scena_zdjecie");
    const Ptr<Box> mc_maska = add<Box>("mc_maska");
    const Ptr<Button> bt_anuluj =
        add<Button>("bt_anuluj", {}, QSizeF(290, photoActionHeight), Button::Kind::Plain);
    const Ptr<Button> bt_ok = add<Button>("bt_ok", {}, QSizeF(290, photoActionHeight), Button::Kind::Main);
};

} // namespace clips
