#pragma once

#include "clips/parts/parts.h"
#include "platform/controls/scroll_pane.h"

namespace clips {

/// One kind of window or door: width by height on the first line, quantity and area on the second.
class WindowRowClip : public Clip {
public:
    /// Room for the ten characters of a side that 1.2's editor took, such as 9999.99999, which its files
    /// still hold. A longer text, such as 0.123456789, shows its start.
    static constexpr double sideWidth = 170;

    const Ptr<Card> mc_tlo = add<Card>("mc_tlo", {}, QSizeF(theme::contentWidth, 170));
    const Ptr<TextField> txt_1 =
        add<FittedLine>("txt_1", {16, 34}, TextFormat{28, theme::blue, Weight::Bold}, 42);
    const Ptr<NumberInput> ti_width = add<NumberInput>("ti_width", {60, 18}, sideWidth);
    const Ptr<TextField> txt_width_opis = add<TextField>("txt_width_opis", {238, 38}, theme::smallLabel);
    const Ptr<Icon> mc_times = add<Icon>("mc_times", {278, 40}, "cross", theme::muted, 20);
    const Ptr<NumberInput> ti_height = add<NumberInput>("ti_height", {310, 18}, sideWidth);
    const Ptr<TextField> txt_height_opis = add<TextField>("txt_height_opis", {488, 38}, theme::smallLabel);
    const Ptr<Button> bt_usun =
        add<Button>("bt_usun", {518, 14}, QSizeF(72, 72), Button::Kind::Delete, "bin");

    const Ptr<TextField> txt_ilosc_opis = add<FittedLine>("txt_ilosc_opis", {60, 113}, theme::smallLabel, 94);
    const Ptr<NumberInput> ti_ilosc = add<NumberInput>("ti_ilosc", {160, 93}, 84);
    const Ptr<TextField> txt_2 =
        add<FittedLine>("txt_2", {254, 113}, theme::caption.sized(22).aligned(Align::Right), 326);
};

/// The editor's content, as wide as the narrowest stage so that the scroll bar finds room in the margin.
class WindowsPanel : public Box {
public:
    WindowsPanel();

    /// The list takes whatever height the rest leaves.
    void setHeight(double height) override;

    const Ptr<TextField> txt_naglowek =
        add<FittedLine>("txt_naglowek", {theme::margin, 10}, theme::heading, theme::contentWidth);
    const Ptr<platform::ScrollPane> sp_windows =
        add<platform::ScrollPane>("sp_windows", {theme::margin, 80}, QSizeF(614, 100), theme::pane);

private:
    const Ptr<Clip> m_foot = add("foot", {theme::margin, 0});

public:
    const Ptr<Button> bt_dodaj =
        m_foot->add<Button>("bt_dodaj", {}, QSizeF(theme::contentWidth, 80), Button::Kind::Secondary, "plus");
    const Ptr<TextField> txt_total =
        m_foot->add<FittedLine>("txt_total", {0, 135}, TextFormat{18, theme::ink, Weight::Bold}, 232);
    const Ptr<Button> bt_anuluj = m_foot->add<CancelButton>("bt_anuluj", {360, 110});
    const Ptr<Button> bt_ok = m_foot->add<OkButton>("bt_ok", {468, 110});
};

/// Paper from the top bar down. The bar shows through, but is out of reach like all else beneath.
class BackdropBelowTopBar : public Backdrop {
public:
    BackdropBelowTopBar() : Backdrop(theme::clear) {}

    void setWidth(double width) override;
    void setHeight(double height) override;

private:
    const Ptr<Box> m_sheet =
        add<Box>("sheet", {0, theme::topBarHeight}, QSizeF(1, 1), BoxStyle{theme::paper});
};

class WindowsClip : public Clip {
public:
    const Ptr<Backdrop> mc_tlo = add<BackdropBelowTopBar>("mc_tlo");
    const Ptr<WindowsPanel> mc_in = add<WindowsPanel>("mc_in");
};

} // namespace clips
