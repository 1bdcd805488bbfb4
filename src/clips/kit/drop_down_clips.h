#pragma once

#include "clips/parts/parts.h"

namespace clips {

/// The button at the right end of a drop-down field, with its arrow.
class DropButton : public Box {
public:
    DropButton() : Box({theme::touchSize, theme::touchSize - 2}) {}

    void setHeight(double height) override;

    const Ptr<Icon> mc_strz = add<Icon>("mc_strz", {14, 13}, "down");
};

/// A closed drop-down field.
class DropDownClip : public Clip {
public:
    const Ptr<Box> mc_tlo = add<Box>("mc_tlo", {}, QSizeF(400, theme::touchSize), theme::inputFrame);
    const Ptr<TextField> txt = add<TextField>("txt", {}, labelFormat, 300);
    const Ptr<DropButton> mc_rozwijanie = add<DropButton>("mc_rozwijanie");

protected:
    void pressedChanged(bool pressed) override;

private:
    static constexpr TextFormat labelFormat{
        .size = 26, .color = theme::control.text.color, .weight = Weight::Bold, .margin = 11};
};

/// The header row of the open list.
class mc_select_subject : public Clip {
public:
    const Ptr<Box> mc_tlo =
        add<Box>("mc_tlo", {}, QSizeF(400, 76), BoxStyle{theme::blue, theme::inputRadius});
    const Ptr<TextField> txt = add<TextField>("txt", {}, TextFormat{30, theme::white, Weight::Bold});
};

/// A ring whose dot shows on the selected row.
class RadioMark : public Shape {
public:
    RadioMark();

    const Ptr<Shape> mc_set = add<Shape>("mc_set");
};

/// An entry row of the open list.
class mc_select_item_2 : public Clip {
public:
    const Ptr<Box> mc_tlo =
        add<Box>("mc_tlo", {}, QSizeF(400, 76), BoxStyle{theme::white, theme::inputRadius});
    const Ptr<RadioMark> mc_radio = add<RadioMark>("mc_radio");
    const Ptr<TextField> txt = add<TextField>(
        "txt", {}, TextFormat{.size = 28, .color = theme::ink, .weight = Weight::SemiBold, .margin = 10});

protected:
    void pressedChanged(bool pressed) override;
};

} // namespace clips
