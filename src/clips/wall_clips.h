/*
 * Declares the rows of a wall list, its closing line and the screen around them. Members are added
 * as they are built, so the order of declaration sets what lies on top.
 */
#pragma once

#include "clips/parts/parts.h"

namespace clips {

/// A wall in the list.
class mc_sciany_lista_item : public Clip {
public:
    const Ptr<Card> mc_tlo = add<Card>("mc_tlo", {}, QSizeF(theme::contentWidth, 92));
    // The name's room ends at 434, just short of the edit button at 440, which in turn ends at
    // 512, before the delete button at 518.
    const Ptr<TextField> txt_nazwa = add<FittedLine>("txt_nazwa", {22, 0}, theme::body, 412);
    const Ptr<Button> bt_edit =
        add<Button>("bt_edit", {440, 10}, QSizeF(72, 72), Button::Kind::Bare, "pencil");
    const Ptr<Button> bt_del = add<Button>("bt_del", {518, 10}, QSizeF(72, 72), Button::Kind::Delete, "bin");
};

/// The line that closes the list.
class mc_sciany_lista_total : public Clip {
public:
    const Ptr<Box> mc_tlo = add<Box>("mc_tlo", {}, QSizeF(theme::contentWidth, 72));
    const Ptr<TextField> txt =
        add<FittedLine>("txt", {12, 22}, theme::heading.sized(28).aligned(Align::Right), 576);
};

class WallsClip : public Clip {
public:
    WallsClip();

    const Ptr<Backdrop> mc_tlo = add<Backdrop>("mc_tlo");
    /// Fills the room of a list without walls.
    const Ptr<Art> mc_grafika = add<Art>("mc_grafika", {}, "art/house.svg");
    const Ptr<Clip> scena_scroll = add<mc_empty>("scena_scroll", {0, 120});
    const Ptr<Rule> mc_sciany_line = add<Rule>("mc_sciany_line", {theme::margin, 0});
    const Ptr<Button> bt_new_wall = addButton("bt_new_wall", 80, Button::Kind::Secondary, "plus");
    const Ptr<Button> bt_new_wall_start = addButton("bt_new_wall_start", 80, Button::Kind::Main, "plus");
    /// The greyed caption that is left where the results button is hidden.
    const Ptr<Button> bt_wyniki_n = addButton("bt_wyniki_n", 96, Button::Kind::Main);
    // The same size as the greyed one, so that either can take the other's place.
    const Ptr<Button> bt_wyniki = addButton("bt_wyniki", 96, Button::Kind::Main);
    const Ptr<Clip> mc_sciany = add<mc_empty>("mc_sciany");

private:
    // Runs while the members are still being built, so it must not use any that are declared after
    // the button it makes.
    Ptr<Button> addButton(const char* name, double height, Button::Kind kind, const QString& icon = {});
};

} // namespace clips
