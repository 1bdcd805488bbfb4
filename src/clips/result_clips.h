#pragma once

#include "clips/result_pictures.h"
#include "kit/select/select.h"
#include "platform/controls/radio_button.h"

namespace clips {

/// A large figure with its unit in small print beneath it. It keeps its right edge, and is set smaller
/// rather than grow beyond the width.
class FigureField : public TextField {
public:
    explicit FigureField(double widest);

    /// The markup is the figure, a blank or a line break, and the unit in a font tag.
    void show(const QString& markup);
};

/// A card with the radio button of a material. The screen's code gives it no caption.
class mc_wynik_rb_1_485 : public Card {
public:
    mc_wynik_rb_1_485(const Ptr<platform::RadioButton::Group>& group, const QString& caption);

    const Ptr<platform::RadioButton> rb;

protected:
    void pressedChanged(bool pressed) override;
};

/// Page 1 of the results screen. A wheel lets go when the pointer reaches anything that lies above it, so
/// the wheels are on top, and the long ones above the short one.
class ParametersPage : public Clip {
    const Ptr<platform::RadioButton::Group> m_materials = std::make_shared<platform::RadioButton::Group>();

public:
    const Ptr<FittedLine> txt_im = add<FittedLine>("txt_im", {44, 200}, theme::label, 552);
    const Ptr<FittedLine> txt_cw = add<FittedLine>("txt_cw", {44, 344}, theme::label, 272);
    const Ptr<FittedLine> txt_cs = add<FittedLine>("txt_cs", {344, 344}, theme::label, 252);
    const Ptr<FittedText> txt_ef = add<FittedText>("txt_ef", {44, 720}, theme::label, QSizeF(230, 220));
    const Ptr<mc_wynik_rb_1_485> rb_0 = addMaterial(0);
    const Ptr<mc_wynik_rb_1_485> rb_1 = addMaterial(1);
    const Ptr<mc_wynik_rb_1_485> rb_2 = addMaterial(2);
    const Ptr<kit::select> sel_eta = add<kit::select>("sel_eta", {294, 720});
    const Ptr<kit::select> sel_grubosci = add<kit::select>("sel_grubosci", {44, 382});
    const Ptr<kit::select> sel_stacja_klimatyczna = add<kit::select>("sel_stacja_klimatyczna", {344, 382});

private:
    Ptr<mc_wynik_rb_1_485> addMaterial(int number);
};

/// A tab of the results page, on frame 1 or, when chosen, on frame 2. Its caption is centred on its height.
class Tab : public Frames {
public:
    static constexpr int notChosen = 1;
    static constexpr int chosen = 2;

    const Ptr<Box> mc_tlo;
    const Ptr<FittedText> txt;

protected:
    Tab(QSizeF size, const TextFormat& format, double captionHeight);

    void setSurface(QColor fill);
    void pressedChanged(bool pressed) override;

private:
    QColor m_surface = theme::clear;
};

/// A tab with an icon. Its foot is tucked behind the page's card.
class CategoryTab : public Tab {
public:
    explicit CategoryTab(const QString& icon);

private:
    void frameChanged() override;

    const Ptr<Icon> m_icon;
};

/// A tab that is underlined when chosen.
class HeatingTab : public Tab {
public:
    HeatingTab();

private:
    void frameChanged() override;
};

/// The view of one category: energy, cost, CO2 and payback on the frames 1 to 4.
class ResultDisplay : public Frames {
public:
    ResultDisplay();

    const Ptr<FittedText> txt_naglowek =
        add<FittedText>("txt_naglowek", {276, 14}, headingFormat, QSizeF(280, 66));
    const Ptr<FigureField> txt_wartosc = add<FigureField>("txt_wartosc", {556, 74}, 280);
    const Ptr<FigureField> txt_lat = add<FigureField>("txt_lat", {410, 74}, 130);
    const Ptr<FigureField> txt_miesiecy = add<FigureField>("txt_miesiecy", {556, 74}, 130);
    const Ptr<FittedText> txt_info_1 = addInfo("txt_info_1", Illustration::firstRow);
    const Ptr<FittedText> txt_info_2 = addInfo("txt_info_2", Illustration::secondRow);
    const Ptr<FittedText> txt_wyniki_powierzchnia =
        add<FittedText>("txt_wyniki_powierzchnia", {4, 86}, theme::label, QSizeF(260, 100));

private:
    static constexpr TextFormat headingFormat{28, theme::deep, Weight::SemiBold, Align::Right};

