#pragma once

#include "clips/parts/parts.h"

namespace clips {

/// A dark surface that comes out of the stage's left edge: only its right corners are round.
class Drawer : public Shape {
public:
    explicit Drawer(QSizeF size);
};

/// What is left of the side menu while it is hidden.
class ShowTab : public Button {
public:
    ShowTab();
};

/// The button of an editing tool, with the amber mark of the chosen one.
class ToolButton : public Button {
public:
    ToolButton();

    const Ptr<Box> mc_set;
};

/// A slider's knob. Its origin is its centre, and it takes the pointer well beyond its picture.
class Knob : public Shape {
public:
    Knob();
};

class SideMenuPanel : public Clip {
public:
    static constexpr QSizeF size{136, 604};

    SideMenuPanel();

    const Ptr<Drawer> mc_tlo = add<Drawer>("mc_tlo", {}, size);
    const Ptr<Button> bt_schowaj = addButton("bt_schowaj", 0, size.width(), "back");
    const Ptr<ToolButton> bt_move = add<ToolButton>("bt_move", {8, 66});
    const Ptr<ToolButton> bt_delete = add<ToolButton>("bt_delete", {8, 140});

    const Ptr<Button> bt_size_plus = addButton("bt_size_plus", 224, zoomButtonWidth, "plus");
    const Ptr<Button> bt_size_reset = addButton("bt_size_reset", 314, zoomButtonWidth, "fit");
    const Ptr<Button> bt_size_minus = addButton("bt_size_minus", 404, zoomButtonWidth, "minus");
    const Ptr<Box> bt_suwak_tlo = add<Box>("bt_suwak_tlo", {99, 236}, QSizeF(6, 220), track);
    const Ptr<Knob> bt_suwak = add<Knob>("bt_suwak", {102, 446});

    const Ptr<TextField> txt_fo = add<TextField>("txt_fo", {6, 494}, caption, size.width() - 12);
    const Ptr<Box> bt_offset_suwak_tlo = add<Box>("bt_offset_suwak_tlo", {22, 563}, QSizeF(92, 6), track);
    const Ptr<Knob> bt_offset_suwak = add<Knob>("bt_offset_suwak", {32, 566});

private:
    static constexpr double zoomButtonWidth = 70;
    static constexpr BoxStyle track{theme::mist, 3};
    static constexpr TextFormat caption{17, theme::white, Weight::SemiBold, Align::Center};

    Ptr<Button> addButton(std::string name, double top, double width, const QString& icon);
};

class SideMenuClip : public Clip {
public:
    const Ptr<SideMenuPanel> mc_in = add<SideMenuPanel>("mc_in");
    const Ptr<Box> mc_maska = add<Box>("mc_maska", {}, SideMenuPanel::size);
    const Ptr<ShowTab> bt_pokaz = add<ShowTab>("bt_pokaz");
};

} // namespace clips
