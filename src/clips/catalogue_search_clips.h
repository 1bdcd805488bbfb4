#pragma once

#include "clips/parts/parts.h"
#include "kit/scrollpain/ScrollPain.h"
#include "platform/controls/combo_box.h"

// The catalogue has no text tables: like its tabs and kinds, its captions are Polish.
namespace clips {

/// The search form: a card with the kind, the name, a from-to line for each property, and two buttons.
class SearchFormClip : public Clip {
public:
    SearchFormClip();

    const Ptr<Card> mc_tlo = add<Card>("mc_tlo", {}, QSizeF(theme::contentWidth, 654));
    const Ptr<platform::ComboBox> cb_rodzaj = add<platform::ComboBox>(
        "cb_rodzaj", {fromLeft, lineTop(0)}, QSizeF(fieldWidth, theme::touchSize), theme::control);
    const Ptr<Input> ti_nazwa = add<Input>("ti_nazwa", {fromLeft, lineTop(1)}, fieldWidth);
    const Ptr<Input> ti_grubosc_od = addBound("ti_grubosc_od", fromLeft, 2);
    const Ptr<Input> ti_grubosc_do = addBound("ti_grubosc_do", toLeft, 2);
    const Ptr<Input> ti_ia_od = addBound("ti_ia_od", fromLeft, 3);
    const Ptr<Input> ti_ia_do = addBound("ti_ia_do", toLeft, 3);
    const Ptr<Input> ti_dw_od = addBound("ti_dw_od", fromLeft, 4);
    const Ptr<Input> ti_dw_do = addBound("ti_dw_do", toLeft, 4);
    const Ptr<Input> ti_oo_od = addBound("ti_oo_od", fromLeft, 5);
    const Ptr<Input> ti_oo_do = addBound("ti_oo_do", toLeft, 5);
    const Ptr<Button> bt_wyczysc =
        add<Button>("bt_wyczysc", {theme::margin, buttonsTop}, QSizeF(180, 80), Button::Kind::Plain);
    const Ptr<Button> bt_szukaj =
        add<Button>("bt_szukaj", {fromLeft, buttonsTop}, QSizeF(fieldWidth, 80), Button::Kind::Main);

private:
    static constexpr double fromLeft = 220;
    static constexpr double fieldWidth = theme::contentWidth - theme::margin - fromLeft;
    static constexpr double boundWidth = 170;
    static constexpr double toLeft = fromLeft + fieldWidth - boundWidth;
    static constexpr double buttonsTop = 554;

    static double lineTop(int line);
    Ptr<Input> addBound(std::string name, double left, int line);
};

/// A row of the result list, with the id of its record. A long name wraps and makes it taller.
class mc_wyniki_wyszukiwania_item : public Clip {
public:
    mc_wyniki_wyszukiwania_item(int id, const QString& name, double width);

    void setWidth(double width) override;

    const int id;
    const Ptr<Box> mc_tlo = add<Box>("mc_tlo", {}, QSizeF(), BoxStyle{theme::clear, theme::inputRadius});
    const Ptr<TextField> txt = add<TextField>("txt", {}, theme::body);

protected:
    void pressedChanged(bool pressed) override;

private:
    const Ptr<Rule> m_rule = add<Rule>("rule");
};

/// The body of the result window. Its close button sits astride its lower edge.
class mc_wyniki_wyszukiwania_in_494 : public Clip {
public:
    mc_wyniki_wyszukiwania_in_494();

    const Ptr<Card> mc_tlo = add<Card>("mc_tlo", {}, QSizeF(800, 500));
    const Ptr<kit::ScrollPain> sp_lista = add<kit::ScrollPain>("sp_lista", {10, 20});
    const Ptr<Button> bt_zamknij =
        add<Button>("bt_zamknij", {}, QSizeF(100, theme::touchSize), Button::Kind::Main, "cross");
};

/// What is left of the result window while it is folded.
class RestoreStrip : public Button {
public:
    RestoreStrip();
};

class SearchResultsClip : public Clip {
public:
    const Ptr<Backdrop> mc_tlo = add<Backdrop>("mc_tlo", {}, theme::deep, 0.9);
    const Ptr<mc_wyniki_wyszukiwania_in_494> mc_in = add<mc_wyniki_wyszukiwania_in_494>("mc_in");
    const Ptr<RestoreStrip> mc_przywroc = add<RestoreStrip>("mc_przywroc");
};

} // namespace clips