    Ptr<FittedText> addInfo(const char* name, QPointF row);
};

/// The subsidy panel.
class mc_wyniki_fund_483 : public Box {
public:
    mc_wyniki_fund_483() : Box({560, 196}, {theme::paper, theme::radius}) {}

    const Ptr<FittedText> txt_fundings = add<FittedText>("txt_fundings", {24, 24}, labelFormat, labelRoom);
    const Ptr<NumberInput> ti_fundings = add<NumberInput>("ti_fundings", {356, 24}, 184);
    const Ptr<FittedText> txt_funded_area =
        add<FittedText>("txt_funded_area", {24, 108}, labelFormat, labelRoom);
    const Ptr<NumberInput> ti_funded_area = add<NumberInput>("ti_funded_area", {356, 108}, 184);

private:
    static constexpr TextFormat labelFormat = theme::body.sized(24);
    static constexpr QSizeF labelRoom{320, theme::touchSize};
};

/// The white card of the results page. Its top corners are square, where the tabs join it.
class TabbedCard : public Clip {
public:
    TabbedCard();
};

/// Page 2 of the results screen. The screen fills the values of its summary.
class ResultsPage : public Clip {
public:
    const Ptr<FittedLine> txt_param_1 = addLabel(1);
    const Ptr<FittedLine> txt_param_1_w = addValue(1);
    const Ptr<FittedLine> txt_param_2 = addLabel(2);
    const Ptr<FittedLine> txt_param_2_w = addValue(2);
    const Ptr<FittedLine> txt_param_3 = addLabel(3);
    const Ptr<FittedLine> txt_param_3_w = addValue(3);
    const Ptr<FittedLine> txt_param_4 = addLabel(4);
    const Ptr<FittedLine> txt_param_4_w = addValue(4);

    const Ptr<Tab> bt_energy_saving = add<CategoryTab>("bt_energy_saving", {20, 310}, "bolt");
    const Ptr<Tab> bt_cost_saving = add<CategoryTab>("bt_cost_saving", {171, 310}, "euro");
    const Ptr<Tab> bt_co2 = add<CategoryTab>("bt_co2", {322, 310}, "leaf");
    const Ptr<Tab> bt_payback = add<CategoryTab>("bt_payback", {473, 310}, "clock");
    const Ptr<TabbedCard> mc_karta = add<TabbedCard>("mc_karta", {theme::margin, 420});
    const Ptr<Tab> bt_gas_heating = add<HeatingTab>("bt_gas_heating", {40, 432});
    const Ptr<Tab> bt_electric_heating = add<HeatingTab>("bt_electric_heating", {320, 432});

    const Ptr<ResultDisplay> mc_disp = add<ResultDisplay>("mc_disp", {40, 516});
    const Ptr<FittedText> txt_przypis =
        add<FittedText>("txt_przypis", {48, 944}, theme::label.sized(18), QSizeF(548, 46));
    const Ptr<mc_wyniki_fund_483> mc_wyniki_fund = add<mc_wyniki_fund_483>("mc_wyniki_fund", {40, 780});

private:
    Ptr<FittedLine> addLabel(int row);
    Ptr<FittedLine> addValue(int row);
};

/// The results screen. Both pages are drawn as wide as the smallest stage, margins included. The
/// backgrounds are clear, so that the shell's shows evenly however wide the window is.
class ResultsClip : public Clip {
public:
    const Ptr<Box> mc_tlo = add<Box>("mc_tlo");
    const Ptr<Box> mc_tlo_2 = add<Box>("mc_tlo_2");
    const Ptr<TextField> txt_results = add<TextField>("txt_results", {theme::margin, 128}, theme::heading);
    const Ptr<Button> bt_powrot =
        add<Button>("bt_powrot", {15, 0}, QSizeF(170, 96), Button::Kind::Plain, "back");
    const Ptr<Button> bt_dalej = add<Button>("bt_dalej", {}, QSizeF(425, 96), Button::Kind::Main);
    const Ptr<ParametersPage> mc_in_1 = add<ParametersPage>("mc_in_1");
    const Ptr<ResultsPage> mc_in_2 = add<ResultsPage>("mc_in_2");
};

} // namespace clips
