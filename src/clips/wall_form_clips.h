#pragma once

#include "clips/parts/parts.h"

namespace clips {

/// The wall form is a grid of these, two across.
inline constexpr QSizeF tileSize(290, 200);

/// A tile that opens an editor: an icon on its disc above the caption.
class TileButton : public Button {
public:
    explicit TileButton(const QString& icon);
};

/// The tile on which the area is typed. The input is the form's own and lies on top of it.
class TypedAreaTile : public Card {
public:
    TypedAreaTile() : Card(tileSize) {}

    const Ptr<TextField> txt_powierzchnia_opis = add<FittedLine>(
        "txt_powierzchnia_opis", {0, 42}, TextFormat{24, theme::deep, Weight::SemiBold, Align::Center}, 266);
};

/// A label above a bold figure. Both shrink when the figure is too long.
class AreaFigure : public FittedText {
public:
    AreaFigure(Align align, QSizeF room);

    void show(const QString& label, const QString& figure);
};

class WallFormLeadIn : public Clip {
public:
    const Ptr<TextField> txt_ow =
        add<FittedLine>("txt_ow", {}, theme::smallLabel.aligned(Align::Right), theme::contentWidth);
};

class WallFormBottom : public Clip {
public:
    const Ptr<AreaFigure> txt_ca = add<AreaFigure>("txt_ca", {0, 18}, Align::Left, QSizeF(348, 70));
    const Ptr<Button> bt_anuluj = add<CancelButton>("bt_anuluj", {360, 13});
    const Ptr<Button> bt_ok = add<OkButton>("bt_ok", {468, 13});
};

class WallFormClip : public Clip {
public:
    const Ptr<Backdrop> mc_tlo = add<Backdrop>("mc_tlo");
    const Ptr<TextField> txt_wall_detail =
        add<FittedLine>("txt_wall_detail", {0, 130}, theme::heading, theme::contentWidth);
    const Ptr<WallFormLeadIn> mc_opis_gora = add<WallFormLeadIn>("mc_opis_gora", {0, 196});

    const Ptr<TypedAreaTile> mc_tlo_powierzchni = add<TypedAreaTile>("mc_tlo_powierzchni", {0, 236});
    const Ptr<NumberInput> ti_powierzchnia = add<NumberInput>("ti_powierzchnia", {0, 326}, 220);
    const Ptr<Button> bt_area_calkulator = add<TileButton>("bt_area_calkulator", {0, 236}, "calculator");
    const Ptr<Button> bt_area_img_simple = add<TileButton>("bt_area_img_simple", {0, 456}, "rectangle");
    const Ptr<Button> bt_area_img = add<TileButton>("bt_area_img", {0, 456}, "marker");
    const Ptr<AreaFigure> txt_wa =
        add<AreaFigure>("txt_wa", {0, 671}, Align::Right, QSizeF(theme::contentWidth, 70));
    const Ptr<Rule> mc_line_1 = add<Rule>("mc_line_1", {theme::margin, 756});

    const Ptr<Button> bt_define_windows = add<TileButton>("bt_define_windows", {0, 776}, "window");
    const Ptr<AreaFigure> txt_wda = add<AreaFigure>("txt_wda", {0, 776}, Align::Right, tileSize);
    const Ptr<Rule> mc_line_2 = add<Rule>("mc_line_2", {theme::margin, 996});

    const Ptr<WallFormBottom> mc_dol = add<WallFormBottom>("mc_dol");
};

} // namespace clips
